// The frame's walks (FixedUpdate, Update, LateUpdate) visit only started behaviours on active
// objects, yet in creation order and with the same answers as a walk over every behaviour.
#include <gtest/gtest.h>

#include <functional>

#include "Probe.h"
#include "engine/core/Reflection.h"

using namespace engine;

namespace {
// Runs `act` in its Update.
class Actor : public Behaviour {
    REFLECT_TYPE(Actor)
  public:
    std::function<void()> act;
    void Update() override {
        ProbeLog().push_back("actor.Update");
        if (act) act();
    }
};
// A class with no callbacks of its own, and one derived from it without a type of its own.
class Still : public Behaviour {
    REFLECT_TYPE(Still)
};
class Moving : public Still {
  public:
    void Update() override { ProbeLog().push_back("moving.Update"); }
};

class FrameWalk : public ::testing::Test {
  protected:
    void SetUp() override {
        ProbeLog().clear();
        world.CreateScene("Test", 0);
    }
    Probe* MakeProbe(const char* label) {
        auto* p = GameObject::Create(label)->AddComponent<Probe>();
        p->label = label;
        return p;
    }
    // The log of one frame of exactly one fixed step, without the enable and start lines.
    std::vector<std::string> Frame() {
        ProbeLog().clear();
        world.Frame(0.02f);
        return ProbeLog();
    }
    World world;
};
using Log = std::vector<std::string>;
}  // namespace

REGISTER_TYPE(Actor) {
    t.Base<Behaviour>();
}
REGISTER_TYPE(Still) {
    t.Base<Behaviour>();
}

TEST_F(FrameWalk, AnObjectBackFromInactiveTakesItsPlaceInCreationOrder) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    MakeProbe("c");
    Frame();
    b->gameObject()->SetActive(false);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Frame(), (Log{"c.FixedUpdate", "c.Update", "c.LateUpdate"}));
    b->gameObject()->SetActive(true);
    a->gameObject()->SetActive(true);
    ProbeLog().clear();
    EXPECT_EQ(Frame(),
              (Log{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "b.Update",
                   "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(FrameWalk, ActivatedDuringAWalkOnlyWhatTheWalkHasNotPassed) {
    Probe* before = MakeProbe("before");
    auto* actor = GameObject::Create("Actor")->AddComponent<Actor>();
    Probe* after = MakeProbe("after");
    Frame();
    before->gameObject()->SetActive(false);
    after->gameObject()->SetActive(false);
    actor->act = [&] {
        before->gameObject()->SetActive(true);
        after->gameObject()->SetActive(true);
        actor->act = nullptr;
    };
    EXPECT_EQ(Frame(), (Log{"actor.Update", "before.OnEnable", "after.OnEnable", "after.Update",
                            "before.LateUpdate", "after.LateUpdate"}));
}

TEST_F(FrameWalk, DestroyingOneAtOnceDuringAWalkSkipsNoOther) {
    auto* actor = GameObject::Create("Actor")->AddComponent<Actor>();
    MakeProbe("next");
    Frame();
    actor->act = [&] { DestroyImmediate(actor->gameObject()); };
    EXPECT_EQ(Frame(), (Log{"next.FixedUpdate", "actor.Update", "next.Update", "next.LateUpdate"}));
    EXPECT_EQ(Frame(), (Log{"next.FixedUpdate", "next.Update", "next.LateUpdate"}));
}

TEST_F(FrameWalk, ADerivedClassWithoutItsOwnTypeKeepsItsCallbacks) {
    GameObject::Create("Still")->AddComponent<Still>();
    GameObject::Create("Moving")->AddComponent<Moving>();
    Frame();
    EXPECT_EQ(Frame(), (Log{"moving.Update"}));
}

TEST_F(FrameWalk, DisabledAndReEnabledKeepsItsPlace) {
    Probe* a = MakeProbe("a");
    MakeProbe("b");
    Frame();
    a->SetEnabled(false);
    EXPECT_EQ(Frame(), (Log{"b.FixedUpdate", "b.Update", "b.LateUpdate"}));
    a->SetEnabled(true);
    ProbeLog().clear();
    EXPECT_EQ(Frame(), (Log{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                            "a.LateUpdate", "b.LateUpdate"}));
}
