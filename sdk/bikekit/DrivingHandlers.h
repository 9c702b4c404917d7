// What the on-screen driving controls do to a bike: the pedals, the steering, the hand brake, the
// boost button (which doubles the forward speed limit while held and drives as a full forward
// pedal), the booster and the jump. The kit's camera carries one of these; the scenario runner and
// the autopilot reach a bike through the same handlers.
#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "sdk/bikekit/KitBike.h"

namespace sdk {

class DrivingHandlers {
  public:
    // Forward pedal: its value (0..1) goes to the forward throttle.
    static void AccelForward(KitBike& bike, float amount);
    // Back pedal: brakes and, once stopped, reverses. A pedal has no negative press, so whatever
    // sign the caller gives, the bike sees a back throttle of -|amount|.
    static void AccelBack(KitBike& bike, float amount);
    static void Steer(KitBike& bike, float amount);
    static void HandBrake(KitBike& bike, bool held);
    static void Booster(KitBike& bike, bool on);
    static void Jump(KitBike& bike);

    // The boost button. Pressing doubles the forward speed limit once (a second press while
    // held changes nothing) and acts as the forward pedal at 1; releasing sets the limit to the
    // selected bike's own top speed from `specs`, or back to what it was before the press when
    // `specs` has no figure for the bike, and lifts the forward pedal.
    void Boost(KitBike& bike, bool pressed, const engine::Asset* specs);
    bool boosting() const { return boosting_; }

  private:
    bool boosting_ = false;
    float limitBeforeBoost_ = 0.f;
};

}  // namespace sdk
