/*
 * Steps scale, colour and attention tweens through a world at a fixed frame time and compares what
 * they write to their objects. An enabled tween moves its factor between 0 and 1 on each frame,
 * and the factor picks a value between from and to. Frame times are fixed, so two runs of the same
 * tween can be compared exactly, while checks made in mid-run allow about a frame of error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/tween/AttentionTween.h"
#include "sdk/tween/TweenColor.h"
#include "sdk/tween/TweenScale.h"

namespace sdk {
namespace {

using engine::Color;
using engine::Vector3;
constexpr float kFrame = 1.f / 60.f;

class Tweens : public ::testing::Test {
  protected:
    void SetUp() override { world.CreateScene("Test", 0); }
    // The time scale is global, and one test sets it to 0, which would hold back game time in
    // later tests.
    void TearDown() override { engine::Time::timeScale = 1.f; }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.2 s is 12 frames, but a quotient of 11.999
        // would be cut to 11.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Frame(kFrame);
    }
    engine::GameObject* Object(const char* name) { return engine::GameObject::Create(name); }
    engine::World world;
};

TEST_F(Tweens, RestartAndPlayForwardPopsTheSameWayEveryTime) {
    auto* label = Object("CountingText");
    auto* tw = label->AddComponent<TweenScale>();
    tw->from = {0.5f, 0.5f, 1.f};
    tw->to = {1.f, 1.f, 1.f};
    tw->duration = 0.5f;
    tw->ease = TweenEase::EaseOut;
    tw->SetEnabled(false);

    auto pop = [&] {
        tw->ResetToBeginning();
        tw->PlayForward();
        // The first sample is taken before any frame, so the two calls above must already have put
        // the from scale on the object.
        std::vector<float> xs{label->transform()->localScale().x};
        // 40 frames are about 0.67 s, past the 0.5 s duration, so the run ends inside the loop.
        for (int i = 0; i < 40; ++i) {
            world.Frame(kFrame);
            xs.push_back(label->transform()->localScale().x);
        }
        return xs;
    };
    std::vector<float> first = pop();
    EXPECT_FLOAT_EQ(first.front(), 0.5f);
    EXPECT_FLOAT_EQ(first.back(), 1.f);
    EXPECT_FALSE(tw->enabled()) << "a finished one-shot tween switches itself off";
    for (size_t i = 1; i < first.size(); ++i) EXPECT_GE(first[i], first[i - 1]);

    // Interrupted half way and restarted: the same curve again.
    tw->ResetToBeginning();
    tw->PlayForward();
    Run(0.2f);
    EXPECT_EQ(pop(), first);
}

TEST_F(Tweens, StylesAfterOneAndAHalfRuns) {
    struct Case {
        TweenStyle style;
        float factor;
        bool forward;
        bool enabled;
    };
    // After 1.5 runs, Once has stopped at the end, Loop is half way through its second pass, and
    // PingPong is half way back, hence the same factor of 0.5 but not playing forward.
    const Case cases[] = {
        {TweenStyle::Once, 1.f, true, false},
        {TweenStyle::Loop, 0.5f, true, true},
        {TweenStyle::PingPong, 0.5f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.style));
        auto* tw = Object("T")->AddComponent<TweenScale>();
        tw->to = {3.f, 3.f, 3.f};
        tw->style = c.style;
        tw->duration = 1.f;
        Run(1.5f);
        EXPECT_NEAR(tw->tweenFactor(), c.factor, 0.02f);
        EXPECT_EQ(tw->playingForward(), c.forward);
        EXPECT_EQ(tw->enabled(), c.enabled);
        // The scale starts from 1, so a factor of 0.5 towards 3 gives 1 + 2 * 0.5 = 2.
        EXPECT_NEAR(tw->transform()->localScale().y, 1.f + 2.f * c.factor, 0.05f);
    }
}

TEST_F(Tweens, RealTimeByDefaultGameTimeWhenAsked) {
    engine::Time::timeScale = 0.f;
    auto* ui = Object("Ui")->AddComponent<TweenScale>();
    ui->to = {2.f, 2.f, 2.f};
    auto* world3d = Object("World")->AddComponent<TweenScale>();
    world3d->to = {2.f, 2.f, 2.f};
    world3d->ignoreTimeScale = false;
    Run(0.5f);
    EXPECT_NEAR(ui->tweenFactor(), 0.5f, 0.02f);
    EXPECT_EQ(world3d->tweenFactor(), 0.f);
}

TEST_F(Tweens, DelayHoldsTheStart) {
    auto* tw = Object("T")->AddComponent<TweenScale>();
    tw->to = {2.f, 2.f, 2.f};
    tw->delay = 0.5f;
    tw->PlayForward();
    Run(0.5f);
    EXPECT_NEAR(tw->tweenFactor(), 0.f, 0.02f);
    // The delay is not taken out of the run: 0.75 s after the start, only 0.25 s of it has been
    // played.
    Run(0.25f);
    EXPECT_NEAR(tw->tweenFactor(), 0.25f, 0.02f);
}

TEST_F(Tweens, ColourTweensAnImageOrAText) {
    auto* bar = Object("HealthBar");
    auto* image = bar->AddComponent<engine::Image>();
    image->color = {0.f, 1.f, 0.f, 1.f};
    TweenColor::Begin(bar, 0.5f, Color{1.f, 0.f, 0.f, 1.f});
    Run(0.25f);
    // One frame moves the colour by 1/30, about 0.033, so 0.04 allows an error of one frame.
    EXPECT_NEAR(image->color.r, 0.5f, 0.04f);
    EXPECT_NEAR(image->color.g, 0.5f, 0.04f);
    Run(0.3f);
    EXPECT_EQ(image->color, (Color{1.f, 0.f, 0.f, 1.f}));

    // A second Begin starts from where the colour is now.
    TweenColor* again = TweenColor::Begin(bar, 0.5f, Color{1.f, 1.f, 0.f, 1.f});
    // Begin reuses the tween already on the object, so two of them never compete for one colour.
    EXPECT_EQ(again, bar->GetComponent<TweenColor>());
    EXPECT_EQ(again->from, (Color{1.f, 0.f, 0.f, 1.f}));
    Run(0.6f);
    EXPECT_EQ(image->color, (Color{1.f, 1.f, 0.f, 1.f}));

    auto* label = Object("Label");
    auto* text = label->AddComponent<engine::Text>();
    TweenColor::Begin(label, 0.1f, Color::white());
    Run(0.2f);
    EXPECT_EQ(text->color, Color::white());

    // Nothing to colour: no effect, no failure.
    EXPECT_NE(TweenColor::Begin(Object("Empty"), 0.1f, Color::white()), nullptr);
    Run(0.2f);
}

TEST_F(Tweens, AttentionPlaysWhileEnabledAndRestsWhenDisabled) {
    auto* icon = Object("JetIcon");
    // A resting scale other than 1 shows that the amount multiplies it: 2 * 1.5 gives the peak of
    // 3.
    icon->transform()->SetLocalScale({2.f, 2.f, 2.f});
    auto* attention = icon->AddComponent<AttentionTween>();
    attention->SetEnabled(false);
    Run(0.5f);
    EXPECT_EQ(icon->transform()->localScale(), (Vector3{2.f, 2.f, 2.f}));

    attention->scaleAmount = 1.5f;
    attention->period = 1.f;
    attention->SetEnabled(true);
    float peak = 0.f;
    // 60 frames cover one whole period, so the peak must fall among them.
    for (int i = 0; i < 60; ++i) {
        world.Frame(kFrame);
        peak = std::max(peak, icon->transform()->localScale().x);
    }
    EXPECT_NEAR(peak, 3.f, 0.01f);
    attention->SetEnabled(false);
    // No frame runs after the switch-off: disabling itself must restore the resting scale.
    EXPECT_EQ(icon->transform()->localScale(), (Vector3{2.f, 2.f, 2.f}));
}

}  // namespace
}  // namespace sdk
