#include "game/riders/BikeControlAI.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"
#include "game/bike/BikeStateFields.h"
#include "game/bike/ReviveDialog.h"
#include "game/riders/PathRecorder.h"
#include "game/state/BikeUpdateStop.h"

using namespace engine;

// ---- creation -----------------------------------------------------------------------------------

void BikeControlAI::Awake() {
    controlMode = Application::isEditor() ? ControlMode::simple : ControlMode::touch;
    if (!instance) instance = this;
    skidmarksType = "WheelSkidmarksAI";
    CreateMechanics(*this);
}

void BikeControlAI::Start() {
    powerShift = maxPowerShiftValue;
}

void BikeControlAI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// ---- operations ---------------------------------------------------------------------------------

void BikeControlAI::PlayPath() {
    const PathRecorder* recorder = PathRecorder::instance.get();
    const Mechanics* step = recorder ? recorder->Current() : nullptr;
    if (!step) return;
    brake = false;
    accelFwd = step->accel;
    steerAmount = step->steer;
}

void BikeControlAI::Jump() {
    Debug::Log("Jump Force " + std::to_string(bikeSetting.JumpForce) + " " +
               std::to_string(accelFwd));
    BikeMechanics::Jump();
}

void BikeControlAI::Crash() {
    crash = true;
    ReviveDialog::OfferAfterCrash();
}

void BikeControlAI::Revive() {
    if (myRigidbody) {
        myRigidbody->velocity = Vector3::zero();
        myRigidbody->angularVelocity = Vector3::zero();
    }
    StopBikeInstant();
    crash = false;
    Wheelie = 0.f;
}

Mechanics BikeControlAI::Sample() const {
    return Mechanics::Of(*this, *transform());
}

bool BikeControlAI::PlayerRides() {
    const BikeControl* player = BikeControl::instance.get();
    return player && player->enabled() && player->gameObject()->activeInHierarchy();
}

// ---- per frame ----------------------------------------------------------------------------------

void BikeControlAI::Update() {
    if (!PlayerRides()) return;
    if (BikeUpdateStop::isStopBikeUpdate || crash) return;
    FrameVisuals(Time::deltaTime);
}

// ---- per physics step ---------------------------------------------------------------------------

// Unlike the player's, the rival's step goes on through the stop flag, a completed level and a
// crash: its ride is fixed, whatever happens to the player.
void BikeControlAI::FixedUpdate() {
    if (!PlayerRides() || !myRigidbody) return;
    if (Replaying()) {
        ReplayStep();
        return;
    }
    LiveStep();
}

// Recording, a used-up ride or no control: the body solved by the physics like the player's.
void BikeControlAI::LiveStep() {
    if (!crash) {
        BeginStep();
    } else {
        Rigidbody& rb = *myRigidbody;
        speed = rb.velocity.magnitude() * 2.7f;
        rb.constraints = RigidbodyConstraints::None;
        rb.centerOfMass = Vector3::Lerp(rb.centerOfMass, Vector3::zero(), 0.1f);
        COM_Current = rb.centerOfMass;
    }
    ReadInput();
    StepMechanics(Time::fixedDeltaTime);
}

bool BikeControlAI::Replaying() const {
    const PathRecorder* recorder = PathRecorder::instance.get();
    return activeControl && isAIBike && !isRecordPath && recorder && recorder->Current();
}

// With a ride used up the last inputs stay.
void BikeControlAI::ReadInput() {
    if (!activeControl) {
        accel = 0.f;
        steer = 0.f;
        shift = false;
        brake = false;
        return;
    }
    if (isRecordPath) RecordStep();
}

void BikeControlAI::RecordStep() {
    accel = 0.f;
    shift = false;
    brake = false;
    if (crash) {
        steer = 0.f;
        return;
    }
    steer = Mathf::MoveTowards(steer, Input::GetAxis("Horizontal"), 0.6f);
    accel = Input::GetAxis("Vertical");
    brake = Input::GetButton("Jump");
    shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    TuningKeys();
    if (PathRecorder* recorder = PathRecorder::instance.get())
        recorder->mechanics.push_back(Sample());
}

// Development keys for trying a ride's settings while recording it.
void BikeControlAI::TuningKeys() {
    BikeSetting& s = bikeSetting;
    if (Input::GetKeyDown(KeyCode::O))
        s.bikePower += 20.f;
    else if (Input::GetKeyDown(KeyCode::P))
        s.bikePower -= 20.f;
    if (Input::GetKeyDown(KeyCode::L))
        s.LimitForwardSpeed += 10.f;
    else if (Input::GetKeyDown(KeyCode::K))
        s.LimitForwardSpeed -= 10.f;
    if (Input::GetKeyDown(KeyCode::I)) s.stiffness += 0.1f;
    if (Input::GetKeyDown(KeyCode::Alpha0)) {
        s.LimitForwardSpeed = 110.f;
        s.bikePower = 120.f;
        s.stiffness = 1.3f;
    }
}

// The body rides the recording rather than being solved: kinematic, it moves during this step
// from the cursor's sample onto the next one, pushing what is in its way and meeting triggers.
// The sample's inputs drive the mechanics, the wheels rolling with the recorded motion. On the
// last sample the body goes back to the physics, moving on as it came.
void BikeControlAI::ReplayStep() {
    PathRecorder& recorder = *PathRecorder::instance;
    const std::vector<Mechanics>& ride = recorder.mechanics;
    const size_t at = static_cast<size_t>(recorder.index);
    const Mechanics& step = ride[at];
    const Mechanics* next = at + 1 < ride.size() ? &ride[at + 1] : nullptr;
    const float dt = Time::fixedDeltaTime;
    PlayPath();
    accel = step.accel;
    steer = Mathf::MoveTowards(steer, step.steer, 0.6f);
    bikeSetting.stiffness = step.bikeStiffnessRecorded;
    bikeSetting.LimitForwardSpeed = step.LimitForwardSpeedRecorded;
    const Vector3 velocity =
        at > 0 && dt > 0.f ? (step.position - ride[at - 1].position) / dt : Vector3::zero();
    ++recorder.index;

    Rigidbody& rb = *myRigidbody;
    if (!rb.isKinematic) {
        rb.isKinematic = true;
        rb.SetPosition(step.position);
        rb.SetRotation(step.rotation);
    }
    if (next) {
        rb.MovePosition(next->position);
        rb.MoveRotation(next->rotation);
        StepPlaced(dt, velocity);
        return;
    }
    rb.isKinematic = false;
    rb.velocity = velocity;
    BeginStep();
    StepMechanics(dt);
}

// ---- contacts -----------------------------------------------------------------------------------

// A rival's bump thumps like the player's. Hurdles cost it nothing: the one health bar in a race
// is the player's, and the player must not lose health (or the race) for the rival's bumps.
void BikeControlAI::OnCollisionEnter(const Collision& c) {
    GameObject* other = c.gameObject;
    if (!other) return;
    if (bikeSounds.lowCrash) bikeSounds.lowCrash->Play();
    if (other->tag.find("Hurdle") != std::string::npos) Debug::Log("Hurdle COllided");
}

// ---- registration -------------------------------------------------------------------------------

REGISTER_TYPE(BikeControlAI) {
    t.Base<Behaviour>();
    t.Field("isAIBike", &BikeControlAI::isAIBike);
    t.Field("isRecordPath", &BikeControlAI::isRecordPath);
    t.Static("instance", &BikeControlAI::instance);
    t.Field("controlMode", &BikeControlAI::controlMode);
    t.Field("activeControl", &BikeControlAI::activeControl);
    RegisterBikeStateFields(t);
    t.Field("accelFwd", &BikeControlAI::accelFwd);
    t.Field("accelBack", &BikeControlAI::accelBack);
    t.Field("steerAmount", &BikeControlAI::steerAmount);
    t.Op("Jump", &BikeControlAI::Jump);
    t.Op("ShiftUp", &BikeControlAI::ShiftUp);
    t.Op("ShiftDown", &BikeControlAI::ShiftDown);
    t.Op("StopBikeInstant", &BikeControlAI::StopBikeInstant);
    t.Op("Crash", &BikeControlAI::Crash);
    t.Op("Revive", &BikeControlAI::Revive);
    t.Op("JumpUpdate", &BikeControlAI::JumpUpdate);
    t.Op("PlayPath", &BikeControlAI::PlayPath);
}
