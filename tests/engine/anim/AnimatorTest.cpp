/*
 * Drives an Animator and an Animation component through whole World frames and checks parameters,
 * IK callbacks and playback time. The fixture builds one object with a Rider and an Animator. The
 * Rider writes each callback into a log shared by its instances, so call order shows up as a list
 * of strings. In the IK pass it also sets a hand goal, which the tests read back from the
 * Animator. Time scale is global, so a test that changes it sets it back to 1.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// One list serves every Rider, which is what makes the order between two of them visible. It
// outlives each test, so SetUp empties it.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Notes its frame callbacks and poses a hand in its IK pass.
class Rider : public Behaviour {
    REFLECT_TYPE(Rider)
  public:
    std::string label = "rider";
    void Update() override { Log().push_back(label + ".Update"); }
    void LateUpdate() override { Log().push_back(label + ".LateUpdate"); }
    void OnAnimatorIK(int layer) override {
        Log().push_back(label + ".IK" + std::to_string(layer));
        // The Animator is looked up at each call, because SetUp adds the Rider before the Animator
        // exists.
        if (auto* a = GetComponent<Animator>()) {
            a->SetIKPosition(AvatarIKGoal::RightHand, {1, 2, 3});
            // The weight is above 1 on purpose: a test expects to read back 1.
            a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.5f);
        }
    }
};

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log().clear();
        world.CreateScene("S");
        go = GameObject::Create("Bike");
        rider = go->AddComponent<Rider>();
        animator = go->AddComponent<Animator>();
    }
    // The raw pointers below refer to objects made in this world; the fixture never deletes them
    // itself.
    World world;
    GameObject* go = nullptr;
    Rider* rider = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

REGISTER_TYPE(Rider) {
    t.Base<Behaviour>();
}

TEST_F(AnimatorTest, ParametersKeepTheirKind) {
    animator->SetFloat("Speed", 3.5f);
    animator->SetInteger("Gear", 2);
    animator->SetBool("Grounded", true);
    animator->SetTrigger("Jump");
    struct Case {
        const char* name;
        float f;
        int i;
        bool b, trigger;
    } cases[] = {
        {"Speed", 3.5f, 0, false, false},  {"Gear", 0.f, 2, false, false},
        {"Grounded", 0.f, 0, true, false}, {"Jump", 0.f, 0, false, true},
        {"Missing", 0.f, 0, false, false},
    };
    // Every name is read through all four getters. A parameter of another kind, or a missing one,
    // gives 0 or false.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(animator->GetFloat(c.name), c.f) << c.name;
        EXPECT_EQ(animator->GetInteger(c.name), c.i) << c.name;
        EXPECT_EQ(animator->GetBool(c.name), c.b) << c.name;
        EXPECT_EQ(animator->GetTrigger(c.name), c.trigger) << c.name;
    }
    animator->SetBool("Speed", true);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.5f) << "the wrong kind is refused";
    // Still the four set above: neither the refused SetBool nor reading "Missing" adds an entry.
    EXPECT_EQ(animator->parameters.size(), 4u);

    world.Frame(1.f / 60);
    EXPECT_TRUE(animator->GetTrigger("Jump")) << "a trigger waits to be taken";
    // Taking a trigger clears it, so the second call returns false.
    EXPECT_TRUE(animator->ConsumeTrigger("Jump"));
    EXPECT_FALSE(animator->ConsumeTrigger("Jump"));
    animator->SetTrigger("Jump");
    animator->ResetTrigger("Jump");
    EXPECT_FALSE(animator->GetTrigger("Jump"));
}

TEST_F(AnimatorTest, ParametersAndOperationsThroughReflection) {
    const TypeInfo& t = animator->GetType();
    // A void pointer forgets its type, so the cast to Object fixes which base address the
    // reflection calls receive.
    void* self = static_cast<Object*>(animator);
    EXPECT_EQ(WriteField(self, *t.FindField("parameters"),
                         Json::parse(R"([{"name": "Lean", "type": "Float", "floatValue": 0.25}])"),
                         nullptr),
              "");
    EXPECT_FLOAT_EQ(animator->GetFloat("Lean"), 0.25f);
    Json result;
    Json args[] = {"Lean", 0.75};
    EXPECT_EQ(t.FindOp("SetFloat")->invoke(self, args, nullptr, result), "");
    // The same two arguments are passed again; GetFloat needs just the name. The value 0.75 is
    // exact in a float, so it can be compared as a double.
    EXPECT_EQ(t.FindOp("GetFloat")->invoke(self, args, nullptr, result), "");
    EXPECT_DOUBLE_EQ(result.get<double>(), 0.75);
}

TEST_F(AnimatorTest, IKPassRunsAfterLateUpdateWhileEnabled) {
    auto* second = go->AddComponent<Rider>();
    second->label = "second";
    world.Frame(1.f / 60);
    // Each phase finishes for both riders before the next begins, and the IK calls come last, for
    // layer 0.
    EXPECT_EQ(Log(), (std::vector<std::string>{"rider.Update", "second.Update", "rider.LateUpdate",
                                               "second.LateUpdate", "rider.IK0", "second.IK0"}));
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.f) << "weights clamp";
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.f);

    struct Case {
        const char* what;
        bool animatorOn, secondOn, ikPass;
        std::vector<std::string> ik;
    } cases[] = {
        {"animator off", false, true, true, {}},
        {"one receiver off", true, false, true, {"rider.IK0"}},
        {"no IK pass", true, true, false, {}},
    };
    // Each case sets all three switches, so nothing carries over from the case before.
    for (const auto& c : cases) {
        animator->SetEnabled(c.animatorOn);
        second->SetEnabled(c.secondOn);
        animator->ikPass = c.ikPass;
        Log().clear();
        world.Frame(1.f / 60);
        std::vector<std::string> ik;
        // Update and LateUpdate may still be logged in these cases, so the IK entries are picked
        // out.
        for (auto& s : Log())
            if (s.find(".IK") != std::string::npos) ik.push_back(s);
        EXPECT_EQ(ik, c.ik) << c.what;
    }
}

TEST_F(AnimatorTest, StateTimeFollowsSpeedAndUpdateMode) {
    animator->Play("Ride");
    animator->speed = 2.f;
    for (int i = 0; i < 30; ++i) world.Frame(1.f / 60);
    // 30 frames of 1/60 s are 0.5 s, and speed 2 makes that 1 s of state time.
    EXPECT_NEAR(animator->stateTime, 1.f, 1e-4);
    Time::timeScale = 0.f;
    world.Frame(1.f / 60);
    EXPECT_NEAR(animator->stateTime, 1.f, 1e-4) << "game time stopped";
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    // The time scale is still 0 here, so the second gained comes from unscaled time.
    for (int i = 0; i < 30; ++i) world.Frame(1.f / 60);
    EXPECT_NEAR(animator->stateTime, 2.f, 1e-3);
    Time::timeScale = 1.f;
}

TEST(Animation, PlaysClipsByNameAndWraps) {
    World world;
    world.CreateScene("S");
    auto* anim = GameObject::Create("Flag")->AddComponent<Animation>();
    anim->clips = {{"Wave", 1.f, WrapMode::Loop}, {"Drop", 0.5f, WrapMode::Default}};
    EXPECT_FALSE(anim->Play("Missing"));
    struct Case {
        const char* clip;
        float after;
        bool playing;
        float time;
    } cases[] = {
        {"Wave", 1.25f, true, 0.25f},
        {"Drop", 0.4f, true, 0.4f},
        {"Drop", 0.6f, false, 0.f},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(anim->Play(c.clip));
        // Adding 0.5 rounds to the nearest frame count: 1.25 s gives 25 frames of 0.05 s. Wave, 1
        // s long, wraps to 0.25; Drop, 0.5 s long, has stopped and reads 0 after 12 frames.
        for (int i = 0; i < static_cast<int>(c.after * 20.f + 0.5f); ++i) world.Frame(0.05f);
        EXPECT_EQ(anim->isPlaying(), c.playing) << c.clip << " after " << c.after;
        EXPECT_NEAR(anim->time(), c.time, 1e-4) << c.clip;
    }
}
