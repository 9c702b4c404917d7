// A save that cannot reach the disk (here a disk that fills up under the store's file layer) is
// never mistaken for one that did: the store says why until a later save gets through, keeps
// everything in memory meanwhile, and a store closed on a full disk says what is lost.
#include <gtest/gtest.h>

#include "engine/platform/Debug.h"
#include "engine/platform/Paths.h"
#include "engine/store/Prefs.h"
#include "engine/store/SaveData.h"
#include "engine/store/Store.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

using testing_disk::FullDisk;

class SaveFailure : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        FullDisk::Install();
        FullDisk::full = false;
    }
    void TearDown() override {
        FullDisk::full = false;
        Prefs::Reset();
        Paths::SetDataDir({});
    }
    ScratchDir dir;
    std::filesystem::path path = dir / "profile.db";
};

TEST_F(SaveFailure, AFullDiskIsToldAndTheNextSaveWritesWhatWasKept) {
    auto store = Store::Open(path).store;
    ASSERT_TRUE(store);
    store->SetInt("PlayerTotalCash", 9000);
    ASSERT_TRUE(store->Flush());
    EXPECT_TRUE(store->SaveError().empty());

    FullDisk::full = true;
    store->SetInt("PlayerTotalCash", 5500);
    store->SetInt("car_2", 1);
    EXPECT_FALSE(store->Flush());
    EXPECT_NE(store->SaveError().find("full"), std::string::npos) << store->SaveError();
    EXPECT_TRUE(Debug::Contains("next save tries again"));
    EXPECT_EQ(store->GetInt("PlayerTotalCash"), 5500) << "the game goes on with what it has";
    EXPECT_FALSE(store->SaveEntry("Achievements", "[1]"));
    EXPECT_FALSE(store->SaveError().empty());
    EXPECT_FALSE(store->Flush()) << "still full: still failing, still told";
    EXPECT_FALSE(store->SaveError().empty());

    FullDisk::full = false;
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->SaveError().empty());
    store.reset();
    auto reopened = Store::Open(path).store;
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("PlayerTotalCash"), 5500);
    EXPECT_EQ(reopened->GetInt("car_2"), 1);
    EXPECT_EQ(reopened->LoadEntry("Achievements"), "[1]");
}

TEST_F(SaveFailure, AStoreClosedOnAFullDiskSaysWhatIsLost) {
    {
        auto store = Store::Open(path).store;
        ASSERT_TRUE(store);
        store->SetInt("PlayerTotalCash", 100);
        ASSERT_TRUE(store->Flush());
        FullDisk::full = true;
        store->SetInt("PlayerTotalCash", 250);
        store->SetInt("stars_0_1", 3);
        Debug::Clear();
    }
    EXPECT_TRUE(Debug::Contains("could not save at exit"));
    EXPECT_TRUE(Debug::Contains("2 changes since the last save are lost"));
    FullDisk::full = false;
    auto reopened = Store::Open(path).store;
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("PlayerTotalCash"), 100) << "the last save, whole";
    EXPECT_FALSE(reopened->HasKey("stars_0_1"));
}

// The game asks Prefs, whatever the cause: the profile's own failed save, or a profile that
// could not be opened at all, once there was something to save.
TEST_F(SaveFailure, PrefsTellsTheGameWhyProgressIsNotSafe) {
    Paths::SetDataDir(dir / "profile");
    ASSERT_TRUE(Prefs::OpenDefault().usingFile);
    Prefs::SetInt("PlayerTotalCash", 100);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(Prefs::SaveProblem().empty());
    FullDisk::full = true;
    Prefs::SetInt("PlayerTotalCash", 200);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_NE(Prefs::SaveProblem().find("full"), std::string::npos);
    FullDisk::full = false;
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(Prefs::SaveProblem().empty());

    // A data directory that is a file: the run plays on in memory, which is no save.
    dir.Write("blocked", "a file, not a directory");
    Paths::SetDataDir(dir / "blocked");
    EXPECT_FALSE(Prefs::OpenDefault().usingFile);
    EXPECT_TRUE(Prefs::SaveProblem().empty()) << "nothing to save yet";
    EXPECT_TRUE(Prefs::Save());
    Prefs::SetInt("PlayerTotalCash", 300);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_NE(Prefs::SaveProblem().find("blocked"), std::string::npos) << Prefs::SaveProblem();
    EXPECT_EQ(Prefs::GetInt("PlayerTotalCash"), 300);

    // Plain in-memory use (tests, tools) is no failure.
    Prefs::Reset();
    Prefs::SetInt("PlayerTotalCash", 1);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(Prefs::SaveProblem().empty());
}

}  // namespace
}  // namespace engine
