/*
 * Holds one process-wide state record and acts on it for quit requests, platform queries and
 * opening web links. A link passes through a text check first; an accepted one is logged and
 * recorded, and a child process is started for it only when headless mode is off. Quitting is
 * one-way until a reset: the first request sets the flag and runs the registered callbacks, and
 * later requests return at once. No lock guards the state, so callers must keep their calls from
 * overlapping across threads.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <thread>
#include <utility>

#include "engine/platform/Debug.h"

// Handed to the spawned opener so that it inherits this process's environment, such as the display
// and session variables.
extern char** environ;

namespace engine {
namespace {

struct QuitCallback {
    int id;
    std::function<void()> callback;
};

struct ApplicationState {
    bool quitRequested = false;
    int nextCallbackId = 1;
    std::vector<QuitCallback> quitCallbacks;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool editor = false;
    bool headless = true;
    std::vector<std::string> openedUrls;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Only scheme is folded to lower case, so want must already be lower case.
bool IsSchemeNoCase(std::string_view scheme, std::string_view want) {
    if (scheme.size() != want.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (Lower(scheme[i]) != want[i]) return false;
    }
    return true;
}

// Why the link is refused, or empty when it may be opened.
std::string_view RefusalReason(std::string_view url) {
    for (char c : url) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below
        // 0x20; the cast makes it 195, so non-ASCII text passes.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return "control character";
        if (c == ' ') return "space";
    }
    size_t sep = url.find("://");
    if (sep == std::string_view::npos) return "not an http or https link";
    std::string_view scheme = url.substr(0, sep);
    if (!IsSchemeNoCase(scheme, "http") && !IsSchemeNoCase(scheme, "https")) {
        return "not an http or https link";
    }
    std::string_view rest = url.substr(sep + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority = authority.substr(at + 1);
    }
    std::string_view host = authority;
    // A bracketed IPv6 host contains colons itself, so it is cut at ']' instead: "[::1]:80" gives
    // "::1". A missing ']' leaves the host empty, which is refused below.
    if (!host.empty() && host.front() == '[') {
        size_t close = host.find(']');
        host = close == std::string_view::npos ? std::string_view{} : host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return "no host";
    return {};
}

// Control characters shown as \xNN so a refused link cannot garble the log.
std::string Printable(std::string_view url) {
    std::string out;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            out += fmt::format("\\x{:02x}", u);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool Spawn(const std::string& url) {
    // argv takes mutable char pointers and must end with a null pointer; a local string supplies
    // writable storage for the program name.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, so rc is what strerror gets.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Debug::LogWarning("OpenURL: cannot start xdg-open: {}", std::strerror(rc));
        return false;
    }
    // xdg-open hands the link to the browser and exits; reap it off the main thread so the
    // game never waits on it and no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child has exited, so EINTR means try again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // True means the opener was started; its exit status is not looked at.
    return true;
}

}  // namespace

std::string_view RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::LinuxEditor:
            return "LinuxEditor";
    }
    return "LinuxPlayer";
}

void Application::Quit() {
    ApplicationState& s = State();
    if (s.quitRequested) return;
    // Set before the callbacks run, so a callback that calls Quit itself returns at the check
    // above instead of recursing.
    s.quitRequested = true;
    // A snapshot: callbacks may add or remove callbacks while we run them.
    std::vector<QuitCallback> callbacks = s.quitCallbacks;
    // Because of the snapshot, a callback removed during this loop still runs, and one added
    // during it does not.
    for (const QuitCallback& c : callbacks) {
        // Calling an empty std::function would throw, so it is passed over.
        if (!c.callback) continue;
        try {
            c.callback();
        } catch (const std::exception& e) {
            Debug::LogError("Application.Quit: quit callback {} threw: {}", c.id, e.what());
        } catch (...) {
            Debug::LogError("Application.Quit: quit callback {} threw", c.id);
        }
    }
}

bool Application::IsQuitRequested() {
    return State().quitRequested;
}

// Ids count up from 1. A callback added after the quit was requested does not run unless Reset
// comes first and Quit is called again.
int Application::AddQuitCallback(std::function<void()> callback) {
    ApplicationState& s = State();
    int id = s.nextCallbackId++;
    s.quitCallbacks.push_back(QuitCallback{id, std::move(callback)});
    return id;
}

bool Application::RemoveQuitCallback(int id) {
    auto& callbacks = State().quitCallbacks;
    for (auto it = callbacks.begin(); it != callbacks.end(); ++it) {
        if (it->id == id) {
            // Erasing invalidates the iterator, so the function returns straight away. The
            // remaining callbacks keep their order.
            callbacks.erase(it);
            return true;
        }
    }
    return false;
}

RuntimePlatform Application::platform() {
    return State().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}
bool Application::isEditor() {
    return State().editor;
}
void Application::SetEditor(bool editor) {
    State().editor = editor;
}

bool Application::IsAcceptableURL(std::string_view url) {
    return RefusalReason(url).empty();
}

bool Application::OpenURL(std::string_view url) {
    std::string_view reason = RefusalReason(url);
    if (!reason.empty()) {
        Debug::LogWarning("OpenURL refused ({}): {}", reason, Printable(url));
        return false;
    }
    ApplicationState& s = State();
    Debug::Log("OpenURL: {}", url);
    // Recorded before the headless check and before spawning, so a link stays listed even when the
    // opener fails to start and the call returns false.
    s.openedUrls.emplace_back(url);
    if (s.headless) return true;
    return Spawn(std::string(url));
}

void Application::SetHeadless(bool headless) {
    State().headless = headless;
}
bool Application::IsHeadless() {
    return State().headless;
}
std::vector<std::string> Application::OpenedUrls() {
    return State().openedUrls;
}

void Application::Reset() {
    ApplicationState& s = State();
    int nextId = s.nextCallbackId;
    s = ApplicationState{};
    // Ids stay unique across resets so a stale id never removes someone else's callback.
    s.nextCallbackId = nextId;
}

}  // namespace engine
