// The bike on screen: parts hang on the bike's moving transforms, in the look's colours.
#include <gtest/gtest.h>

#include "BikeFixture.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/BikeModel.h"

using namespace engine;

namespace {

// Counts direct children only. Objects already marked as destroyed are left out, since they can
// still hang on the parent until the frame ends.
int Drawn(Transform* t) {
    int n = 0;
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        if (!c->gameObject()->isDestroyed() && c->GetComponent<MeshRenderer>()) ++n;
    }
    return n;
}

// Looks at direct children only and returns the first match, or null if there is none.
Transform* Child(Transform* t, const std::string& name) {
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->name == name) return t->GetChild(i);
    return nullptr;
}

}  // namespace

TEST_F(BikeTest, TheModelHangsOnTheMovingPartsSoWheelsTurnAndTheForkSteers) {
    Road(-50.f, 300.f);
    BikeControl* bike = SpawnBike();
    auto* model = bike->GetComponent<BikeModel>();
    ASSERT_NE(model, nullptr);
    struct Case {
        Transform* holder;
        const char* part;
        // A lower bound, so a look may gain parts without breaking the test.
        int atLeast;
    } cases[] = {{model->frontWheel.get(), "FrontTyre", 5},
                 {model->rearWheel.get(), "RearSpokes0", 5},
                 {model->handlebar.get(), "ForkL", 5},
                 {model->body.get(), "Tank", 8},
                 {model->rider.get(), "Helmet", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        ASSERT_NE(c.holder, nullptr);
        EXPECT_NE(Child(c.holder, c.part), nullptr);
        EXPECT_GE(Drawn(c.holder), c.atLeast);
    }
    auto* helmet = Child(model->rider.get(), "Helmet")->GetComponent<MeshRenderer>();
    EXPECT_EQ(helmet->material.color, model->look.helmetColor);

    // Riding, the spokes turn with the wheel and the fork with the steering.
    Transform* spoke = Child(model->rearWheel.get(), "RearSpokes0");
    Quaternion before = spoke->rotation();
    bike->accelFwd = 1.f;
    bike->steerAmount = 1.f;
    Seconds(0.5f);
    // For unit quaternions the dot product is the cosine of half the angle between them, so 0.999
    // stands for a turn of about 5 degrees. The absolute value is needed because q and -q are the
    // same rotation.
    EXPECT_LT(std::fabs(Quaternion::Dot(before, spoke->rotation())), 0.999f);
    Transform* fork = Child(model->handlebar.get(), "ForkL");
    // Measured against the bike's own yaw, since the bike turns too. DeltaAngle wraps, so 358 to 3
    // degrees counts as 5 and not -355.
    float yaw = Mathf::DeltaAngle(bike->transform()->eulerAngles().y, fork->eulerAngles().y);
    EXPECT_GT(std::fabs(yaw), 2.f) << "the fork turns with the handlebar";

    // A new look rebuilds the parts instead of adding a second set.
    int parts = Drawn(model->body.get());
    model->look.tankColor = Color(0.1f, 0.8f, 0.2f, 1.f);
    model->Build();
    // Lets the old parts disappear first; Child does not skip destroyed objects and could return
    // the old tank.
    Step();
    EXPECT_EQ(Drawn(model->body.get()), parts);
    EXPECT_EQ(Child(model->body.get(), "Tank")->GetComponent<MeshRenderer>()->material.color,
              model->look.tankColor);
}
