/*
 * Builds the objects physics tests stand on, drop or drive: a slab with no body, a ball, a crate
 * and a vehicle on wheels. The helpers create a game object, place it, add its colliders and,
 * except for the slab, a rigidbody, and return a pointer through which a test goes on tuning it.
 * The probe's label is registered with reflection alongside.
 */
#include "PhysicsFixture.h"

#include "engine/core/Reflection.h"

using namespace engine;

REGISTER_TYPE(PhysicsProbe) {
    t.Base<Behaviour>();
    t.Field("label", &PhysicsProbe::label);
}

GameObject* PhysicsTest::Ground(float halfSize, float topY) {
    GameObject* g = GameObject::Create("Ground");
    // The slab is 1 m thick and centred on its object, so the centre goes half a metre below topY:
    // a top at 0 puts it at y = -0.5.
    g->transform()->SetPosition({0.f, topY - 0.5f, 0.f});
    g->AddComponent<BoxCollider>()->size = {halfSize * 2.f, 1.f, halfSize * 2.f};
    return g;
}

Rigidbody* PhysicsTest::Ball(Vector3 pos, float radius, float mass) {
    GameObject* g = GameObject::Create("Ball");
    g->transform()->SetPosition(pos);
    g->AddComponent<SphereCollider>()->radius = radius;
    auto* rb = g->AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
}

Rigidbody* PhysicsTest::Crate(Vector3 pos, Vector3 size, float mass) {
    GameObject* g = GameObject::Create("Crate");
    g->transform()->SetPosition(pos);
    g->AddComponent<BoxCollider>()->size = size;
    auto* rb = g->AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
}

PhysicsTest::Vehicle PhysicsTest::MakeVehicle(Vector3 pos, float mass,
                                              const std::vector<Vector3>& wheelPos,
                                              float wheelMass) {
    Vehicle v;
    GameObject* g = GameObject::Create("Vehicle");
    g->transform()->SetPosition(pos);
    v.body = g->AddComponent<Rigidbody>();
    v.body->mass = mass;
    // Bodies standing on their wheels should not doze off in tests that watch them.
    v.body->sleepThreshold = 0.f;
    auto* box = g->AddComponent<BoxCollider>();
    // With its centre at 0.2, the box spans 0.05 to 0.35 above the body's origin.
    box->size = {0.4f, 0.3f, 1.6f};
    box->center = {0.f, 0.2f, 0.f};
    int i = 0;
    for (Vector3 p : wheelPos) {
        GameObject* w = GameObject::Create("Wheel" + std::to_string(i++));
        w->transform()->SetParent(g->transform(), false);
        w->transform()->SetLocalPosition(p);
        auto* wc = w->AddComponent<WheelCollider>();
        wc->mass = wheelMass;
        wc->radius = 0.35f;
        wc->suspensionDistance = 0.25f;
        wc->suspensionSpring = {30000.f, 3000.f, 0.5f};
        wc->forwardFriction = {0.4f, 2.f, 0.5f, 1.f, 1.f};
        wc->sidewaysFriction = {2.f, 6.f, 2.f, 6.f, 1.f};
        // Wheels are kept in the order of wheelPos, so tests can pick one by index.
        v.wheels.push_back(wc);
    }
    return v;
}
