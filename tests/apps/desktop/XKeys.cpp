// Presses keys on the X display the way a keyboard does, through the server's XTest extension,
// for window tests that drive the game through the window's own key source. The steps run in
// order:
//
//   down KEYSYM | up KEYSYM | tap KEYSYM | wait SECONDS | until FILE TEXT (until TEXT is in FILE)
//   steer X Y | steer off
//
// e.g. `xkeys until out.txt Ready down Up wait 2 down Right wait 0.3 up Right`. `steer X Y` rides
// on the minimap as a player glancing at it would, beside the other steps until `steer off`: the
// player's arrow sits at window pixel (X, Y) and the track line ahead of it should rise straight
// up from it; where the line runs off to one side, Left or Right is held until it is straight
// again. Keys still down at the end are let go. Exits 77 when there is no display or no XTest
// (the test then skips), 2 on a step it does not know.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr int kUnavailable = 77;
using FakeKeyEvent = int (*)(Display*, unsigned int, int, unsigned long);

// The minimap's track line runs from sand yellow to orange.
bool TrackLine(unsigned long pixel, const XImage& img) {
    auto part = [&](unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) mask >>= 1, ++shift;
        return static_cast<int>((pixel >> shift) & mask);
    };
    int r = part(img.red_mask), g = part(img.green_mask), b = part(img.blue_mask);
    return r > 230 && g > 110 && g < 235 && b < 170 && g - b > 60;
}

// Where the track line lies across a band ahead of the arrow, in pixels right of the arrow; false
// when the band shows no line (a panel dims the screen, the minimap is not drawn).
bool LineAhead(Display* display, int arrowX, int arrowY, double& offset) {
    constexpr int kHalfWidth = 70, kFrom = 35, kTo = 75;  // the band: 35-75 px above the arrow
    XImage* img = XGetImage(display, DefaultRootWindow(display), arrowX - kHalfWidth, arrowY - kTo,
                            2 * kHalfWidth, kTo - kFrom, AllPlanes, ZPixmap);
    if (!img) return false;
    long sum = 0, n = 0;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x)
            if (TrackLine(XGetPixel(img, x, y), *img)) sum += x, ++n;
    XDestroyImage(img);
    if (n < 40) return false;
    offset = static_cast<double>(sum) / static_cast<double>(n) - kHalfWidth;
    return true;
}

bool Contains(const std::string& file, const std::string& text) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
}

// Holds Left or Right while the line ahead leans that way by more than a few pixels, from its
// own connection to the display, until told to stop.
class Rider {
  public:
    Rider(FakeKeyEvent fake, int arrowX, int arrowY) : fake_(fake), x_(arrowX), y_(arrowY) {
        thread_ = std::thread([this] { Ride(); });
    }
    ~Rider() {
        stop_ = true;
        thread_.join();
    }

  private:
    void Ride() {
        Display* display = XOpenDisplay(nullptr);
        if (!display) return;
        const unsigned int left = XKeysymToKeycode(display, XK_Left);
        const unsigned int right = XKeysymToKeycode(display, XK_Right);
        int held = 0;  // -1 left, 1 right
        auto hold = [&](int side) {
            if (side == held) return;
            if (held) fake_(display, held < 0 ? left : right, False, CurrentTime);
            if (side) fake_(display, side < 0 ? left : right, True, CurrentTime);
            XFlush(display);
            held = side;
        };
        constexpr double kDeadBand = 3.0;  // pixels: about as many metres of the road
        while (!stop_) {
            double offset = 0;
            int side = 0;
            if (LineAhead(display, x_, y_, offset))
                side = offset > kDeadBand ? 1 : offset < -kDeadBand ? -1 : 0;
            hold(side);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        hold(0);
        XCloseDisplay(display);
    }

    FakeKeyEvent fake_;
    int x_, y_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    if (!XInitThreads()) return kUnavailable;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return kUnavailable;
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    auto fake = xtst ? reinterpret_cast<FakeKeyEvent>(dlsym(xtst, "XTestFakeKeyEvent")) : nullptr;
    if (!fake) return kUnavailable;
    std::set<unsigned int> down;
    std::unique_ptr<Rider> rider;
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
        if (step == "steer" && arg == "off") {
            rider.reset();
            continue;
        }
        if (step == "steer" && i + 2 < argc) {
            rider = std::make_unique<Rider>(fake, std::atoi(arg.c_str()), std::atoi(argv[i + 2]));
            ++i;
            continue;
        }
        const KeySym sym = XStringToKeysym(arg.c_str());
        const unsigned int code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
        if (code == 0 || (step != "down" && step != "up" && step != "tap")) {
            std::fprintf(stderr, "xkeys: cannot do \"%s %s\"\n", step.c_str(), arg.c_str());
            return 2;
        }
        if (step == "tap") {
            // Held for a few of the game's frames, as a finger would, so a slow frame sees it.
            press(code, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
        }
        press(code, step == "down");
    }
    rider.reset();
    for (unsigned int code : std::set<unsigned int>(down)) press(code, false);
    XCloseDisplay(display);
    return 0;
}
