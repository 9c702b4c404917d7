// What the skid-mark feeders of both bikes share: on a wheel collider's object, each physics step
// it reads the wheel's ground hit and, while the tyre slides sideways beyond `startSlipValue`,
// lays a mark on the scene's shared SkidMarks strip, continuing the strip it laid last. A step
// without enough slip (or without a hit) breaks the strip. The bike switches the feeder on while
// the wheel is on the ground and off in the air; switched off it keeps its last index, so the
// first sliding step after landing joins the strip left at take-off. WheelSkidmarks (the
// player's) and WheelSkidmarksAI (the rival's) differ only in the bike they bind to.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/SkidMarks.h"

class SkidmarkFeeder : public engine::Behaviour {
    REFLECT_TYPE(SkidmarkFeeder)
  public:
    // The bike's object, whose body velocity pushes the marks ahead of the contact point.
    engine::Handle<engine::GameObject> skidCaller;
    float startSlipValue = 0.4f;
    engine::Handle<engine::SkidMarks> skidmarks;
    // The last segment laid, -1 while the strip is broken.
    int lastSkidmark = -1;
    engine::Handle<engine::WheelCollider> wheel_col;

    // One step's mark from a ground hit (null for none): returns the new last index.
    int Feed(const engine::WheelHit* hit, engine::Vector3 bodyVelocity, float dt);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

  protected:
    // Binds `bike` among the parents and sets `skidCaller` from it.
    virtual void BindBike() = 0;

  private:
    static constexpr int kLookAgainSteps = 50;
    bool HasStrip();
    engine::Vector3 BodyVelocity() const;
    int lookAgainIn_ = kLookAgainSteps;
    bool reportedMissing_ = false;
};
