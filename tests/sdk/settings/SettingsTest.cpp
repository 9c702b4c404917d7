/*
 * Loads game settings from scratch files and checks how the layers combine: built-in defaults,
 * then the content file, then a profile override applied key by key. Settings::Load returns a
 * report of the files read and the errors met, while the merged values are read through
 * Settings::Get. Settings, the data directory and the debug log are shared by the whole process,
 * so the tests clear them around their work. The last test loads the settings that ship with the
 * game.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/Debug.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Content.h"
#include "sdk/settings/Settings.h"
#include "tests/support/ScratchDir.h"

namespace sdk {
namespace {

// The values differ from the defaults on purpose: a fill of 0.5 shows that this file was applied,
// while 1 shows that the default stayed.
const char* kContent = R"({
  "ads": {"appSignature": "0123456789abcdef0123456789ABCDEF", "testDeviceId": "dev-1",
          "fill": 0.5, "loadSeconds": 2, "interstitialSeconds": 4, "rewardedVideoSeconds": 6},
  "links": {"moreGames": "https://a.test/more", "storePage": "https://store.test/details?id=",
            "packageId": "com.example.bike", "language": "de", "privacy": "https://a.test/p"}
})";

class SettingsFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is shared, so old lines must go before a test searches it.
        engine::Debug::Clear();
        engine::Debug::SetEcho(false);
    }
    // Without this the next test would start with this one's settings and with a data directory
    // inside its scratch folder.
    void TearDown() override {
        Settings::Reset();
        engine::Paths::SetDataDir({});
    }
    ScratchDir dir;
};

TEST_F(SettingsFiles, ProfileOverrideReplacesOnlyTheKeysItGives) {
    auto content = dir.Write("content/settings.json", kContent);
    engine::Paths::SetDataDir(dir / "profile");
    dir.Write("profile/config/settings.json",
              R"({"ads": {"rewardedVideoSeconds": 0.5}, "links": {"language": "fr"}})");
    Settings::SetContentDir(content.parent_path());

    // Without arguments, Load finds both files itself: settings.json in the content directory and
    // config/settings.json below the data directory.
    SettingsReport r = Settings::Load();
    EXPECT_TRUE(r.ok()) << r.errors.front();
    ASSERT_EQ(r.read.size(), 2u);
    const GameSettings& s = Settings::Get();
    // Both values are in the "ads" section: the override changes one and the other keeps the
    // content's 4, so sections are merged, not replaced.
    EXPECT_FLOAT_EQ(s.ads.rewardedVideoSeconds, 0.5f);
    EXPECT_FLOAT_EQ(s.ads.interstitialSeconds, 4.f);
    EXPECT_FLOAT_EQ(s.ads.fill, 0.5f);
    EXPECT_EQ(s.ads.appSignature, "0123456789abcdef0123456789ABCDEF");
    EXPECT_EQ(s.ads.testDeviceId, "dev-1");
    // The link is built from merged parts: store page and package id from the content, language
    // from the override.
    EXPECT_EQ(s.links.RateUsLink(), "https://store.test/details?id=com.example.bike&hl=fr");
    EXPECT_EQ(s.links.privacy, "https://a.test/p");
}

TEST_F(SettingsFiles, BadFilesAreNamedAndDefaultsStay) {
    struct Case {
        const char* what;
        const char* content;  // nullptr: no content file
        const char* override_;
        const char* errorNames;  // a file name that the error must carry
        const char* errorSays;
        float fill;
        const char* signature;
    };
    // A bad value costs only its own key: in the "not hex" row the signature is refused for its
    // final g, yet the fill of 0.25 beside it is taken. A file that does not parse gives nothing,
    // so the layer below shows through: the content's values under a bad override, the defaults
    // under bad content.
    const Case cases[] = {
        {"override not JSON", kContent, "{ \"ads\": ", "config/settings.json", "parse", 0.5f,
         "0123456789abcdef0123456789ABCDEF"},
        {"override signature too short", kContent, R"({"ads": {"appSignature": "abc123"}})",
         "config/settings.json", "ads.appSignature", 0.5f, "0123456789abcdef0123456789ABCDEF"},
        {"override signature not hex", kContent,
         R"({"ads": {"appSignature": "0123456789abcdef0123456789abcdeg", "fill": 0.25}})",
         "config/settings.json", "hexadecimal", 0.25f, "0123456789abcdef0123456789ABCDEF"},
        {"fill out of range", kContent, R"({"ads": {"fill": 3}})", "config/settings.json",
         "ads.fill", 0.5f, "0123456789abcdef0123456789ABCDEF"},
        {"typo in a key", kContent, R"({"ads": {"rewardedVideoSecs": 1}})", "config/settings.json",
         "unknown setting \"ads.rewardedVideoSecs\"", 0.5f, "0123456789abcdef0123456789ABCDEF"},
        {"section not an object", kContent, R"({"links": "https://x.test"})",
         "config/settings.json", "\"links\"", 0.5f, "0123456789abcdef0123456789ABCDEF"},
        {"content missing", nullptr, "{}", "content/settings.json", "cannot be read", 1.f, ""},
        {"content not JSON", "[1, 2", "{}", "content/settings.json", "parse", 1.f, ""},
        // A number too large for a double is a JSON fault of its own kind, not a crash.
        {"override number overflows", kContent, R"({"ads": {"fill": 1e400}})",
         "config/settings.json", "number overflow", 0.5f, "0123456789abcdef0123456789ABCDEF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh directory for each row, so that the "content missing" row cannot find a file
        // left by an earlier one.
        ScratchDir d;
        if (c.content) d.Write("content/settings.json", c.content);
        auto over = d.Write("config/settings.json", c.override_);
        // Most rows name the same file, so a line logged by an earlier row would satisfy the log
        // check below.
        engine::Debug::Clear();
        SettingsReport r = Settings::Load(d / "content/settings.json", over);
        // An assertion, because the next lines index errors[0].
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_NE(r.errors[0].find(c.errorNames), std::string::npos) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.errorSays), std::string::npos) << r.errors[0];
        EXPECT_TRUE(engine::Debug::Contains(c.errorNames)) << "the error reaches the debug log";
        EXPECT_FLOAT_EQ(Settings::Get().ads.fill, c.fill);
        EXPECT_EQ(Settings::Get().ads.appSignature, c.signature);
    }
}

// An override that is a FIFO (or a directory) would block the start-up or read nothing: refused by
// name, the content's settings kept.
TEST_F(SettingsFiles, AnOverrideThatIsNoFileIsRefusedByName) {
    auto content = dir.Write("content/settings.json", kContent);
    std::filesystem::create_directories(dir / "config");
    // The mode lets the owner read and write, so the refusal comes from the kind of file and not
    // from its permissions. The folder has to exist before mkfifo is called.
    ASSERT_EQ(::mkfifo((dir / "config/settings.json").c_str(), 0600), 0);
    SettingsReport r = Settings::Load(content, dir / "config/settings.json");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(
        r.errors[0].find("config/settings.json: cannot be read (is a FIFO, not a regular file)"),
        std::string::npos)
        << r.errors[0];
    EXPECT_FLOAT_EQ(Settings::Get().ads.fill, 0.5f);
}

TEST_F(SettingsFiles, MissingOverrideIsNormal) {
    auto content = dir.Write("content/settings.json", kContent);
    SettingsReport r = Settings::Load(content, dir / "nowhere/settings.json");
    // A missing override is no error, unlike missing content; the 6 seconds below come from the
    // content file.
    EXPECT_TRUE(r.ok());
    EXPECT_FLOAT_EQ(Settings::Get().ads.rewardedVideoSeconds, 6.f);
}

TEST(ShippedSettings, ReadCleanWithAHexSignatureAndWebLinks) {
    engine::Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    // An earlier test may have left a scratch directory here. Clearing it makes ContentDir fall
    // back to the engine's content root.
    Settings::SetContentDir({});
    EXPECT_EQ(Settings::ContentDir(), engine::Content::Root());
    // The empty override path keeps any local profile out of the result.
    SettingsReport r = Settings::Load(Settings::ContentDir() / "settings.json", {});
    ASSERT_TRUE(r.ok()) << r.errors.front();
    const GameSettings& s = Settings::Get();
    EXPECT_TRUE(Settings::IsHexSignature(s.ads.appSignature));
    EXPECT_FALSE(s.ads.testDeviceId.empty());
    for (const std::string& link : {s.links.moreGames, s.links.RateUsLink(), s.links.privacy})
        EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
    // This test has no fixture, so it resets the shared settings itself.
    Settings::Reset();
}

}  // namespace
}  // namespace sdk
