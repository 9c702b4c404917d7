// Taking the player's ride for `dirtbike record`: one sample per step the bike rides, until the
// level is decided, won or lost, even when losing stops the clock.
#include "RiderFixture.h"
#include "game/riders/RideTaker.h"
#include "game/state/GameConstants.h"

using namespace engine;

TEST_F(RiderTest, TheRideIsTakenUntilTheLevelIsDecided) {
    struct Case {
        const char* name;
        bool won;
        float timeScale;  // what the end leaves the clock at
    } cases[] = {{"won", true, 1.f}, {"lost, the failure panel stopping the clock", false, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameConstants::islevelCompleted = GameConstants::isLevelFailed = false;
        Time::timeScale = 1.f;
        RiderWorld w;
        BikeControl* bike = w.SpawnPlayer();
        ASSERT_NE(bike, nullptr);
        ASSERT_TRUE(RideTaker::Begin(0.f));
        w.Step(10);
        EXPECT_EQ(RideTaker::taken.samples.size(), 10u) << "one sample per step ridden";
        EXPECT_FALSE(RideTaker::finished);
        (c.won ? GameConstants::islevelCompleted : GameConstants::isLevelFailed) = true;
        Time::timeScale = c.timeScale;
        w.Step(3);
        EXPECT_TRUE(RideTaker::finished);
        EXPECT_EQ(RideTaker::won, c.won);
        EXPECT_EQ(RideTaker::taken.samples.size(), 10u) << "nothing after the decision";
    }
    Time::timeScale = 1.f;
    GameConstants::islevelCompleted = GameConstants::isLevelFailed = false;
}
