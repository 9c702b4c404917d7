/*
 * Feeds the player's input to the shared mechanics and decides what contacts, a crash and a revive
 * do to the bike. A physics step runs BeginStep, fills accel, steer, brake and shift, then calls
 * StepMechanics; Update handles the gear keys and the visuals. The crash flag and the global stop
 * flag halt both loops. Hurdle hits go to BikeHealth, which calls Crash once its bar is empty, and
 * Revive undoes that state and refills the bar.
 */
#include "game/bike/BikeControl.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"
#include "engine/store/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/bike/BikeHealth.h"
#include "game/bike/BikeStateFields.h"
#include "game/bike/GroundRaycasters.h"
#include "game/bike/ReviveDialog.h"
#include "game/bike/SpeedEffect.h"
#include "game/bike/TempScriptForBoostersETCmgrs.h"
#include "game/state/BikeSpecificationAsset.h"
#include "game/state/BikeUpdateStop.h"
#include "game/state/GameConstants.h"

using namespace engine;

// Damage falls as levels rise: level 5 and below gives 100, level 6 gives 50, level 11 gives 35,
// level 16 gives 25, and 21 onwards gives 20.
int BikeControl::EnemyDamageForLevel(int levelNumber) {
    if (levelNumber < 6) return 100;
    if (levelNumber <= 10) return 50;
    if (levelNumber <= 15) return 35;
    if (levelNumber <= 20) return 25;
    return 20;
}

// ---- creation -----------------------------------------------------------------------------------

void BikeControl::Awake() {
    // The first bike awake keeps the slot while it lives; OnDestroy clears it only when the bike
    // going away is the one held.
    if (!instance) instance = this;

    BikeEffectsData = GetComponent<TempScriptForBoostersETCmgrs>();
    // With a jet id of 0 or less, or an id JetAt finds no jet for, the flame already set on the
    // speed effect stays.
    if (GameConstants::currentJetId > 0 && speedEffect && BikeEffectsData) {
        // The boost flame on screen is the selected jet's own.
        if (Jet* jet = BikeEffectsData->BD.JetAt(GameConstants::currentJetId))
            speedEffect->JetEffects = jet->NitrosEffect;
    }

    GameConstants::IsBikeLoaded = true;
    // The keyboard drives the bike only inside the desktop editor; players use the on-screen
    // controls (the desktop front end maps its keys onto those).
    controlMode = Application::isEditor() ? ControlMode::simple : ControlMode::touch;

    CreateMechanics(*this);
}

void BikeControl::OnEnable() {
    if (SoundsObj) SoundsObj->SetActive(true);
}

void BikeControl::Start() {
    powerShift = maxPowerShiftValue;
}

void BikeControl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// ---- operations ---------------------------------------------------------------------------------

void BikeControl::Booster(bool value) {
    if (speedEffect) speedEffect->SetSpeedEffect(value);
}

// The flag stops Update and FixedUpdate at their first line, so the bike takes no input until
// Revive clears it.
void BikeControl::Crash() {
    crash = true;
    ReviveDialog::OfferAfterCrash();
}

void BikeControl::Revive() {
    // The raycasters hold the saved spot to return to. Without them nothing changes and the bike
    // stays crashed.
    GroundRaycasters* rays = GetComponent<GroundRaycasters>();
    if (!rays) return;
    if (myRigidbody) {
        // Speed and spin left from the crash would carry the bike away from the restored spot, and
        // a kinematic body would not answer to forces.
        myRigidbody->velocity = Vector3::zero();
        myRigidbody->angularVelocity = Vector3::zero();
        myRigidbody->isKinematic = false;
    }
    StopBikeInstant();
    // Back on the last safe ground, standing as it stood there: a bike that crashed has lost its
    // roll hold and may lie on its side, and a player who watched the video must ride on.
    transform()->SetPositionAndRotation(rays->lastSavedPositions, rays->lastSavedRotation);

    crash = false;
    shifting = false;
    Wheelie = 0.f;
    motorRPM = wantedRPM = 0.f;
    // Standing again: the next forward throttle takes it into first at once.
    currentGear = 0;
    shiftDelay = 0.f;
    for (WheelComponent& w : wheels)
        if (w.collider) w.collider->brakeTorque = 0.f;
    // This also lifts the bar's disable flag; without it no later hit could be counted or lead to
    // another crash.
    if (BikeHealth* health = BikeHealth::Instance()) health->RestoreHealth();
    rays->Resume();
}

// Returns -1 when the asset is null or of another type, or when its table has no entry for the
// current vehicle.
float BikeControl::KitSelectedForwardSpeedLimit(const Asset* specs) const {
    if (auto* table = dynamic_cast<const BikeSpecificationAsset*>(specs))
        if (const Specs* s = table->Find(GameConstants::currentVehicle))
            return static_cast<float>(s->forwardSpeedLimit);
    return -1.f;
}

void BikeControl::KitJump() {
    if (instance) instance->Jump();
}

// A copy taken at the moment of the call. The frozen value comes from the global stop flag, so it
// is shared by all bikes.
sdk::KitBikeState BikeControl::KitState() const {
    sdk::KitBikeState s;
    s.crash = crash;
    s.speed = speed;
    s.steer = steer;
    s.grounded = grounded;
    s.currentGear = currentGear;
    s.Backward = Backward;
    s.frozen = BikeUpdateStop::isStopBikeUpdate;
    return s;
}

// Empty entries are dropped, so an index in the result can differ from the one in
// cameraSwitchView: {A, null, B} gives B index 1, not 2.
std::vector<Transform*> BikeControl::KitCameraViews() const {
    std::vector<Transform*> out;
    for (const auto& v : bikeSetting.cameraSwitchView)
        if (v) out.push_back(v.get());
    return out;
}

// ---- per frame ----------------------------------------------------------------------------------

void BikeControl::Update() {
    // A completed level is not tested here, unlike in FixedUpdate, so the visuals keep running
    // after the finish while the mechanics stand still.
    if (BikeUpdateStop::isStopBikeUpdate || crash) return;
    if (activeControl && !bikeSetting.automaticGear) {
        // Looked up by name: the key table may not carry the page keys on every build.
        static const std::optional<KeyCode> up = KeyCodeFromName("PageUp");
        static const std::optional<KeyCode> down = KeyCodeFromName("PageDown");
        // Key presses are read per frame because GetKeyDown is true for a single frame, which a
        // physics step could miss.
        if (up && Input::GetKeyDown(*up)) ShiftUp();
        if (down && Input::GetKeyDown(*down)) ShiftDown();
    }
    FrameVisuals(Time::deltaTime);
}

// ---- per physics step ---------------------------------------------------------------------------

void BikeControl::FixedUpdate() {
    if (BikeUpdateStop::isStopBikeUpdate || GameConstants::islevelCompleted || crash) return;
    if (!myRigidbody) return;
    BeginStep();
    // Input comes before StepMechanics so that the step works with the current throttle and
    // steering, not those of the step before.
    ReadInput();
    StepMechanics(Time::fixedDeltaTime);
}

// Inactive control clears all four inputs. The touch branch leaves brake and shift alone, since
// the kit setters write those directly.
void BikeControl::ReadInput() {
    if (!activeControl) {
        accel = 0.f;
        steer = 0.f;
        shift = false;
        brake = false;
        return;
    }
    if (controlMode == ControlMode::touch) {
        // Forward wins when both pedals are held: accelFwd 1 with accelBack -1 gives 1. The back
        // value counts only while accelFwd is exactly 0.
        accel = accelFwd != 0.f ? accelFwd : accelBack;
        // Steering moves by at most 0.1 a step, so going from 0 to 1 takes about ten steps; the
        // keyboard's 0.6 below needs two.
        steer = Mathf::MoveTowards(steer, steerAmount, 0.1f);
        return;
    }
    accel = 0.f;
    shift = false;
    brake = false;
    steer = Mathf::MoveTowards(steer, Input::GetAxis("Horizontal"), 0.6f);
    accel = Input::GetAxis("Vertical");
    brake = Input::GetButton("Jump");
    shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    if (speedEffect) speedEffect->SetSpeedEffect(shift);
}

// ---- contacts -----------------------------------------------------------------------------------

void BikeControl::OnCollisionEnter(const Collision& c) {
    GameObject* other = c.gameObject;
    if (!other) return;
    // An enemy contact does not return early: the low crash sound and the hurdle test below still
    // run for it.
    if (other->CompareTag("Enemy")) {
        int d = EnemyDamageForLevel(Prefs::GetInt(PrefKeys::levelNumber));
        other->SendMessage("ApplyDamage", Json(d));
        if (SoundManager* sm = SoundManager::instance.get())
            if (sm->SFX_spounds && !sm->SFX_spounds->crashSounds.empty()) {
                const auto& clips = sm->SFX_spounds->crashSounds;
                sm->PlaySoundSFX(
                    clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))]);
            }
    }
    if (bikeSounds.lowCrash) bikeSounds.lowCrash->Play();
    // A substring match, unlike the exact enemy tag, so any tag containing "Hurdle" costs one unit
    // of health. BikeHealth itself ignores hits that come too close together.
    if (other->tag.find("Hurdle") != std::string::npos)
        if (BikeHealth* health = BikeHealth::Instance()) health->ConsumeHealth(1.f);
}

// ---- registration -------------------------------------------------------------------------------

REGISTER_TYPE(BikeControl) {
    t.Base<Behaviour>();
    t.Field("SoundsObj", &BikeControl::SoundsObj);
    t.Field("endCam", &BikeControl::endCam);
    t.Static("instance", &BikeControl::instance);
    t.Field("controlMode", &BikeControl::controlMode);
    t.Field("activeControl", &BikeControl::activeControl);
    RegisterBikeStateFields(t);
    t.Field("accelFwd", &BikeControl::accelFwd);
    t.Field("accelBack", &BikeControl::accelBack);
    t.Field("steerAmount", &BikeControl::steerAmount);
    t.Field("speedEffect", &BikeControl::speedEffect);
    t.Op("Jump", &BikeControl::Jump);
    t.Op("ShiftUp", &BikeControl::ShiftUp);
    t.Op("ShiftDown", &BikeControl::ShiftDown);
    t.Op("Booster", &BikeControl::Booster);
    t.Op("StopBikeInstant", &BikeControl::StopBikeInstant);
    t.Op("Crash", &BikeControl::Crash);
    t.Op("Revive", &BikeControl::Revive);
    t.Op("JumpUpdate", &BikeControl::JumpUpdate);
}
