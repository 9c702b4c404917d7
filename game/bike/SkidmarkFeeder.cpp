#include "game/bike/SkidmarkFeeder.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Debug.h"

using namespace engine;

void SkidmarkFeeder::Awake() {
    BindBike();
    wheel_col = GetComponent<WheelCollider>();
}

// The shared strip is looked for once the scene is up, not while it is still being built.
void SkidmarkFeeder::Start() {
    if (!skidmarks) skidmarks = FindObjectOfType<SkidMarks>();
    if (!skidmarks) Debug::Log("No skidmarks object found. Skidmarks will not be drawn");
}

void SkidmarkFeeder::FixedUpdate() {
    if (!skidmarks || !wheel_col) return;
    WheelHit hit;
    const bool onGround = wheel_col->GetGroundHit(hit);
    lastSkidmark = Feed(onGround ? &hit : nullptr, BodyVelocity(), Time::fixedDeltaTime);
}

int SkidmarkFeeder::Feed(const WheelHit* hit, Vector3 bodyVelocity, float dt) {
    const float slip = hit ? Mathf::Abs(hit->sidewaysSlip) : 0.f;
    if (slip <= startSlipValue || !skidmarks) return -1;
    // Laid a little ahead, where the wheel will be when the strip is drawn.
    Vector3 at = hit->point + bodyVelocity * 2.f * dt;
    return skidmarks->AddSkidMark(at, hit->normal, slip * 0.5f, lastSkidmark);
}

Vector3 SkidmarkFeeder::BodyVelocity() const {
    if (GameObject* caller = skidCaller.get())
        if (Rigidbody* rb = caller->GetComponent<Rigidbody>()) return rb->velocity;
    return Vector3::zero();
}

REGISTER_TYPE(SkidmarkFeeder) {
    t.Base<Behaviour>();
    FIELDS(skidCaller, startSlipValue, skidmarks, lastSkidmark, wheel_col);
}
