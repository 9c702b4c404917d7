/*
 * Polls the race, the chase meter and the bike once a frame and copies what they hold to the
 * screen. The panels are handled first and need no bike; speed and gear need its body. The last
 * values shown are remembered, so a label is written when its value changes.
 */
#include "game/race_ui/RaceHud.h"

#include <cmath>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeControl.h"
#include "game/race/GameManager.h"
#include "game/riders/ChaiseMeter.h"

using namespace engine;

int RaceHud::Kmh(float metresPerSecond) {
    // Rounds to the nearest whole number: 27.8 m/s is 100.08 and reads 100.
    return static_cast<int>(std::lround(std::fabs(metresPerSecond) * 3.6f));
}

// Returns string literals, so the caller can keep the pointer and compare it later without copying
// text. Gears above 9 read "9".
const char* RaceHud::GearName(int gear, bool neutral, bool backing) {
    static const char* const kNumbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    if (neutral) return "N";
    if (gear <= 0) return backing ? "R" : "N";
    return gear <= 9 ? kNumbers[gear - 1] : "9";
}

namespace {
void Show(const Handle<GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
}  // namespace

void RaceHud::Update() {
    const GameManager* race = GameManager::instance.get();
    const ::LevelsData* level = race ? race->Record() : nullptr;
    Show(CarsCounter, level && !level->RaacingCars.empty());
    const ChaiseMeter* meter = ChaiseMeter::Instance.get();
    Show(ChaseLabels, meter && meter->Initiated);
    const BikeControl* bike = BikeControl::instance.get();
    const Rigidbody* body = bike ? bike->myRigidbody.get() : nullptr;
    if (!body) return;
    // Texts change only when what they show does: short numbers, no allocation a frame.
    int kmh = Kmh(body->velocity.magnitude());
    if (SpeedText && kmh != shownKmh_) {
        shownKmh_ = kmh;
        SpeedText->text = std::to_string(kmh);
    }
    // Speed along the bike's nose. The half metre per second of margin keeps a standing bike's
    // small jitter from flickering between "N" and "R".
    bool backing = Vector3::Dot(body->velocity, bike->transform()->forward()) < -0.5f;
    const char* gear = GearName(bike->currentGear, bike->NeutralGear, backing);
    if (GearText && gear != shownGear_) {
        shownGear_ = gear;
        GearText->text = gear;
    }
}

REGISTER_TYPE(RaceHud) {
    t.Base<Behaviour>();
    FIELDS(SpeedText, GearText, CarsCounter, ChaseLabels);
}
