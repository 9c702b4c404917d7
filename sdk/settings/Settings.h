// Settings that belong to the ad account and the store listing rather than to the code: the ad
// SDK's app signature and test device, the three outside links, and how the ad stand-in fills
// and plays. They come from content/settings.json; a settings.json in the profile's config
// directory overrides any of its keys, so a tester can point at other links or shorten the
// videos without touching the shipped content.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

struct AdSettings {
    // 32 hexadecimal characters; the ad SDK refuses to initialise with anything else.
    std::string appSignature;
    std::string testDeviceId;
    // Share of load requests that come back with an ad, 0 to 1.
    float fill = 1.f;
    // Real seconds from a load request to a ready ad.
    float loadSeconds = 1.f;
    // Real seconds an ad stays on screen before it ends by itself.
    float interstitialSeconds = 3.f;
    float rewardedVideoSeconds = 5.f;
};

struct LinkSettings {
    std::string moreGames;
    // The rate-us link is built from these three: storePage + packageId + "&hl=" + language.
    std::string storePage;
    std::string packageId;
    std::string language;
    std::string privacy;

    std::string RateUsLink() const;
};

struct GameSettings {
    AdSettings ads;
    LinkSettings links;
};

struct SettingsReport {
    std::vector<std::filesystem::path> read;  // files that were found and parsed
    std::vector<std::string> errors;          // each names its file (and key)
    bool ok() const { return errors.empty(); }
};

class Settings {
  public:
    // The settings in force; read on first use from the content directory and the profile.
    static const GameSettings& Get();

    // Reads `contentFile`, then `overrideFile` on top of it. A missing override is normal; a
    // missing content file, a file that does not parse, or a key with a wrong value is written
    // to the debug log as an error naming the file (and key), and the value before it stays.
    static SettingsReport Load(const std::filesystem::path& contentFile,
                               const std::filesystem::path& overrideFile);
    // <content dir>/settings.json and <config dir>/settings.json.
    static SettingsReport Load();

    // The content directory Load() reads from: the engine's (engine::Content::Root()) unless set;
    // an empty path goes back to it.
    static void SetContentDir(const std::filesystem::path& dir);
    static std::filesystem::path ContentDir();

    // Replaces what is in force (tests, tools); Reset() forgets it so Get() reads files again.
    static void Set(const GameSettings& settings);
    static void Reset();

    static bool IsHexSignature(std::string_view text);
};

}  // namespace sdk
