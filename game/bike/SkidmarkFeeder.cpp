#include "game/bike/SkidmarkFeeder.h"

#include "engine/core/Reflection.h"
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
}

// A strip that comes with a scene loaded after the bike's (the play scene joins the level's
// after the rival is made) is picked up on a later look, once a second; a bike that has found
// none after the first look says so, once.
bool SkidmarkFeeder::HasStrip() {
    if (skidmarks) return true;
    if (--lookAgainIn_ > 0) return false;
    lookAgainIn_ = kLookAgainSteps;
    skidmarks = FindObjectOfType<SkidMarks>();
    if (!skidmarks && !reportedMissing_) {
        reportedMissing_ = true;
        Debug::Log("No skidmarks object found. Skidmarks will not be drawn");
    }
    return static_cast<bool>(skidmarks);
}

void SkidmarkFeeder::FixedUpdate() {
    if (!wheel_col || !HasStrip()) return;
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
