/*
 * Checks which objects hear of a contact or trigger, in what order and with what data.
 * PhysicsProbe components write each callback as a line such as "zone.OnTriggerEnter(Hull)", made
 * of the probe's label, the callback and the other object's name, into a log the tests then
 * search. A probe also keeps the Collision values of entered contacts and can run an onEnter hook,
 * which one test uses to remove objects in the middle of delivery. Probes are given their label
 * and log before the first step, so nothing goes unrecorded.
 */
#include <algorithm>

#include "PhysicsFixture.h"

using namespace engine;

namespace {
// Matches whole lines, so the label and the name in brackets must both agree. The cast gives an
// int that compares with plain literals without a sign mismatch.
int Count(const std::vector<std::string>& log, const std::string& s) {
    return static_cast<int>(std::count(log.begin(), log.end(), s));
}
}  // namespace

TEST_F(PhysicsTest, TriggerEntersStaysAndExitsOncePerPair) {
    Physics::gravity = {};
    std::vector<std::string> log;
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition({0.f, 0.f, 0.f});
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    auto* zp = zone->AddComponent<PhysicsProbe>();
    zp->label = "zone";
    // All three probes share one log, so its order is the order of delivery across objects.
    zp->log = &log;

    // A body whose collider sits on a child: the child and the body's object both hear it.
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({-3.f, 0.f, 0.f});
    auto* rb = car->AddComponent<Rigidbody>();
    GameObject* hull = GameObject::Create("Hull");
    hull->transform()->SetParent(car->transform(), false);
    // The collider sits on Hull, so the zone's lines name Hull and not Car, although the body is
    // on Car.
    hull->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* carProbe = car->AddComponent<PhysicsProbe>();
    carProbe->label = "car";
    carProbe->log = &log;
    auto* hullProbe = hull->AddComponent<PhysicsProbe>();
    hullProbe->label = "hull";
    hullProbe->log = &log;

    // The sphere touches the zone at x = -0.5 - 0.25 = -0.75, which is 2.25 m or 22.5 steps from
    // the start, and leaves it at 0.75, after 37.5 steps.
    rb->velocity = {5.f, 0.f, 0.f};  // 0.1 m a step: in at about step 23, out at about step 37
    int stepsInside = 0;
    for (int i = 0; i < 60; ++i) {
        // Remembering the length before the step lets the loop below look at just the lines this
        // step added.
        size_t before = log.size();
        Step();
        int stays = 0;
        for (size_t k = before; k < log.size(); ++k)
            if (log[k] == "zone.OnTriggerStay(Hull)") ++stays;
        EXPECT_LE(stays, 1) << "one Stay per pair and step";
        stepsInside += stays;
    }
    EXPECT_EQ(Count(log, "zone.OnTriggerEnter(Hull)"), 1);
    EXPECT_EQ(Count(log, "zone.OnTriggerExit(Hull)"), 1);
    EXPECT_EQ(Count(log, "hull.OnTriggerEnter(Zone)"), 1);
    EXPECT_EQ(Count(log, "car.OnTriggerEnter(Zone)"), 1);
    EXPECT_EQ(Count(log, "car.OnTriggerExit(Zone)"), 1);
    // About 14 steps pass between entry and exit, so a bound of 8 leaves room for when the overlap
    // is first and last noticed.
    EXPECT_GT(stepsInside, 8);
    EXPECT_EQ(Count(log, "car.OnTriggerStay(Zone)"), stepsInside);
    // Enter comes before every Stay, Exit after them.
    auto first = [&](const std::string& s) {
        // A line that is missing gives log.size(), an index past every real one; the counts above
        // have already shown that these lines exist.
        return std::find(log.begin(), log.end(), s) - log.begin();
    };
    EXPECT_LT(first("zone.OnTriggerEnter(Hull)"), first("zone.OnTriggerStay(Hull)"));
    EXPECT_LT(first("zone.OnTriggerStay(Hull)"), first("zone.OnTriggerExit(Hull)"));
    EXPECT_EQ(Count(log, "zone.OnCollisionEnter(Hull)"), 0) << "triggers never collide";
}

TEST_F(PhysicsTest, ContactEnterReportsTheImpactFromBothSides) {
    GameObject* ground = Ground(10.f, 0.f);
    auto* gp = ground->AddComponent<PhysicsProbe>();
    // The centre starts at 1.75, so the underside has 1.25 m to fall, the height used for the
    // impact speed below.
    Rigidbody* ball = Ball({0.f, 0.5f + 1.25f, 0.f}, 0.5f, 1.f);
    auto* bp = ball->gameObject()->AddComponent<PhysicsProbe>();
    std::vector<std::string> log;
    gp->label = "ground", gp->log = &log;
    bp->label = "ball", bp->log = &log;
    // The fall takes about 0.5 s, and the other half second gives the resting ball time to report
    // Stay.
    Seconds(1.f);
    // Exactly one entry although the ball goes on touching: Stay adds none. Both sizes are
    // asserted because the elements are indexed next.
    ASSERT_EQ(bp->collisions.size(), 1u);
    ASSERT_EQ(gp->collisions.size(), 1u);
    const Collision& seenByBall = bp->collisions[0];
    const float impact = std::sqrt(2.f * 9.81f * 1.25f);  // ~4.95 m/s
    EXPECT_EQ(seenByBall.gameObject, ground);
    // The ground has a collider but no Rigidbody, so the ball's side has no body to name.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    // The ground comes up at the falling ball; the contact normal points at the ball.
    EXPECT_NEAR(seenByBall.relativeVelocity.y, impact, 0.25f);
    ASSERT_GE(seenByBall.contactCount(), 1);
    EXPECT_NEAR(seenByBall.GetContact(0).normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(seenByBall.GetContact(0).point.y, 0.f, 0.05f);
    EXPECT_GT(seenByBall.impulse.y, 0.f);
    const Collision& seenByGround = gp->collisions[0];
    EXPECT_EQ(seenByGround.rigidbody, ball);
    EXPECT_EQ(seenByGround.transform, ball->transform());
    // The ground's side sees the same impact mirrored: both the relative velocity and the normal
    // change sign.
    EXPECT_NEAR(seenByGround.relativeVelocity.y, -impact, 0.25f);
    EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1.f, 1e-3f);
    EXPECT_EQ(Count(log, "ball.OnCollisionEnter(Ground)"), 1);
    EXPECT_GT(Count(log, "ball.OnCollisionStay(Ground)"), 5);
    // Lifted off: one Exit each.
    ball->transform()->SetPosition({0.f, 5.f, 0.f});
    // From a height of 5 the ball falls about a centimetre in two steps, so it cannot touch down
    // again and blur the Exit count.
    Step(2);
    EXPECT_EQ(Count(log, "ball.OnCollisionExit(Ground)"), 1);
    EXPECT_EQ(Count(log, "ground.OnCollisionExit(Ball)"), 1);
}

TEST_F(PhysicsTest, CallbacksThatDestroyThePairDoNotBreakDelivery) {
    enum class Kill { OtherDeferred, OtherNow, SelfNow, DeactivateOther };
    for (Kill kill : {Kill::OtherDeferred, Kill::OtherNow, Kill::SelfNow, Kill::DeactivateOther}) {
        // Triggers and solid contacts are both run, so each way of removing an object is tried
        // during both kinds of callback.
        for (bool trigger : {false, true}) {
            World w;
            w.CreateScene("S");
            std::vector<std::string> log;
            GameObject* floor = GameObject::Create("Floor");
            floor->transform()->SetPosition({0.f, -0.5f, 0.f});
            auto* fc = floor->AddComponent<BoxCollider>();
            fc->size = {10.f, 1.f, 10.f};
            fc->isTrigger = trigger;
            auto* fp = floor->AddComponent<PhysicsProbe>();
            fp->label = "floor", fp->log = &log;
            std::vector<Rigidbody*> balls;
            for (int i = 0; i < 3; ++i) {
                GameObject* b = GameObject::Create("Ball" + std::to_string(i));
                // Balls of radius 0.5 set 1.2 apart never touch one another, and each starts 0.1
                // above the floor. They land together, so the first callback removes an object
                // while news for the other balls may still be due.
                b->transform()->SetPosition({1.2f * i, 0.6f, 0.f});
                b->AddComponent<SphereCollider>()->radius = 0.5f;
                balls.push_back(b->AddComponent<Rigidbody>());
                auto* p = b->AddComponent<PhysicsProbe>();
                p->label = b->name, p->log = &log;
                // Each ball's first contact removes it or the floor, in one of several ways.
                p->onEnter = [kill, floor](PhysicsProbe& self, Collider* other) {
                    switch (kill) {
                        case Kill::OtherDeferred:
                            Destroy(other->gameObject());
                            break;
                        case Kill::OtherNow:
                            // Destroys the floor at once, inside a callback about that same floor,
                            // where Destroy leaves the object in place until later.
                            DestroyImmediate(other->gameObject());
                            break;
                        case Kill::SelfNow:
                            // Destroys the object that owns the probe whose hook is running.
                            // Nothing may use self after this call, and the hook returns straight
                            // away.
                            DestroyImmediate(self.gameObject());
                            break;
                        case Kill::DeactivateOther:
                            floor->SetActive(false);
                            break;
                    }
                };
            }
            // Falling 0.1 m takes about 0.14 s, so 0.4 s covers the landing and several frames
            // after the removal.
            for (int s = 0; s < 20; ++s) w.Frame(0.02f);
            int enters = 0;
            for (auto& l : log)
                if (l.find("Enter") != std::string::npos) ++enters;
            EXPECT_GE(enters, 1) << static_cast<int>(kill) << " " << trigger;
            // SelfNow is left out because there the floor survives and goes on hearing from the
            // remaining balls.
            if (kill == Kill::OtherDeferred || kill == Kill::OtherNow ||
                kill == Kill::DeactivateOther) {
                // The floor is gone after the first delivery: it hears no further news.
                EXPECT_LE(Count(log, "floor.OnTriggerEnter(Ball1)") +
                              Count(log, "floor.OnCollisionEnter(Ball1)"),
                          1);
            }
        }
    }
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
    LayerMask::SetLayerName(8, "Ghost");
    int ghost = LayerMask::NameToLayer("Ghost");
    ASSERT_EQ(ghost, 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "Ghost");
    // Each layer is one bit of the mask: layers 0 and 8 together give 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Ghost"}), (1 << 0) | (1 << 8));
    Ground(10.f, 0.f);
    Rigidbody* ghostBall = Ball({0.f, 2.f, 0.f});
    ghostBall->gameObject()->layer = ghost;
    // The control: a ball on the default layer that must still land while the other falls through.
    Rigidbody* solidBall = Ball({3.f, 2.f, 0.f});
    Physics::IgnoreLayerCollision(0, ghost);
    // Asked with the layers the other way round from the call above, as the setting belongs to the
    // pair and not to an order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ghost, 0));
    Seconds(1.f);
    // One second of free fall is about 4.9 m, which takes the ball from 2 to roughly -2.9.
    EXPECT_LT(ghostBall->transform()->position().y, -1.f) << "fell through the ground";
    EXPECT_NEAR(solidBall->transform()->position().y, 0.5f, 0.02f);
    // Colliding again from the next step on.
    Physics::IgnoreLayerCollision(0, ghost, false);
    ghostBall->transform()->SetPosition({0.f, 2.f, 0.f});
    // Moving the transform does not clear the speed gained in the fall, so it is zeroed to make
    // this a fresh drop from rest.
    ghostBall->velocity = {};
    Seconds(1.5f);
    EXPECT_NEAR(ghostBall->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ContactsNameTheChildColliderThatTouched) {
    Ground(10.f, 0.f);
    std::vector<std::string> log;
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPosition({0.f, 1.f, 0.f});
    root->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    root->AddComponent<Rigidbody>()->mass = 5.f;
    auto* rp = root->AddComponent<PhysicsProbe>();
    rp->label = "root", rp->log = &log;
    GameObject* leg = GameObject::Create("Leg");
    leg->transform()->SetParent(root->transform(), false);
    // The leg spans -0.7 to -0.5 below the root's origin and the root's own box ends at -0.25, so
    // the leg alone can reach the ground.
    leg->transform()->SetLocalPosition({0.f, -0.6f, 0.f});
    auto* legBox = leg->AddComponent<BoxCollider>();
    legBox->size = {1.f, 0.2f, 1.f};
    auto* lp = leg->AddComponent<PhysicsProbe>();
    lp->label = "leg", lp->log = &log;
    Seconds(1.f);
    ASSERT_EQ(lp->collisions.size(), 1u);
    ASSERT_GE(lp->collisions[0].contactCount(), 1);
    EXPECT_EQ(lp->collisions[0].GetContact(0).thisCollider, legBox);
    EXPECT_EQ(lp->collisions[0].gameObject->name, "Ground");
    // The body's own object hears its child's contact; nothing touched the upper box.
    ASSERT_EQ(rp->collisions.size(), 1u);
    // The root's probe gets the contact with the leg's collider as thisCollider, so a handler on
    // the body can tell which part was hit.
    EXPECT_EQ(rp->collisions[0].GetContact(0).thisCollider, legBox);
    // The leg's centre hangs 0.6 below the origin and its half height is 0.1, so the root comes to
    // rest at 0.7.
    EXPECT_NEAR(root->transform()->position().y, 0.7f, 0.02f);
}
