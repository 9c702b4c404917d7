#include "apps/dirtbike/FrontEnd.h"

#include <cstdlib>

namespace dirtbike {
namespace {
WindowLoop& Loop() {
    static WindowLoop loop;
    return loop;
}
}  // namespace

void RegisterWindowLoop(WindowLoop loop) {
    Loop() = std::move(loop);
}
bool HasWindowLoop() {
    return static_cast<bool>(Loop());
}

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int RunDirtbike(const RunOptions& options) {
    if (!options.headless && HasWindowLoop() && DisplayAvailable()) return Loop()(options);
    RunOptions headless = options;
    headless.headless = true;
    return RunHeadlessAndReport(headless);
}

}  // namespace dirtbike
