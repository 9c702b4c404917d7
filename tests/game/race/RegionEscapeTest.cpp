// Region 1's first level as it ships, the bike left standing at the start, played on the frame
// lengths a window gives (measured, between 1 ms and 0.1 s, steady or uneven) as well as on the
// headless 1/60 s: the racing cars drive on the fixed physics step and the race clock sums the
// frames' game time, so the cars escape and fail the race at the same clock reading whatever the
// frames were. (A window once showed an escape at 17.4 s where 37 s is the rule.)
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/race/GameManager.h"
#include "game/race/TimerScript.h"
#include "game/state/GameConstants.h"

using namespace engine;

namespace {

struct Escape {
    bool failed = false;
    float clock = 0.f;
    int crossed = 0;
    std::string reason;
};

// Plays level 1 from its start button until the race fails (or two minutes of game time pass),
// each frame as long as `frameLength` says.
Escape LeaveTheCarsAlone(const std::function<float()>& frameLength) {
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    Debug::SetEcho(false);
    Random::InitState(1);
    GameConstants::Reset();
    GameConstants::isLevelFailed = GameConstants::islevelCompleted = false;  // the last run's
    GameConstants::ActiveRegion = 0;
    GameConstants::levelToReport = 1;
    World world;
    SceneManager::LoadScene("Gameplay_Region_1");
    SceneManager::ProcessPendingLoads();
    for (int i = 0; i < 180 && !GameConstants::IsBikeLoaded; ++i) world.Frame(1.f / 60.f);
    Escape out;
    GameManager* race = GameManager::instance.get();
    if (!race) return out;
    race->StartLevel();
    while (!GameConstants::isLevelFailed && Time::time < 120.f) world.Frame(frameLength());
    out.failed = GameConstants::isLevelFailed;
    out.clock = TimerScript::Instance ? TimerScript::Instance->TimeCount : -1.f;
    out.crossed = race->_carsCrossFinishLine;
    out.reason = race->FailText ? race->FailText->text : "";
    return out;
}

}  // namespace

TEST(RegionEscape, CarsLeftAloneEscapeAtTheSameClockOnEveryFrameLength) {
    Escape headless = LeaveTheCarsAlone([] { return 1.f / 60.f; });
    ASSERT_TRUE(headless.failed);
    EXPECT_EQ(headless.crossed, 2);
    EXPECT_EQ(headless.reason, "Racing Cars made Escapes Successful");
    EXPECT_GT(headless.clock, 30.f) << "the cars' pace over the level's 720 m";

    // Uneven frames from a seeded generator of its own, so the game's random draws stay as they
    // are.
    uint64_t state = 7;
    auto uneven = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return 0.001f + 0.099f * static_cast<float>(state >> 40) / static_cast<float>(1 << 24);
    };
    struct Case {
        const char* what;
        std::function<float()> frameLength;
    } cases[] = {
        {"the window's shortest frame, 1 ms", [] { return 0.001f; }},
        {"a 144 Hz screen", [] { return 1.f / 144.f; }},
        {"30 frames a second", [] { return 1.f / 30.f; }},
        {"the window's longest frame, 0.1 s", [] { return 0.1f; }},
        {"uneven frames, 1 ms to 0.1 s", uneven},
    };
    for (const Case& c : cases) {
        Escape e = LeaveTheCarsAlone(c.frameLength);
        ASSERT_TRUE(e.failed) << c.what;
        EXPECT_EQ(e.crossed, 2) << c.what;
        EXPECT_EQ(e.reason, headless.reason) << c.what;
        // A frame's worth of difference where the countdown's waits end, at most.
        EXPECT_NEAR(e.clock, headless.clock, 0.3f) << c.what;
    }
}
