// One record of what a driver asks of a kit bike at this moment, whoever the driver is: the
// window's keys and gamepad, the on-screen touch controls, the autopilot or a scenario's `input`
// lines. Registered, so its field names are the driving vocabulary of scripts too. One applier
// turns a record into the bike's driving handlers, the same way for every driver.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/TypeDecl.h"
#include "sdk/bikekit/DrivingHandlers.h"

namespace sdk {

class BikeCamera;

struct DriveInput {
    REFLECT_RECORD(DriveInput)
    float accelFwd = 0;     // forward pedal, 0..1
    float accelBack = 0;    // back pedal, 0..1
    float steerAmount = 0;  // -1 (left) .. 1 (right)
    bool brake = false;     // hand brake
    bool shift = false;     // boost: doubles the forward speed limit while held
    bool operator==(const DriveInput&) const = default;
};

// Applies records to one bike. Pedals, steering and the hand brake are written every time; the
// boost acts on press and release only (a release resets the speed limit), and while it is held
// it drives as a full forward pedal.
class DriveApplier {
  public:
    // `specs` is the bike figures asset the boost's release reads the top speed from (may be null).
    void Apply(KitBike& bike, const DriveInput& in, const engine::Asset* specs = nullptr);
    bool boosting() const { return handlers_.boosting(); }
    // The handlers behind it, for the boost button pressed on its own.
    DrivingHandlers& handlers() { return handlers_; }
    const DrivingHandlers& handlers() const { return handlers_; }

  private:
    DrivingHandlers handlers_;
};

// The player's bike driven from outside the scene (the window's keys when the scene has no
// on-screen controls, a scenario's `input`): through the live kit camera when there is one, else
// straight on the player's bike. Empty on success, else why not.
std::string DrivePlayerBike(const DriveInput& in);

// A scenario's `input NAME VALUE`: one field of the player's held record (NAME is a field of
// DriveInput; a bool takes any non-zero VALUE as held), then the whole record applied.
// Empty on success, else why not (an unknown NAME lists the fields).
std::string SetDrivingInput(std::string_view name, float value);
// The field names, space-separated, for messages and help texts.
std::string DriveInputNames();

}  // namespace sdk
