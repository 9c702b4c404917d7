// A purchase killed half way: the game process is killed at many moments during a purchase, and
// the profile on disk always holds either the old balance without the item or the new balance
// with it, never one without the other.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "engine/platform/Debug.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "game/garage/GarageItems.h"
#include "tests/support/ScratchDir.h"

namespace {

constexpr int kCash = 5000;
constexpr int kPrice = 1500;

GarageItems Catalogue() {
    GarageItems items;
    items.cars = std::make_shared<CarsData>();
    items.cars->cars = {{40, 35, 50, 0, 0}, {52, 48, 58, kPrice, 0}};
    return items;
}

// The game's side, in a child process: open the profile, say so, buy bike 1.
[[noreturn]] void BuyInChild(const std::filesystem::path& db, int ready) {
    engine::Debug::SetEcho(false);
    auto opened = engine::Store::Open(db);
    if (!opened) _exit(3);
    engine::Prefs::Use(opened.store.get());
    GarageItems items = Catalogue();
    int cash = engine::Prefs::GetInt("PlayerTotalCash");
    char go = 1;
    if (write(ready, &go, 1) != 1) _exit(4);
    auto result = items.Buy(GarageCategory::Bike, 1, 1, cash);
    _exit(result == GarageItems::Purchase::Bought ? 0 : 5);
}

// Runs one purchase in a child process and kills it `delayUs` after it is ready (never, when
// negative). True when the profile afterwards holds the bike; a mix fails the test.
bool PurchaseKilledAfter(int delayUs, double* tookUs = nullptr) {
    ScratchDir dir;
    std::filesystem::path db = dir / "profile.db";
    {
        auto opened = engine::Store::Open(db);
        EXPECT_TRUE(opened);
        opened.store->SetInt("PlayerTotalCash", kCash);
        opened.store->SetInt("car_0", 1);
        EXPECT_TRUE(opened.store->Flush());
    }
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        BuyInChild(db, pipeFds[1]);
    }
    close(pipeFds[1]);
    char go = 0;
    EXPECT_EQ(read(pipeFds[0], &go, 1), 1);
    close(pipeFds[0]);
    auto ready = std::chrono::steady_clock::now();
    if (delayUs >= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        kill(child, SIGKILL);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    if (tookUs)
        *tookUs =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - ready)
                .count();
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    auto reopened = engine::Store::Open(db);
    EXPECT_TRUE(reopened);
    engine::Store& s = *reopened.store;
    bool owned = s.GetInt("car_1") == 1;
    if (owned) {
        EXPECT_EQ(s.GetInt("PlayerTotalCash"), kCash - kPrice);
        EXPECT_EQ(s.GetInt("Selectedcar"), 1);
    } else {
        EXPECT_EQ(s.GetInt("PlayerTotalCash"), kCash);
        EXPECT_FALSE(s.HasKey("Selectedcar"));
    }
    return owned;
}

TEST(PurchaseCrash, AKilledPurchaseLeavesTheOldOrTheNewProfileNeverAMix) {
    // How long a whole purchase takes on this machine right now; the kills spread over that.
    double fullUs = 0;
    ASSERT_TRUE(PurchaseKilledAfter(-1, &fullUs));
    int before = 0, after = 0;
    const int rounds = 40;
    for (int i = 0; i < rounds; ++i) {
        int delayUs = static_cast<int>(fullUs * 1.2 * i / rounds);
        SCOPED_TRACE(delayUs);
        (PurchaseKilledAfter(delayUs) ? after : before)++;
        if (::testing::Test::HasFailure()) break;
    }
    // Kills right after the start leave the old profile: the kills did land before the commit.
    EXPECT_GT(before, 0);
    std::cout << "a purchase took " << fullUs << " us; killed before the commit: " << before
              << ", after: " << after << "\n";
}

}  // namespace
