/*
 * Turns the control values the kit writes into motion and reports them back through KitState. The
 * fields are public, so a test can set or read them directly; FixedUpdate moves the bike only
 * while `drive` is set.
 */
#include "FakeBike.h"

#include "engine/core/Reflection.h"

using namespace engine;

float FakeBike::KitSelectedForwardSpeedLimit(const Asset* specs) const {
    auto* table = dynamic_cast<const FakeSpecs*>(specs);
    // A null asset or one of another type fails the cast; that and an index past the table both
    // give -1.
    if (!table || FakeSpecs::selected >= static_cast<int>(table->topSpeeds.size())) return -1.f;
    return table->topSpeeds[static_cast<size_t>(FakeSpecs::selected)];
}

sdk::KitBikeState FakeBike::KitState() const {
    sdk::KitBikeState s;
    s.crash = crash;
    s.speed = speed * 2.7f;
    s.steer = steerAmount;
    return s;
}

std::vector<Transform*> FakeBike::KitCameraViews() const {
    std::vector<Transform*> out;
    for (auto& v : views) out.push_back(v.get());
    return out;
}

void FakeBike::FixedUpdate() {
    if (!drive) return;
    float dt = Time::fixedDeltaTime;
    // Backward input counts only when forward is exactly 0; the clamp at 0 means braking never
    // becomes reversing.
    float throttle = accelFwd != 0.f ? accelFwd : accelBack;
    speed = Mathf::Clamp(speed + throttle * 8.f * dt, 0.f, 20.f);
    // Up to 60 degrees a second at full lock.
    transform()->Rotate(Vector3(0.f, steerAmount * 60.f * dt, 0.f));
    transform()->SetPosition(transform()->position() + transform()->forward() * speed * dt);
}

REGISTER_TYPE(FakeSpecs) {
    t.Base<Asset>();
    t.Field("topSpeeds", &FakeSpecs::topSpeeds);
}
REGISTER_TYPE(FakeBike) {
    t.Base<Behaviour>();
}

void PlayerBikeTest::SetUp() {
    world.CreateScene("Test", 0);
    GameObject* go = GameObject::Create("Bike");
    go->tag = "Player";
    bike = go->AddComponent<FakeBike>();
}
