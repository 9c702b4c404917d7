/*
 * Holds a ride's samples and gives out the one under the cursor, and passes the on-screen buttons
 * on to the rival. Waking fills the list from the ride file, if there is one; starting empties it
 * again when the rival is set to record, so a new ride begins from nothing. The button methods
 * only store values on the rival.
 */
#include "game/riders/PathRecorder.h"

#include "engine/core/Reflection.h"
#include "game/riders/BikeControlAI.h"

using namespace engine;

namespace {

// The level enabler rebuilds the scene's level; recording keeps the one being ridden. It belongs
// to the scene flow above this layer, so it is reached by its registered name.
void DisableLevelEnabler() {
    const TypeInfo* type = TypeRegistry::Find("LevelEnable");
    if (!type) return;
    for (Component* c : World::Current().FindObjectsOfType(*type, true))
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(false);
}

}  // namespace

void PathRecorder::Awake() {
    // The first recorder to wake stays the shared one; later ones still load their own samples.
    if (!instance) instance = this;
    bikeScript = GetComponent<BikeControlAI>();
    if (bikeScript && bikeScript->isRecordPath) DisableLevelEnabler();
    // This copies the samples, so clearing or extending the list leaves the loaded asset as it
    // was.
    if (ride) mechanics = ride->ride.samples;
}

void PathRecorder::Start() {
    bool recording = bikeScript && bikeScript->isRecordPath;
    if (recording) mechanics.clear();
    if (cam) cam->SetActive(recording);
}

void PathRecorder::OnDestroy() {
    // Only the shared recorder clears the handle; another one going away must not unhook it.
    if (instance == this) instance = nullptr;
}

const Mechanics* PathRecorder::Current() const {
    // With 50 samples, cursors 0 to 49 give a sample and 50 gives null. The pointer leads into the
    // list, so it must not be kept across an append or a clear.
    if (index < 0 || static_cast<size_t>(index) >= mechanics.size()) return nullptr;
    return &mechanics[static_cast<size_t>(index)];
}

void PathRecorder::BikeAccelForward(float amount) {
    if (bikeScript) bikeScript->accelFwd = amount;
}
void PathRecorder::BikeAccelBack(float amount) {
    if (bikeScript) bikeScript->accelBack = amount;
}
void PathRecorder::BikeSteer(float amount) {
    if (bikeScript) bikeScript->steerAmount = amount;
}
void PathRecorder::BikeHandBrake(bool on) {
    if (bikeScript) bikeScript->brake = on;
}
void PathRecorder::BikeShift(bool on) {
    if (bikeScript) bikeScript->shift = on;
}
void PathRecorder::_Jump() {
    if (BikeControlAI::instance) BikeControlAI::instance->Jump();
}

REGISTER_TYPE(PathRecorder) {
    t.Base<Behaviour>();
    t.Static("instance", &PathRecorder::instance);
    t.Field("index", &PathRecorder::index);
    t.Field("bikeScript", &PathRecorder::bikeScript);
    t.Field("mechanics", &PathRecorder::mechanics);
    t.Field("cam", &PathRecorder::cam);
    t.Field("ride", &PathRecorder::ride);
    t.Op("BikeAccelForward", &PathRecorder::BikeAccelForward);
    t.Op("BikeAccelBack", &PathRecorder::BikeAccelBack);
    t.Op("BikeSteer", &PathRecorder::BikeSteer);
    t.Op("BikeHandBrake", &PathRecorder::BikeHandBrake);
    t.Op("BikeShift", &PathRecorder::BikeShift);
    t.Op("_Jump", &PathRecorder::_Jump);
}
