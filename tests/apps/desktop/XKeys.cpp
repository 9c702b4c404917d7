// Presses keys on the X display the way a keyboard does, through the server's XTest extension,
// for window tests that drive the game through the window's own key source. The steps run in
// order:
//
//   down KEYSYM | up KEYSYM | wait SECONDS | until FILE TEXT (until TEXT is in FILE)
//
// e.g. `xkeys until out.txt Ready down Up wait 2 down Right wait 0.3 up Right`. Keys still down
// at the end are let go. Exits 77 when there is no display or no XTest (the test then skips), 2 on
// a step it does not know.
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr int kUnavailable = 77;
using FakeKeyEvent = int (*)(Display*, unsigned int, int, unsigned long);

bool Contains(const std::string& file, const std::string& text) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return kUnavailable;
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    auto fake = xtst ? reinterpret_cast<FakeKeyEvent>(dlsym(xtst, "XTestFakeKeyEvent")) : nullptr;
    if (!fake) return kUnavailable;
    std::set<unsigned int> down;
    auto press = [&](unsigned int code, bool on) {
        fake(display, code, on ? True : False, CurrentTime);
        XFlush(display);
        if (on)
            down.insert(code);
        else
            down.erase(code);
    };
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string step = argv[i], arg = argv[i + 1];
        if (step == "until" && i + 2 < argc) {
            const std::string text = argv[i + 2];
            while (!Contains(arg, text)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ++i;
            continue;
        }
        if (step == "wait") {
            std::this_thread::sleep_for(std::chrono::duration<double>(std::atof(arg.c_str())));
            continue;
        }
        const KeySym sym = XStringToKeysym(arg.c_str());
        const unsigned int code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
        if (code == 0 || (step != "down" && step != "up")) {
            std::fprintf(stderr, "xkeys: cannot do \"%s %s\"\n", step.c_str(), arg.c_str());
            return 2;
        }
        press(code, step == "down");
    }
    for (unsigned int code : std::set<unsigned int>(down)) press(code, false);
    XCloseDisplay(display);
    return 0;
}
