#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/state/LevelsDataInfo.h"

namespace {

TEST(LevelsDataInfoTest, ClockFormat) {
    struct Case {
        double seconds;
        const char* shown;
    } cases[] =
        {
            {0.0, "00:00:0"},      {0.062, "00:00:62"},  // milliseconds without leading zeros
            {0.5, "00:00:500"},    {9.009, "00:09:9"},
            {1.001, "00:01:1"},  // 1.001 * 1000 is a hair below 1001 in binary
            {59.999, "00:59:999"}, {60.0, "01:00:0"},
            {83.25, "01:23:250"},  {3599.999, "59:59:999"},
            {3725.5, "62:05:500"},  // past the hour the minutes keep counting
            {-1.0, "00:00:0"},
        };
    for (const Case& c : cases)
        EXPECT_EQ(LevelsDataInfo::FormatTime(c.seconds), c.shown) << c.seconds;
}

class LevelsDataInfoClock : public ::testing::Test {
  protected:
    void SetUp() override {
        world.CreateScene("Test", 0);
        label = engine::GameObject::Create("TimeText")->AddComponent<engine::Text>();
        info = engine::GameObject::Create("LevelsDataInfo")->AddComponent<LevelsDataInfo>();
        info->TimeText = label;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.f / 60);
    }
    engine::World world;
    engine::Text* label = nullptr;
    LevelsDataInfo* info = nullptr;
};

// 4995 frames of 1/60 s are 83.25 s. Summed in float the clock drifts milliseconds off.
TEST_F(LevelsDataInfoClock, CountsFramesWithoutDrift) {
    float floatSum = 0.f;
    for (int i = 0; i < 4995; ++i) floatSum += 1.f / 60;
    ASSERT_NE(LevelsDataInfo::FormatTime(floatSum), "01:23:250") << "float drift no longer shows";

    info->StartCounter = true;
    Frames(4995);
    EXPECT_EQ(label->text, "01:23:250");
    EXPECT_EQ(info->min, 1);
    EXPECT_EQ(info->sec, 23);
    EXPECT_NEAR(info->milisec, 0.25f, 1e-4f);
    EXPECT_NEAR(info->TimeCount, 83.25f, 1e-4f);
}

TEST_F(LevelsDataInfoClock, RunsOnlyWhileStartedAndFollowsASetClock) {
    info->TimeCount = 12.f;  // wiped when the timer first becomes active
    Frames(30);
    EXPECT_EQ(info->TimeCount, 0.f);
    EXPECT_EQ(label->text, "") << "no counting before the start";

    info->StartCounter = true;
    Frames(60);
    EXPECT_EQ(label->text, "00:01:0");
    info->StartCounter = false;
    Frames(60);
    EXPECT_EQ(label->text, "00:01:0") << "stopped";

    // A clock set from outside (a scenario, a restore) counts on from the value set.
    info->TimeCount = 59.f;
    info->StartCounter = true;
    Frames(60);
    EXPECT_EQ(label->text, "01:00:0");

    // Without a label the clock still counts.
    info->TimeText = nullptr;
    Frames(30);
    EXPECT_EQ(info->sec, 0);
    EXPECT_NEAR(info->milisec, 0.5f, 1e-4f);
}

}  // namespace
