// The bike kit's follow camera, which also carries the handlers of the on-screen driving controls.
// It chases its target from behind and above, or sits in one of the views the bike offers; the
// scene's touch controls, the level loaders and the scenario runner drive the bike through it.
#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/World.h"
#include "sdk/bikekit/DriveInput.h"
#include "sdk/bikekit/DrivingHandlers.h"
#include "sdk/bikekit/KitBike.h"
#include "sdk/bikekit/KitBikeCache.h"

namespace sdk {

class BikeCamera : public engine::Behaviour {
    REFLECT_TYPE(BikeCamera)
  public:
    // The live camera: the first one enabled, until it goes.
    static inline engine::Handle<BikeCamera> instance;

    engine::Handle<engine::Transform> target;
    // The rider root: the chase view looks at it when set.
    engine::Handle<engine::Transform> rider;
    // The bikes' figures (a BikeSpecificationAsset), read on boost release for the selected bike's
    // top speed.
    std::shared_ptr<engine::Asset> bikeDataAsset;
    // Behind and above the target, looking `lookAhead` metres past it (at the rider, or
    // `lookHeight` above the target), so the bike sits low in the frame with the road ahead.
    float distance = 6.f;
    float height = 2.8f;
    float lookHeight = 1.f;
    float lookAhead = 10.f;
    // How quickly the chase view closes on where it should be (per second).
    float followSpeed = 6.f;
    // Speed shown in the chase view: the camera's field of view widens by `speedFov` degrees
    // from standing to `fullSpeed` (m/s), it drops back `accelLag` metres for each m/s² of
    // acceleration (braking brings it closer), at most `maxLag` metres, and it leans with the bike
    // by `lean` of the bike's own lean. Zeros turn each off.
    float speedFov = 14.f;
    float fullSpeed = 42.f;
    float accelLag = 0.12f;
    float maxLag = 1.2f;
    float lean = 0.3f;
    // 0: the chase view; n: the bike's n-th camera view.
    int currentView = 0;

    // ---- on-screen driving handlers
    void BikeAccelForward(float amount);
    void BikeAccelBack(float amount);
    void BikeSteer(float amount);
    void BikeHandBrake(bool held);
    void BikeShift(bool pressed);
    void BikeBooster(bool on);
    void _Jump();
    // Every driving control at once, as one record (see DriveInput).
    void Drive(const DriveInput& in);

    // ---- camera
    // Turns the camera onto its target at once, with no easing.
    void SnapToTarget();
    // Next view: the chase view, then each view the bike offers, then round again.
    void SwitchView();

    // The bike the handlers drive: the target's, else the object tagged "Player".
    KitBike* Bike() const;
    const DrivingHandlers& handlers() const { return applier_.handlers(); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    bool Desired(engine::Vector3& pos, engine::Quaternion& rot) const;
    // The target's heading on the ground plane, so a wheelie or a jump does not swing the view.
    engine::Vector3 Heading() const;
    engine::Vector3 LookPoint() const;
    // The speed feel for this frame: the field of view, the lag behind and the lean (degrees).
    void FeelSpeed(float dt);
    // The camera's up, turned `leanDeg` about the view direction `dir`.
    static engine::Vector3 LeanedUp(engine::Vector3 dir, float leanDeg);
    DriveApplier applier_;
    // Where the chase view was relative to its target after the last frame.
    engine::Vector3 offset_;
    engine::Handle<engine::Transform> offsetFor_;
    // Speed feel: the target's last position, smoothed speed and acceleration, the camera's own
    // field of view before widening, and the lag and lean now applied.
    engine::Vector3 lastTargetPos_;
    bool tracking_ = false;
    float speed_ = 0, accel_ = 0, baseFov_ = -1, lag_ = 0, lean_ = 0;
    // The target's bike, found once while the target stays the same.
    mutable KitBikeCache bike_;
    mutable engine::Handle<engine::Transform> bikeFor_;
};

// The bike a driver without a camera rides: the object tagged "Player" carrying a KitBike.
KitBike* FindPlayerBike();

}  // namespace sdk
