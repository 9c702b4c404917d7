// The race screen's read-outs beside the race manager's own: the bike's speed in km/h (its body's
// speed x 3.6, what the player reads on a dial, not the mechanics' internal figure) and its gear
// ("R" backing up, "N" in neutral or standing in the automatic's first, else the gear's number),
// the destroyed-cars counter shown only when the level has racing cars (a chase has none: its
// meter shows the race instead), and the chase meter's labels only while the meter runs.
// It only reads the race; nothing here feeds back into it.
#pragma once

#include "engine/core/World.h"
#include "engine/ui/Text.h"

class RaceHud : public engine::Behaviour {
    REFLECT_TYPE(RaceHud)
  public:
    engine::Handle<engine::Text> SpeedText, GearText;
    // The counter with its icon and label, hidden in a chase.
    engine::Handle<engine::GameObject> CarsCounter;
    // Who is who on the chase meter's bars, shown once the meter has started.
    engine::Handle<engine::GameObject> ChaseLabels;

    // What the read-outs show for a body speed (m/s) and a gearbox state.
    static int Kmh(float metresPerSecond);
    // `backing`: the bike is moving backwards (the automatic's first gear is also its reverse).
    static const char* GearName(int gear, bool neutral, bool backing);

    void Update() override;

  private:
    int shownKmh_ = -1;
    const char* shownGear_ = nullptr;
};
