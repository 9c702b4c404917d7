#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/platform/Debug.h"
#include "engine/store/Store.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kKeysPerBatch = 25;

std::string Key(int batch, int i) {
    return fmt::format("b{}_k{}", batch, i);
}

// Runs in the child until it is killed: write a batch, flush, then tell the parent. A batch
// number on the pipe therefore means "Flush returned true for all of it".
[[noreturn]] void WriteBatchesForever(const fs::path& path, int reportFd) {
    Debug::SetEcho(false);
    auto store = Store::Open(path).store;
    if (!store) _exit(3);
    int batch = store->GetInt("lastBatch", 0);
    for (;;) {
        ++batch;
        for (int i = 0; i < kKeysPerBatch; ++i) store->SetInt(Key(batch, i), batch * 100 + i);
        store->SetString(fmt::format("b{}_text", batch), fmt::format("batch {}", batch));
        store->SetInt("lastBatch", batch);
        if (!store->SaveEntry("Achievements", std::to_string(batch))) _exit(4);
        if (!store->Flush()) _exit(5);
        if (write(reportFd, &batch, sizeof batch) != sizeof batch) _exit(6);
    }
}

// Every batch up to the store's last one must be there in full, and nothing of the next one:
// a flush is all or nothing.
void ExpectWholeBatches(const Store& store, int lastBatch) {
    for (int b = 1; b <= lastBatch; ++b) {
        for (int i = 0; i < kKeysPerBatch; ++i) {
            ASSERT_EQ(store.GetInt(Key(b, i), -1), b * 100 + i) << "batch " << b << " key " << i;
        }
        ASSERT_EQ(store.GetString(fmt::format("b{}_text", b)), fmt::format("batch {}", b));
    }
    for (int i = 0; i < kKeysPerBatch; ++i) {
        ASSERT_FALSE(store.HasKey(Key(lastBatch + 1, i))) << "part of an unflushed batch";
    }
}

TEST(StoreDurability, FlushedBatchesSurviveSigkill) {
    Debug::SetEcho(false);
    ScratchDir dir;
    fs::path path = dir / "profile.db";
    std::mt19937 rng(1234567);
    std::uniform_int_distribution<int> delayUs(0, 50000);

    int highestReported = 0;
    int reportsTotal = 0;
    int roundsWithHotJournal = 0;
    // At least 40 rounds, more while the writer has flushed little (a loaded machine gives the
    // child few of its microseconds before the kill).
    for (int round = 0; round < 40 || (reportsTotal <= 40 && round < 400); ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriteBatchesForever(path, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;

        int batch = 0;
        while (read(fds[0], &batch, sizeof batch) == sizeof batch) {
            EXPECT_GT(batch, highestReported) << "batches are reported in order";
            highestReported = batch;
            ++reportsTotal;
        }
        close(fds[0]);
        if (fs::exists(dir / "profile.db-journal")) ++roundsWithHotJournal;

        auto reopened = Store::Open(path);
        ASSERT_TRUE(reopened.store);
        ASSERT_TRUE(reopened.error.empty()) << "round " << round << ": " << reopened.error;
        ASSERT_TRUE(reopened.movedAside.empty());
        const Store& store = *reopened.store;
        int last = store.GetInt("lastBatch", 0);
        ASSERT_GE(last, highestReported) << "round " << round << " lost a flushed batch";
        ExpectWholeBatches(store, last);
        if (::testing::Test::HasFatalFailure()) return;
        auto entry = store.LoadEntry("Achievements");
        if (highestReported > 0) {
            ASSERT_TRUE(entry);
            EXPECT_GE(std::stoi(*entry), highestReported);
        }
        // Whatever the child did not get to flush may be ahead by at most the batch in flight.
        highestReported = last;
    }
    EXPECT_GT(reportsTotal, 40) << "the writer hardly ran; the test proves little";
    ::testing::Test::RecordProperty("flushes", reportsTotal);
    ::testing::Test::RecordProperty("roundsWithHotJournal", roundsWithHotJournal);
}

}  // namespace
}  // namespace engine
