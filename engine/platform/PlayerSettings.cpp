/*
 * Turns the settings into one flat JSON object and back, and holds the process's single copy in a
 * function-local static. Load starts from a default-constructed object and overwrites only fields
 * whose values pass a check, so each rejected value falls back on its own. Current fills the held
 * copy on demand, SaveCurrent writes it out and Reset empties it. File() is worked out afresh for
 * each load and save, so both follow the directory override in force at that moment.
 */
#include "engine/platform/PlayerSettings.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/platform/Debug.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// `into` holds the default on entry and is written only after the checks pass, so it doubles as
// the fallback named in the warning. A value of 1.5 is reported and leaves 1 in place.
void Volume(const Json& doc, const char* key, float& into, const std::filesystem::path& file) {
    if (!doc.contains(key)) return;
    // doc is const, and operator[] on a const object requires the key to exist, hence the
    // contains() test first.
    const Json& v = doc[key];
    if (v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1) {
        into = v.get<float>();
        return;
    }
    Debug::LogWarning("{}: \"{}\" must be a number from 0 to 1, not {}; using {}", file.string(),
                      key, v.dump(), into);
}

void Flag(const Json& doc, const char* key, bool& into, const std::filesystem::path& file) {
    if (!doc.contains(key)) return;
    const Json& v = doc[key];
    if (v.is_boolean()) {
        into = v.get<bool>();
        return;
    }
    Debug::LogWarning("{}: \"{}\" must be true or false, not {}; using {}", file.string(), key,
                      v.dump(), into ? "true" : "false");
}

}  // namespace

std::filesystem::path PlayerSettings::File() {
    return Paths::ConfigDir() / "settings.json";
}

PlayerSettings PlayerSettings::Load(const std::filesystem::path& file) {
    PlayerSettings s;
    std::ifstream in(file);
    if (!in) return s;
    std::stringstream text;
    text << in.rdbuf();
    // The final false turns exceptions off: bad text, an empty file included, yields a discarded
    // value instead of a throw.
    Json doc = Json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::filesystem::path aside = file;
        aside += ".damaged";
        std::error_code ec;
        // With an error_code the rename does not throw; a failure only changes the wording of the
        // warning.
        std::filesystem::rename(file, aside, ec);
        Debug::LogWarning("{} is damaged ({}); {}, the defaults are used", file.string(),
                          doc.is_discarded() ? "not JSON" : "not an object",
                          ec ? "it could not be set aside: " + ec.message()
                             : "set aside as " + aside.filename().string());
        return s;
    }
    Volume(doc, "musicVolume", s.musicVolume, file);
    Volume(doc, "effectsVolume", s.effectsVolume, file);
    Flag(doc, "fullscreen", s.fullscreen, file);
    // Unknown keys are not stored anywhere, and Save writes just the three fields, so they vanish
    // from the file at the next save.
    for (const auto& [key, value] : doc.items())
        if (key != "musicVolume" && key != "effectsVolume" && key != "fullscreen")
            Debug::LogWarning("{}: unknown setting \"{}\" left out", file.string(), key);
    return s;
}

bool PlayerSettings::Save(const std::filesystem::path& file, std::string& error) const {
    Json doc = {
        {"musicVolume", musicVolume}, {"effectsVolume", effectsVolume}, {"fullscreen", fullscreen}};
    // The result of create_directories is not examined here: a directory that could not be made
    // shows up as a failure to open the temporary file.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << doc.dump(2) << "\n";
        if (!out) {
            error = "cannot write " + tmp.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    // Runs after the block above has closed the stream. If it fails, the previous settings file
    // stays as it was and the .tmp file remains beside it.
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

namespace {
std::optional<PlayerSettings>& Held() {
    static std::optional<PlayerSettings> held;
    return held;
}
}  // namespace

PlayerSettings& PlayerSettings::Current() {
    if (!Held()) Held() = Load(File());
    return *Held();
}

// Destroys the held object, so a reference obtained earlier from Current() must not be used
// afterwards.
void PlayerSettings::Reset() {
    Held().reset();
}

void PlayerSettings::SaveCurrent() {
    std::string error;
    if (!Current().Save(File(), error))
        Debug::LogWarning("{}; the settings are not kept for the next start", error);
}

}  // namespace engine
