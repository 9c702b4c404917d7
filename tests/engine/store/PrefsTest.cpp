/*
 * Checks player preferences and save entries, both held by one current store that is either in
 * memory or backed by a profile file. Tests open the profile, change values, then call
 * Prefs::Reset to drop back to memory and open it again, which proves that what they read came
 * from disk. Damaged profiles are moved aside, whereas ones blocked by permissions stay put and
 * the run continues in memory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/Debug.h"
#include "engine/platform/Paths.h"
#include "engine/store/Prefs.h"
#include "engine/store/SaveData.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Turning echo off does not stop Debug from recording, which the log checks below rely on.
        Debug::SetEcho(false);
        Debug::Clear();
        Prefs::Reset();
        Paths::SetDataDir(dir.Path() / "profile");
    }
    // Runs before the dir member is destroyed, so Prefs has let go of the profile by the time its
    // folder goes.
    void TearDown() override {
        Prefs::Reset();
        Paths::SetDataDir({});
    }
    ScratchDir dir;
};

TEST_F(PrefsTest, WorksInMemoryBeforeAnyStoreIsOpened) {
    EXPECT_FALSE(Prefs::HasKey("PlayerTotalCash"));
    Prefs::SetInt("PlayerTotalCash", 100);
    Prefs::SetString("levelState", "fail");
    Prefs::SetFloat("volume", 0.5f);
    EXPECT_EQ(Prefs::GetInt("PlayerTotalCash"), 100);
    // levelState holds a string, so asking for an int yields the given fallback, not a conversion
    // or an error.
    EXPECT_EQ(Prefs::GetInt("levelState", 7), 7);
    // Saving succeeds with no file behind the store, and the data folder is not even created.
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(Prefs::Current().Path().empty());
    EXPECT_FALSE(fs::exists(dir.Path() / "profile"));

    auto keys = Prefs::AllKeys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].key, "PlayerTotalCash");
    EXPECT_EQ(keys[1].key, "levelState");
    EXPECT_EQ(keys[2].key, "volume");

    Prefs::DeleteKey("volume");
    EXPECT_FALSE(Prefs::HasKey("volume"));
    Prefs::DeleteAll();
    EXPECT_TRUE(Prefs::AllKeys().empty());
}

TEST_F(PrefsTest, OpenDefaultUsesTheProfileInTheDataDir) {
    auto report = Prefs::OpenDefault();
    ASSERT_TRUE(report.usingFile) << report.error;
    EXPECT_EQ(report.path, dir.Path() / "profile" / "profile.db");
    EXPECT_EQ(Prefs::Current().Path(), report.path);
    Prefs::SetInt("unlockedLevels", 3);
    // The save entry lives in the same store as the preferences: it vanishes with them on Reset
    // and comes back with them when the profile is reopened.
    ASSERT_TRUE(SaveData::Save("Achievements", "[]"));
    ASSERT_TRUE(Prefs::Save());

    Prefs::Reset();  // back in memory: nothing of the profile shows
    EXPECT_FALSE(Prefs::HasKey("unlockedLevels"));
    EXPECT_FALSE(SaveData::Exists("Achievements"));

    ASSERT_TRUE(Prefs::OpenDefault().usingFile);
    EXPECT_EQ(Prefs::GetInt("unlockedLevels"), 3);
    EXPECT_TRUE(SaveData::Exists("Achievements"));
}

TEST_F(PrefsTest, OpenDefaultOnABadProfileStartsOnDefaults) {
    fs::create_directories(dir.Path() / "profile");
    {
        std::FILE* f = std::fopen((dir.Path() / "profile" / "profile.db").c_str(), "w");
        std::fputs("not sqlite", f);
        std::fclose(f);
    }
    auto report = Prefs::OpenDefault();
    // Recovery still ends with a usable file: the bad one is renamed and a new empty profile takes
    // its path, so reads fall back to defaults.
    EXPECT_TRUE(report.usingFile);
    EXPECT_EQ(report.movedAside, dir.Path() / "profile" / "profile.db.bad-1");
    EXPECT_TRUE(Debug::Contains(report.path.string()));
    EXPECT_EQ(Prefs::GetInt("PlayerTotalCash", 0), 0);
}

// A profile the player cannot write (or read) is still their progress: it stays where it is, the
// run goes on in memory and one line says why. Run in a child that, when the tests run as root
// (who ignores file modes), takes an ordinary user's identity first.
TEST_F(PrefsTest, AProfileBlockedByPermissionsIsLeftInPlace) {
    // Real progress has to be on disk first; the 7 is what the final check looks for.
    ASSERT_TRUE(Prefs::OpenDefault().usingFile);
    Prefs::SetInt("unlockedLevels", 7);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reset();
    fs::path db = dir.Path() / "profile" / "profile.db";
    // Other users may pass through both folders, so after the change of identity it is the mode of
    // the profile itself that blocks access.
    fs::permissions(dir.Path(), fs::perms(0755));
    fs::permissions(dir.Path() / "profile", fs::perms(0755));
    // First readable but not writable, then neither.
    for (fs::perms mode : {fs::perms(0444), fs::perms(0000)}) {
        fs::permissions(db, mode);
        // The statement runs in a child process, so its change of user and its Prefs state do not
        // reach the parent. The group is changed before the user, because a process that has given
        // up root may no longer change it. The exit code tells which condition failed: 10 for the
        // identity switch, 11 for a file still in use, 12 for a file moved aside, 13 for the log,
        // 14 for a value lost from memory.
        EXPECT_EXIT(
            {
                if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(10);
                Debug::Clear();
                auto report = Prefs::OpenDefault();
                int lines = 0;
                for (const LogEntry& e : Debug::Entries())
                    lines += e.level == LogLevel::Error ? 1 : 0;
                bool oneClearLine = lines == 1 && Debug::Contains("left as it is") &&
                                    Debug::Contains("memory only") && Debug::Contains(db.string());
                Prefs::SetInt("unlockedLevels", 1);  // runs on in memory
                std::_Exit(report.usingFile                       ? 11
                           : !report.movedAside.empty()           ? 12
                           : !oneClearLine                        ? 13
                           : Prefs::GetInt("unlockedLevels") != 1 ? 14
                                                                  : 0);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_TRUE(fs::exists(db));
        EXPECT_FALSE(fs::exists(dir.Path() / "profile" / "profile.db.bad-1"));
    }
    // Permissions fixed, the progress is there.
    fs::permissions(db, fs::perms(0644));
    ASSERT_TRUE(Prefs::OpenDefault().usingFile);
    // Still 7 and not the 1 set in the children, so their writes stayed in memory.
    EXPECT_EQ(Prefs::GetInt("unlockedLevels"), 7);
}

// The defaulted comparison is what lets a loaded list be compared with the saved one as a whole.
struct Achievement {
    std::string achievementId;
    int stepsToUnlock = 0;
    int currentStep = 0;
    bool status = false;
    bool operator==(const Achievement&) const = default;
};
// Generates the JSON conversions with member names as keys. It must stand in the namespace of the
// type to be found by the library, and reading fails if one of the four keys is missing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Achievement, achievementId, stepsToUnlock, currentStep, status)

TEST_F(PrefsTest, SaveDataRoundTripsTypedEntries) {
    std::vector<Achievement> list = {{"0", 1, 1, true}, {"5", 3, 0, false}};
    EXPECT_FALSE(SaveData::Exists("Achievements"));
    // An absent entry gives an empty optional, which keeps it distinct from a saved empty list.
    EXPECT_FALSE(SaveData::LoadAs<std::vector<Achievement>>("Achievements"));
    ASSERT_TRUE(SaveData::SaveAs("Achievements", list));
    EXPECT_TRUE(SaveData::Exists("Achievements"));
    EXPECT_EQ(SaveData::LoadAs<std::vector<Achievement>>("Achievements"), list);
    EXPECT_EQ(SaveData::Names(), std::vector<std::string>{"Achievements"});

    // Entries that do not parse, or parse as something else, read as nothing and are reported.
    ASSERT_TRUE(SaveData::Save("Achievements", "[{\"achievementId\": 0"));
    EXPECT_FALSE(SaveData::LoadAs<std::vector<Achievement>>("Achievements"));
    EXPECT_TRUE(Debug::Contains("\"Achievements\""));
    // Valid JSON this time, but an object where a list is expected, so the conversion fails
    // instead of the parser.
    ASSERT_TRUE(SaveData::Save("Achievements", "{\"a\": 1}"));
    EXPECT_FALSE(SaveData::LoadAs<std::vector<Achievement>>("Achievements"));
    EXPECT_EQ(SaveData::Load("Achievements"), "{\"a\": 1}");  // left as it is
}

}  // namespace
}  // namespace engine
