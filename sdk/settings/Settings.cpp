/*
 * Builds one GameSettings value from up to two JSON files and keeps it for the whole process. A
 * load starts from the struct defaults, lays the content file over them and then the override
 * file, so the later file wins key by key. Each key is looked up in a table that pairs its section
 * and name with a function that checks the JSON value and stores it. Problems are gathered in the
 * report and logged while loading goes on, and Get() loads by itself when nothing is in force.
 */
#include "sdk/settings/Settings.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/Limits.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Content.h"

namespace sdk {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct State {
    std::optional<GameSettings> current;
    fs::path contentDir;  // empty: the engine's content directory
};
State& state() {
    static State s;
    return s;
}

// One settable key: where it lives in the file, and how its value is checked and stored.
struct Key {
    const char* section;
    const char* name;
    // Empty on success, else what is wrong with the value.
    std::function<std::string(GameSettings&, const Json&)> apply;
};

template <class Get>
std::function<std::string(GameSettings&, const Json&)> TextKey(Get get) {
    // `get` returns a reference to the member to fill, so one function serves several keys. The
    // type is tested first because get<std::string>() throws on another type, and ApplyFile calls
    // this outside its try block.
    return [get](GameSettings& s, const Json& v) -> std::string {
        if (!v.is_string()) return "expected text, got " + v.dump();
        get(s) = v.get<std::string>();
        return {};
    };
}
template <class Get>
std::function<std::string(GameSettings&, const Json&)> SecondsKey(Get get) {
    return [get](GameSettings& s, const Json& v) -> std::string {
        // Whole numbers pass too: 3 and 3.0 both store 3.f, while "3" and -1 are refused with the
        // field untouched.
        if (!v.is_number() || v.get<double>() < 0) {
            return "expected a number of seconds (0 or more), got " + v.dump();
        }
        get(s) = v.get<float>();
        return {};
    };
}

const std::vector<Key>& Keys() {
    // Built once and never changed, so the pointers FindKey hands out stay valid. A new setting
    // needs an entry here, or ApplyFile reports it as unknown.
    static const std::vector<Key> keys = {
        {"ads", "appSignature",
         [](GameSettings& s, const Json& v) -> std::string {
             if (!v.is_string() || !Settings::IsHexSignature(v.get<std::string>())) {
                 return "expected 32 hexadecimal characters, got " + v.dump();
             }
             s.ads.appSignature = v.get<std::string>();
             return {};
         }},
        {"ads", "testDeviceId",
         TextKey([](GameSettings & s) -> auto& { return s.ads.testDeviceId; })},
        {"ads", "fill",
         [](GameSettings& s, const Json& v) -> std::string {
             if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1) {
                 return "expected a number from 0 to 1, got " + v.dump();
             }
             s.ads.fill = v.get<float>();
             return {};
         }},
        {"ads", "loadSeconds",
         SecondsKey([](GameSettings & s) -> auto& { return s.ads.loadSeconds; })},
        {"ads", "interstitialSeconds",
         SecondsKey([](GameSettings & s) -> auto& { return s.ads.interstitialSeconds; })},
        {"ads", "rewardedVideoSeconds",
         SecondsKey([](GameSettings & s) -> auto& { return s.ads.rewardedVideoSeconds; })},
        {"links", "moreGames",
         TextKey([](GameSettings & s) -> auto& { return s.links.moreGames; })},
        {"links", "storePage",
         TextKey([](GameSettings & s) -> auto& { return s.links.storePage; })},
        {"links", "packageId",
         TextKey([](GameSettings & s) -> auto& { return s.links.packageId; })},
        {"links", "language", TextKey([](GameSettings & s) -> auto& { return s.links.language; })},
        {"links", "privacy", TextKey([](GameSettings & s) -> auto& { return s.links.privacy; })},
    };
    return keys;
}

const Key* FindKey(std::string_view section, std::string_view name) {
    for (const Key& k : Keys())
        if (section == k.section && name == k.name) return &k;
    return nullptr;
}

// Applies one file's keys onto `s`. Good keys are taken even when others in the file are bad,
// so one typo does not throw away the rest of a tester's overrides.
void ApplyFile(GameSettings& s, const fs::path& file, bool required, SettingsReport& report) {
    std::string text, why;
    if (!engine::limits::ReadRegularFile(file, text, why)) {
        // An optional file that exists but cannot be read is still reported. The test relies on
        // the exact wording ReadRegularFile puts in `why`.
        if (required || why != "file not found")
            report.errors.push_back(file.string() + ": cannot be read (" + why +
                                    "); defaults used");
        return;
    }
    if (std::string deep = engine::limits::CheckNesting(text); !deep.empty()) {
        report.errors.push_back(file.string() + ": " + deep + "; its settings are not used");
        return;
    }
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {  // parse errors, and numbers beyond a double
        report.errors.push_back(file.string() + ": " + e.what() + "; its settings are not used");
        return;
    }
    if (!doc.is_object()) {
        report.errors.push_back(file.string() + ": expected an object at the top; not used");
        return;
    }
    // Listed once the top level is known to be an object. Single keys may still fail below, so a
    // file can appear in both `read` and `errors`.
    report.read.push_back(file);
    for (auto& [section, body] : doc.items()) {
        if (!body.is_object()) {
            report.errors.push_back(file.string() + ": \"" + section + "\" should be an object");
            continue;
        }
        for (auto& [name, value] : body.items()) {
            const Key* key = FindKey(section, name);
            if (!key) {
                report.errors.push_back(file.string() + ": unknown setting \"" + section + "." +
                                        name + "\"");
                continue;
            }
            std::string err = key->apply(s, value);
            if (!err.empty()) {
                report.errors.push_back(file.string() + ": \"" + section + "." + name +
                                        "\": " + err + "; previous value kept");
            }
        }
    }
}

}  // namespace

std::string LinkSettings::RateUsLink() const {
    if (storePage.empty() || packageId.empty()) return {};
    // With storePage "S", packageId "P" and language "en" the result is "SP&hl=en"; without a
    // language it is "SP". The language joins with "&", so storePage has to hold the start of the
    // query already.
    std::string link = storePage + packageId;
    if (!language.empty()) link += "&hl=" + language;
    return link;
}

const GameSettings& Settings::Get() {
    // Load() fills `current` even when both files fail, so the dereference below holds. The
    // returned reference points into the shared state: a later Load() or Set() changes what it
    // shows, and Reset() ends its life.
    if (!state().current) Load();
    return *state().current;
}

SettingsReport Settings::Load(const fs::path& contentFile, const fs::path& overrideFile) {
    SettingsReport report;
    // Starts from the defaults rather than from what is in force, so a key deleted from a file
    // falls back on reload. With fill 0.5 in the content file, an override of 0.2 gives 0.2, and
    // one of 2 is reported and leaves 0.5.
    GameSettings s;
    ApplyFile(s, contentFile, true, report);
    if (!overrideFile.empty()) ApplyFile(s, overrideFile, false, report);
    for (const std::string& e : report.errors) engine::Debug::LogError("Settings: " + e);
    state().current = s;
    return report;
}

SettingsReport Settings::Load() {
    return Load(ContentDir() / "settings.json", engine::Paths::ConfigDir() / "settings.json");
}

void Settings::SetContentDir(const fs::path& dir) {
    // Takes effect at the next load; settings already in force stay until then.
    state().contentDir = dir;
}
fs::path Settings::ContentDir() {
    return state().contentDir.empty() ? engine::Content::Root() : state().contentDir;
}

void Settings::Set(const GameSettings& settings) {
    state().current = settings;
}
void Settings::Reset() {
    state().current.reset();
}

bool Settings::IsHexSignature(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    return true;
}

}  // namespace sdk
