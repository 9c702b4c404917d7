#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform {
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
    LinuxEditor
};

std::string_view RuntimePlatformName(RuntimePlatform platform);

// Process-wide application services: quit, the platform query, opening links.
class Application {
  public:
    // Requests the quit and runs the quit callbacks, in the order they were added, once: later
    // calls only confirm the request. A callback that throws is reported and the rest still run.
    static void Quit();
    static bool IsQuitRequested();
    static int AddQuitCallback(std::function<void()> callback);
    static bool RemoveQuitCallback(int id);

    // We are a Linux player unless a test or scenario says otherwise.
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool isEditor();
    static void SetEditor(bool editor);

    // Opens a web link with the desktop's opener. Only http and https links with a host and no
    // spaces or control characters are passed on, as one argument to xdg-open and never through
    // a shell; anything else is refused with a warning. Returns whether the link was accepted.
    //
    // Headless (the default, so tests and tools never start a browser) only logs
    // "OpenURL: <url>"; the desktop front end turns it off once it has a window.
    // Accepted links are recorded in OpenedUrls() either way.
    static bool OpenURL(std::string_view url);
    static bool IsAcceptableURL(std::string_view url);
    static void SetHeadless(bool headless);
    static bool IsHeadless();
    static std::vector<std::string> OpenedUrls();

    // Back to the start-up state: no quit request, no callbacks, LinuxPlayer, not the editor,
    // headless, no links opened.
    static void Reset();
};

}  // namespace engine
