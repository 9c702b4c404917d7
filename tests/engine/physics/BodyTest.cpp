/*
 * Drives rigid bodies through the fixture's step helpers and compares their motion with numbers
 * worked out by hand, from single pushes and drag to compound shapes, teleports and repeated runs.
 * A test sets fields on a body, steps so the simulation takes them up, applies an input, steps
 * again and reads the component or its transform. Gravity is static state of Physics, so a test
 * that wants a free body zeroes it before its first step. Where cases run in a loop, the body is
 * destroyed and one more step taken before the next is created in the same place.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Reflection.h"

using namespace engine;

TEST_F(PhysicsTest, DroppedSphereComesToRestOnABox) {
    Ground(5.f, 0.f);
    Rigidbody* ball = Ball({0.f, 3.f, 0.f}, 0.5f, 2.f);
    // The 2.5 m fall takes sqrt(2 * 2.5 / 9.81), about 0.71 s, which leaves over two seconds for
    // the ball to settle. It then rests with its centre one radius, 0.5, above the ground at 0.
    Seconds(3.f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball->transform()->position().x, 0.f, 1e-3f);
    EXPECT_LT(ball->velocity.magnitude(), 0.05f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityOverOneStep) {
    Physics::gravity = {};
    // The expected speeds come to 0.1, 0.2, 5 and 10 m/s. Force and Impulse are divided by the
    // mass, while Force and Acceleration are multiplied by the step time.
    struct Case {
        ForceMode mode;
        float expected;  // x velocity after one 0.02 s step of a 2 kg body pushed with 10
    } cases[] = {
        {ForceMode::Force, 10.f / 2.f * 0.02f},
        {ForceMode::Acceleration, 10.f * 0.02f},
        {ForceMode::Impulse, 10.f / 2.f},
        {ForceMode::VelocityChange, 10.f},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = Crate({0.f, 10.f, 0.f}, Vector3::one(), 2.f);
        rb->drag = 0.f;
        // A step without any push comes first, so the new body and its drag are already in the
        // simulation and the next step shows the push alone.
        Step();
        rb->AddForce({10.f, 0.f, 0.f}, c.mode);
        Step();
        EXPECT_NEAR(rb->velocity.x, c.expected, 1e-4f) << EnumName(c.mode);
        // Torque in the same mode about the box's own up axis: inertia of a 2 kg unit cube is 1/3.
        rb->angularDrag = 0.f;
        // Spin is cleared and stepped once before the torque, so what is read afterwards comes
        // from this one push.
        rb->angularVelocity = {};
        Step();
        rb->AddRelativeTorque({0.f, 1.f, 0.f}, c.mode);
        Step();
        // For a cube of side 1 the inertia is m * (1 + 1) / 12, here 2 * 2 / 12 = 1/3.
        float inertia = 2.f / 6.f;
        // Gives 0.06, 0.02, 3 and 1 rad/s: the same pattern as the linear case, with inertia in
        // the place of mass.
        float want = c.mode == ForceMode::Force          ? 0.02f / inertia
                     : c.mode == ForceMode::Acceleration ? 0.02f
                     : c.mode == ForceMode::Impulse      ? 1.f / inertia
                                                         : 1.f;
        // The expected values run from 0.02 to 3, so the tolerance is a thousandth of each instead
        // of one fixed number.
        EXPECT_NEAR(rb->angularVelocity.y, want, want * 1e-3f) << EnumName(c.mode);
        Destroy(rb->gameObject());
        Step();
    }
}

TEST_F(PhysicsTest, DragSlowsLikeTheEngineFormula) {
    Physics::gravity = {};
    // Each step keeps max(0, 1 - drag * dt) of the speed, for strong drags too.
    struct Case {
        float drag;
        // Worked out as 1 - drag * 0.02: a drag of 5 keeps 0.9. A drag of 60 would give -0.2,
        // which the lower limit turns into a full stop instead of a reversal.
        float kept;  // per 0.02 s step
    } cases[] = {{0.f, 1.f}, {0.05f, 0.999f}, {5.f, 0.9f}, {30.f, 0.4f}, {60.f, 0.f}};
    for (const Case& c : cases) {
        for (bool angular : {false, true}) {
            Rigidbody* rb = Crate({0.f, 0.f, 0.f}, Vector3::one(), 1.f);
            // With a zero threshold, a body slowed by strong drag is not put to sleep between the
            // two checks, which would stop it for a reason other than drag.
            rb->sleepThreshold = 0.f;
            // Just one of the two drags is set in a run, so a mix-up between linear and angular
            // drag shows as a wrong factor.
            rb->drag = angular ? 0.f : c.drag;
            rb->angularDrag = angular ? c.drag : 0.f;
            Step();
            const Vector3 v0{2.f, 0.f, 0.f};
            (angular ? rb->angularVelocity : rb->velocity) = v0;
            Step();
            EXPECT_NEAR((angular ? rb->angularVelocity : rb->velocity).x, 2.f * c.kept, 1e-4f)
                << "drag " << c.drag << (angular ? " angular" : " linear") << ", step 1";
            Step();
            // The second step shows that the factor compounds on the current speed: with a drag of
            // 30 the speed goes from 2 to 0.8 and then to 0.32.
            EXPECT_NEAR((angular ? rb->angularVelocity : rb->velocity).x, 2.f * c.kept * c.kept,
                        1e-4f)
                << "drag " << c.drag << (angular ? " angular" : " linear") << ", step 2";
            Destroy(rb->gameObject());
            Step();
        }
    }
}

TEST_F(PhysicsTest, PushAwayFromTheCentreOfMassTurnsTheBody) {
    Physics::gravity = {};
    // The centred case is the control: the same push must leave the body unturned when it passes
    // through the centre of mass.
    for (float comZ : {0.f, 0.5f}) {
        Rigidbody* rb = Crate({0.f, 0.f, 0.f}, {1.f, 1.f, 2.f}, 1.f);
        rb->angularDrag = 0.f;
        Step();
        EXPECT_EQ(rb->centerOfMass, Vector3::zero()) << "worked out from the box";
        // Set after the step in which the centre was worked out from the shape, and stepped again
        // before the push so that the new centre counts. The push then has the arm (0, 0, -0.5),
        // and its cross product with (10, 0, 0) is (0, -5, 0), a turn towards negative y.
        rb->centerOfMass = {0.f, 0.f, comZ};
        Step();
        // A sideways push through the object's origin, behind a centre of mass moved forward.
        rb->AddForceAtPosition({10.f, 0.f, 0.f}, rb->transform()->position(), ForceMode::Impulse);
        Step(5);
        if (comZ == 0.f) {
            EXPECT_NEAR(rb->angularVelocity.magnitude(), 0.f, 1e-4f);
        } else {
            // r = (0,0,-0.5) from the centre, F along +x: torque -0.5 * 10 about +y... r x F.
            EXPECT_LT(rb->angularVelocity.y, -1.f);
            // At just 1 rad/s, five steps of 0.02 s already turn the body by 0.1 rad, about 5.7
            // degrees. A turn to the negative side passes whether the angle reads as -20 or as
            // 340.
            EXPECT_GT(std::fabs(rb->transform()->eulerAngles().y - 0.f), 1.f);
        }
        // Where the push lands does not change the linear result: an impulse of 10 on 1 kg gives
        // 10 m/s in both cases.
        EXPECT_NEAR(rb->velocity.x, 10.f, 1e-3f);
        Destroy(rb->gameObject());
        Step();
    }
}

TEST_F(PhysicsTest, FreezingOwnRollHoldsWhateverTheHeadingWhilePitchTurns) {
    Physics::gravity = {};
    // At a heading of 90 the body's own z axis lies along world x and its pitch axis along world
    // z. A lock applied to world z would then hold pitch and let roll through, which the first
    // heading alone could not reveal.
    for (float heading : {0.f, 90.f}) {
        Rigidbody* rb = Crate({0.f, 0.f, 0.f}, {0.5f, 0.5f, 2.f}, 10.f);
        rb->transform()->SetRotation(Quaternion::Euler(0.f, heading, 0.f));
        rb->constraints = RigidbodyConstraints::FreezeRotationZ;
        rb->angularDrag = 0.f;
        Step();
        // The reference axes are read after the heading is set and before any torque, so the
        // angles below measure just what the torques did.
        Vector3 forward0 = rb->transform()->forward();
        Vector3 right0 = rb->transform()->right();
        // Roll and pitch pushes about the body's own axes, every step for half a second.
        for (int i = 0; i < 25; ++i) {
            rb->AddRelativeTorque({0.f, 0.f, 50.f});
            rb->AddRelativeTorque({20.f, 0.f, 0.f});
            // The axis is read anew each step because pitch keeps tilting the forward direction; a
            // fixed world axis would soon have a part outside the body's roll.
            rb->AddTorque(rb->transform()->forward() * 30.f);  // roll given in world axes
            Step();
        }
        Vector3 f = rb->transform()->forward();
        Vector3 r = rb->transform()->right();
        // Inertia about the pitch axis is 10 * (0.25 + 4) / 12, about 3.5, so a torque of 20 held
        // for half a second turns roughly 40 degrees, well over the limit of 10.
        EXPECT_GT(Vector3::Angle(forward0, f), 10.f) << "pitch turns, heading " << heading;
        // No roll: the right axis stays level (perpendicular to the world up) and unturned
        // about the forward axis.
        EXPECT_NEAR(Vector3::Dot(r, Vector3::up()), 0.f, 1e-3f) << "heading " << heading;
        EXPECT_NEAR(Vector3::Angle(right0, r), 0.f, 0.1f) << "heading " << heading;
        EXPECT_NEAR(Vector3::Dot(rb->angularVelocity, f), 0.f, 1e-4f);
        Destroy(rb->gameObject());
        Step();
    }
}

TEST_F(PhysicsTest, ChildCollidersShapeTheBodyAndMoveWithIt) {
    Ground(20.f, 0.f);
    GameObject* root = GameObject::Create("Cart");
    root->transform()->SetPosition({0.f, 2.f, 0.f});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->mass = 10.f;
    root->AddComponent<BoxCollider>()->size = {1.f, 0.2f, 1.f};
    GameObject* mast = GameObject::Create("Mast");
    mast->transform()->SetParent(root->transform(), false);
    // The base reaches up to 0.1 and the mast is 1 tall, so a centre at 0.6 stands it exactly on
    // top of the base.
    mast->transform()->SetLocalPosition({0.f, 0.6f, 0.f});
    auto* mastBox = mast->AddComponent<BoxCollider>();
    mastBox->size = {0.2f, 1.f, 0.2f};
    Step();
    EXPECT_EQ(mastBox->attachedRigidbody(), rb);
    // By volume the base counts 0.2 and the mast 0.04, which puts the shared centre at 0.04 * 0.6
    // / 0.24 = 0.1 above the origin.
    EXPECT_GT(rb->centerOfMass.y, 0.f) << "the mast's volume lifts the centre of mass";
    Seconds(2.f);
    // Resting on the base box: origin 0.1 above the ground, the mast above it.
    EXPECT_NEAR(root->transform()->position().y, 0.1f, 0.02f);
    RaycastHit hit;
    // At rest the base fills heights 0 to 0.2 and the mast 0.2 to 1.2, so a ray at 0.7 can meet
    // only the mast. Coming from positive x, it hits the face at 0.1.
    ASSERT_TRUE(Physics::Raycast({3.f, 0.7f, 0.f}, {-1.f, 0.f, 0.f}, hit, 10.f));
    EXPECT_EQ(hit.collider, mastBox);
    EXPECT_EQ(hit.rigidbody, rb);
    // The hit names the mast as collider, but its transform is that of the object holding the
    // Rigidbody.
    EXPECT_EQ(hit.transform, root->transform());
    EXPECT_NEAR(hit.point.x, 0.1f, 0.01f);
}

TEST_F(PhysicsTest, MovedTransformsTeleportAndKinematicBodiesPush) {
    Physics::gravity = {};
    Rigidbody* rb = Ball({0.f, 0.f, 0.f});
    rb->velocity = {1.f, 0.f, 0.f};
    Step();
    rb->transform()->SetPosition({5.f, 5.f, 5.f});
    Step();
    // The move is taken up before the step advances the body, so the same step still adds 1 m/s *
    // 0.02 s to the new position.
    EXPECT_NEAR(rb->transform()->position().x, 5.f + 0.02f, 1e-4f);
    EXPECT_NEAR(rb->velocity.x, 1.f, 1e-4f) << "velocity survives the teleport";

    // A kinematic paddle moved with MovePosition shoves a resting box.
    Rigidbody* paddle = Crate({0.f, 0.f, -2.f}, {2.f, 2.f, 0.2f}, 1.f);
    paddle->isKinematic = true;
    Rigidbody* box = Crate({0.f, 0.f, 0.f}, Vector3::one(), 1.f);
    Step();
    for (int i = 0; i < 60; ++i) {
        // Each step asks for 0.05 m, a paddle speed of 2.5 m/s. The front face starts at -1.9 and
        // the box's near face at -0.5, so they meet after about 28 of the 60 steps.
        paddle->MovePosition(paddle->position() + Vector3{0.f, 0.f, 0.05f});
        Step();
    }
    EXPECT_NEAR(paddle->transform()->position().z, -2.f + 3.f, 1e-3f);
    EXPECT_GT(box->transform()->position().z, 0.5f);
    // The box must carry speed from the shove, not merely be shifted out of the paddle's way.
    EXPECT_GT(box->velocity.z, 0.5f);
}

// Same inputs, same world, twice: every pose equal bit for bit, step for step.
TEST_F(PhysicsTest, SameInputsGiveIdenticalPositionsStepForStep) {
    auto run = [](std::vector<Vector3>& out) {
        // Each run builds a World of its own, so the second starts from new objects and not from
        // where the first ended.
        World w;
        w.CreateScene("S");
        GameObject* g = GameObject::Create("Ground");
        g->transform()->SetPosition({0.f, -0.5f, 0.f});
        g->AddComponent<BoxCollider>()->size = {40.f, 1.f, 40.f};
        GameObject* ramp = GameObject::Create("Ramp");
        ramp->transform()->SetPosition({0.f, 0.f, 4.f});
        auto* mc = ramp->AddComponent<MeshCollider>();
        mc->generator = {MeshShape::Ramp, {4.f, 0.8f, 3.f}};
        std::vector<Rigidbody*> bodies;
        // Staggered heights, tilts and masses from 1 to 6 make the boxes tumble over the ramp, so
        // contacts are part of what must repeat.
        for (int i = 0; i < 6; ++i) {
            GameObject* b = GameObject::Create("Box" + std::to_string(i));
            b->transform()->SetPosition({0.3f * i - 1.f, 1.f + 0.7f * i, 4.f + 0.2f * i});
            b->transform()->SetRotation(Quaternion::Euler(10.f * i, 20.f * i, 5.f));
            b->AddComponent<BoxCollider>()->size = {0.5f, 0.4f, 0.6f};
            auto* rb = b->AddComponent<Rigidbody>();
            rb->mass = 1.f + i;
            bodies.push_back(rb);
        }
        for (int s = 0; s < 150; ++s) {
            // An impulse in the middle of the run makes an outside input part of the replay, not
            // just the starting state.
            if (s == 20) bodies[0]->AddForce({0.f, 300.f, 100.f}, ForceMode::Impulse);
            w.Frame(0.02f);
            // Positions are stored step by step with six bodies each, so entry 20 is body 2 of
            // step 3; the failure message divides by six to get back to them.
            for (Rigidbody* rb : bodies) out.push_back(rb->transform()->position());
        }
    };
    std::vector<Vector3> a, b;
    run(a);
    run(b);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared exactly, since a tolerance would hide small drift, and asserted so that the
        // first difference ends the test.
        ASSERT_EQ(a[i], b[i]) << "step " << i / 6 << " body " << i % 6;
    }
    EXPECT_NE(a[6], a.back()) << "the scene moved";
}

TEST_F(PhysicsTest, SceneFieldsUseTheEngineNames) {
    // Every field a scene file names, written through reflection as the loader does.
    struct Case {
        const char* type;
        const char* json;
    } cases[] = {
        {"Rigidbody",
         R"({"mass":150,"drag":0.1,"angularDrag":2,"isKinematic":false,"useGravity":true,
             "centerOfMass":[0,-0.6,0],"constraints":64,"maxAngularVelocity":9,
             "sleepThreshold":0.01,"velocity":[0,0,1],"angularVelocity":[0,0,0]})"},
        {"BoxCollider", R"({"isTrigger":true,"center":[0,1,0],"size":[1,2,3],"enabled":true,
             "material":{"dynamicFriction":0.4,"staticFriction":0.5,"bounciness":0.1}})"},
        {"SphereCollider", R"({"center":[0,0,0],"radius":0.3})"},
        {"CapsuleCollider", R"({"center":[0,0,0],"radius":0.3,"height":1.8,"direction":2})"},
        {"MeshCollider",
         R"({"convex":false,"vertices":[[0,0,0],[1,0,0],[0,0,1]],"triangles":[0,1,2],
             "generator":{"kind":"Ramp","size":[2,1,3]}})"},
        {"TerrainCollider",
         R"({"xCount":2,"zCount":2,"cellSize":4,"heightScale":1,"heights":[0,0,1,1]})"},
        {"WheelCollider",
         R"({"center":[0,0,0],"radius":0.35,"mass":20,"wheelDampingRate":0.25,"suspensionDistance":0.2,
             "forceAppPointDistance":0,"suspensionSpring":{"spring":35000,"damper":4000,"targetPosition":0.5},
             "forwardFriction":{"extremumSlip":0.4,"extremumValue":2,"asymptoteSlip":0.5,"asymptoteValue":1,"stiffness":1},
             "sidewaysFriction":{"extremumSlip":2,"extremumValue":6,"asymptoteSlip":2,"asymptoteValue":6,"stiffness":1},
             "motorTorque":0,"brakeTorque":0,"steerAngle":0,"rpm":0})"},
    };
    for (const Case& c : cases) {
        const TypeInfo* t = TypeRegistry::Find(c.type);
        ASSERT_NE(t, nullptr) << c.type;
        GameObject* go = GameObject::Create(c.type);
        Component* comp = go->AddComponent(*t);
        ASSERT_NE(comp, nullptr);
        // Kept in a named variable because items() refers to the object it was called on, which
        // must outlive the loop.
        const Json fields = Json::parse(c.json);
        for (auto& [name, value] : fields.items()) {
            const FieldInfo* f = t->FindField(name);
            ASSERT_NE(f, nullptr) << c.type << "." << name;
            EXPECT_EQ(WriteField(static_cast<Object*>(comp), *f, value, nullptr), "")
                << c.type << "." << name;
        }
    }
    // Runs the simulation once over the components as the JSON filled them, mesh, terrain and
    // wheel included.
    Step();
}
