// The player's own settings: the music and effects volumes and full screen. Kept in settings.json
// in the configuration directory (Paths::ConfigDir, XDG), read at the first use and written when
// they change. One set a process: the settings screen changes Current() and saves it, the
// window follows it (the mix's buses, full screen) and keeps F11 and Alt+Enter in it.
//
// A player or a tool may have edited the file, so reading it never fails: no file gives the
// defaults; a file that is not a JSON object is set aside as settings.json.damaged, with one
// line, and the defaults are used; a value of the wrong type or out of range, and a key this
// game does not know, each cost one line and that value only, the rest is kept.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

struct PlayerSettings {
    float musicVolume = 1.f;    // 0..1
    float effectsVolume = 1.f;  // 0..1
    bool fullscreen = false;

    bool operator==(const PlayerSettings&) const = default;

    // <config dir>/settings.json.
    static std::filesystem::path File();
    static PlayerSettings Load(const std::filesystem::path& file);
    // Written through a temporary file renamed into place; false with `error` naming the file
    // and why.
    bool Save(const std::filesystem::path& file, std::string& error) const;

    // The settings this run plays with, read from File() on the first call (so after the run
    // has placed the profile's directories).
    static PlayerSettings& Current();
    // Writes Current() to File(); a failure costs one line saying the change is not kept for
    // the next start, and the change still holds for this run.
    static void SaveCurrent();
    // Forgets Current(), so the next run reads the file again (its profile may be another).
    static void Reset();
};

}  // namespace engine
