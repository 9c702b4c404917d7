#include "apps/dirtbike/FrontEnd.h"

#include <cstdio>
#include <cstdlib>

namespace dirtbike {
namespace {
WindowLoop& Loop() {
    // Built on first use, so a registrar that runs during static initialization finds it ready
    // whatever the order of the files.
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
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

int RunDirtbike(const RunOptions& options) {
    // A replay plays headless: its inputs are recorded, nobody sits at the window.
    if (!options.headless && !options.replay && HasWindowLoop() && DisplayAvailable())
        return Loop()(options);
    if (options.screenshot) {
        // A picture needs a window; saying so beats a run that silently writes nothing.
        std::fprintf(stderr, "dirtbike: --screenshot needs a window: %s\n",
                     !HasWindowLoop()   ? "this build has none"
                     : options.headless ? "drop --headless"
                                        : "no display (try xvfb-run)");
        return kExitError;
    }
    if (options.audioOut) {
        // Headless runs make no sound to write.
        std::fprintf(stderr, "dirtbike: --audio-out needs a window: %s\n",
                     !HasWindowLoop()   ? "this build has none"
                     : options.headless ? "drop --headless"
                                        : "no display (try xvfb-run)");
        return kExitError;
    }
    RunOptions headless = options;
    headless.headless = true;
    return RunHeadlessAndReport(headless);
}

}  // namespace dirtbike
