// Two instances of the game on one profile, started at the same moment, each buying a bike from
// the same 9,000 cash: whatever the timing, the profile afterwards has paid for every bike it
// holds, never two bikes for one payment. The second instance is refused while the first plays.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Debug.h"
#include "engine/store/Store.h"
#include "tests/support/ScratchDir.h"

namespace {

constexpr int kCash = 9000;
constexpr int kPrices[] = {0, 1800, 4500};  // content/assets/CarsData.json

// The garage opens on the selected bike: when the other instance has already run and fitted the
// bike it bought, this one counts its way from the first bike all the same.
std::string BuyScenario(int bike) {
    std::string s = "pref Selectedcar 0\nstart Garage\nwait 0.5\n";
    for (int i = 0; i < bike; ++i) s += "click Canvas/Cars/Next\n";
    return s + "click Canvas/BuyCarBtn\nwait 0.5\nexpect pref car_" + std::to_string(bike) +
           " = 1\n";
}

struct Instance {
    pid_t pid = -1;
    std::filesystem::path err;
};

// Forked now, run once `go` is written to: both instances leave the gate together.
Instance Launch(const ScratchDir& dir, int bike, int gate) {
    Instance in;
    auto scenario = dir.Write("buy" + std::to_string(bike) + ".scenario", BuyScenario(bike));
    in.err = dir / ("buy" + std::to_string(bike) + ".err");
    std::string data = (dir / "profile").string();
    in.pid = fork();
    if (in.pid == 0) {
        char go = 0;
        if (read(gate, &go, 1) != 1) _exit(90);
        FILE* err = std::fopen(in.err.c_str(), "w");
        if (!err || dup2(fileno(err), 2) < 0 || !std::freopen("/dev/null", "w", stdout)) _exit(91);
        execl(DIRTBIKE_EXE, DIRTBIKE_EXE, "--headless", "--scenario", scenario.c_str(),
              "--data-dir", data.c_str(), "--report", "/dev/null", static_cast<char*>(nullptr));
        _exit(92);
    }
    return in;
}

int Wait(const Instance& in) {
    int status = 0;
    if (waitpid(in.pid, &status, 0) != in.pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TwoInstances, BuyingAtOnceNeverGivesTwoBikesForOnePayment) {
    engine::Debug::SetEcho(false);
    int refusals = 0;
    // Six rounds, more while the two have not met yet (a busy machine may start them apart).
    for (int round = 0; round < 6 || (refusals == 0 && round < 30); ++round) {
        SCOPED_TRACE(round);
        ScratchDir dir;
        {
            auto seeded = engine::Store::Open(dir / "profile" / "profile.db");
            ASSERT_TRUE(seeded.store) << seeded.error;
            seeded.store->SetInt("PlayerTotalCash", kCash);
            ASSERT_TRUE(seeded.store->Flush());
        }
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        Instance a = Launch(dir, 1, gate[0]);
        Instance b = Launch(dir, 2, gate[0]);
        close(gate[0]);
        ASSERT_EQ(write(gate[1], "gg", 2), 2);
        close(gate[1]);
        int statusA = Wait(a), statusB = Wait(b);

        auto opened = engine::Store::Open(dir / "profile" / "profile.db");
        ASSERT_TRUE(opened.store) << opened.error;
        engine::Store& s = *opened.store;
        int paid = 0;
        for (int bike : {1, 2}) {
            int status = bike == 1 ? statusA : statusB;
            std::string err = Read(bike == 1 ? a.err : b.err);
            bool owned = s.GetInt("car_" + std::to_string(bike)) == 1;
            if (owned) paid += kPrices[bike];
            // Each instance either bought its bike or was refused, saying why.
            if (status == 0) {
                EXPECT_TRUE(owned) << err;
            } else {
                EXPECT_EQ(status, 2) << err;
                EXPECT_NE(err.find("in use by another instance of the game"), std::string::npos)
                    << err;
                EXPECT_FALSE(owned);
                ++refusals;
            }
        }
        EXPECT_EQ(s.GetInt("PlayerTotalCash"), kCash - paid) << "every bike held was paid for";
        if (::testing::Test::HasFailure()) break;
    }
    // The instances did meet: one was turned away at least once.
    EXPECT_GT(refusals, 0);
}

}  // namespace
