// The player's own settings for the window: the music and effects volumes and full screen. Kept
// in settings.json in the configuration directory (engine::Paths::ConfigDir, XDG), read at start
// and written when they change.
//
// A player or a tool may have edited the file, so reading it never fails: no file gives the
// defaults; a file that is not a JSON object is set aside as settings.json.damaged, with one
// line, and the defaults are used; a value of the wrong type or out of range, and a key this
// game does not know, each cost one line and that value only, the rest is kept.
#pragma once

#include <filesystem>
#include <string>

namespace desktop {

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
};

}  // namespace desktop
