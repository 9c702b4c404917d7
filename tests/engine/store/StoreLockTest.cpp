// One profile, one writer: an open store holds its file against every other open, in this
// process or another, until it closes or its process dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Debug.h"
#include "engine/store/Store.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class StoreLock : public ::testing::Test {
  protected:
    void SetUp() override { Debug::SetEcho(false); }
    // A second open of the profile is refused as in use, and neither reads nor moves the file.
    void ExpectRefused() {
        Debug::Clear();
        auto second = Store::Open(path);
        EXPECT_FALSE(second.store);
        EXPECT_TRUE(second.inUse);
        EXPECT_NE(second.error.find("in use by another instance of the game"), std::string::npos)
            << second.error;
        EXPECT_TRUE(second.movedAside.empty());
        EXPECT_FALSE(fs::exists(dir / "profile.db.bad-1"));
        EXPECT_TRUE(Debug::Entries().empty()) << "the caller says what it does instead";
    }
    ScratchDir dir;
    fs::path path = dir / "profile.db";
};

TEST_F(StoreLock, ASecondOpenIsRefusedUntilTheFirstCloses) {
    auto first = Store::Open(path).store;
    ASSERT_TRUE(first);
    first->SetInt("PlayerTotalCash", 9000);
    ASSERT_TRUE(first->Flush());
    ExpectRefused();
    // Refused even before anything was written, and the holder goes on saving.
    first->SetInt("PlayerTotalCash", 5500);
    EXPECT_TRUE(first->Flush());
    first.reset();

    auto again = Store::Open(path);
    ASSERT_TRUE(again.store) << again.error;
    EXPECT_FALSE(again.inUse);
    EXPECT_EQ(again.store->GetInt("PlayerTotalCash"), 5500);
}

TEST_F(StoreLock, ANewProfileIsHeldFromItsFirstOpen) {
    auto first = Store::Open(path).store;
    ASSERT_TRUE(first);
    ExpectRefused();
}

// The lock goes with its process, however it ends: a game killed mid-race does not leave its
// profile blocked for the next launch.
TEST_F(StoreLock, AKilledHolderLeavesTheProfileFree) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        auto held = Store::Open(path).store;
        char ok = held ? 1 : 0;
        if (write(ready[1], &ok, 1) != 1) _exit(2);
        for (;;) pause();
    }
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, 1);
    ExpectRefused();

    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    auto after = Store::Open(path);
    EXPECT_TRUE(after.store) << after.error;
    EXPECT_FALSE(after.inUse);
}

}  // namespace
}  // namespace engine
