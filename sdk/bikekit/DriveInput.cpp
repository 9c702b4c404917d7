#include "sdk/bikekit/DriveInput.h"

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "sdk/bikekit/BikeCamera.h"

using namespace engine;

namespace sdk {

namespace {

// What the player's bike was last asked from outside the scene, in this world.
struct PlayerDrive final : WorldService {
    explicit PlayerDrive(World&) {}
    DriveInput held;
    // For scenes without a kit camera (the camera carries its own).
    DriveApplier applier;
};

}  // namespace

void DriveApplier::Apply(KitBike& bike, const DriveInput& in, const Asset* specs) {
    // The boost first: its release lifts the forward pedal, which a pedal still held puts back.
    if (in.shift != handlers_.boosting()) handlers_.Boost(bike, in.shift, specs);
    DrivingHandlers::AccelForward(bike, in.shift ? 1.f : in.accelFwd);
    DrivingHandlers::AccelBack(bike, in.accelBack);
    DrivingHandlers::Steer(bike, in.steerAmount);
    DrivingHandlers::HandBrake(bike, in.brake);
}

std::string DrivePlayerBike(const DriveInput& in) {
    World& w = World::Current();
    PlayerDrive& drive = w.Service<PlayerDrive>();
    drive.held = in;
    if (BikeCamera* cam = BikeCamera::instance.get()) {
        if (!cam->Bike()) return "no player's bike in the scene";
        cam->Drive(in);
        return {};
    }
    KitBike* bike = FindPlayerBike();
    if (!bike) return "no player's bike in the scene";
    drive.applier.Apply(*bike, in);
    return {};
}

std::string SetDrivingInput(std::string_view name, float value) {
    const FieldInfo* f = TypeOf<DriveInput>().FindField(name);
    if (!f)
        return "unknown driving input \"" + std::string(name) + "\" (" + DriveInputNames() + ")";
    DriveInput in = World::Current().Service<PlayerDrive>().held;
    Json v = f->type->kind == ValueType::Kind::Bool ? Json(value != 0.f) : Json(value);
    std::string error = WriteField(&in, *f, v, nullptr);
    if (!error.empty()) return std::string(name) + ": " + error;
    return DrivePlayerBike(in);
}

std::string DriveInputNames() {
    std::string out;
    for (const FieldInfo* f : TypeOf<DriveInput>().AllFields())
        out += (out.empty() ? "" : " ") + f->name;
    return out;
}

REGISTER_TYPE(DriveInput) {
    FIELDS(accelFwd, accelBack, steerAmount, brake, shift);
}

}  // namespace sdk
