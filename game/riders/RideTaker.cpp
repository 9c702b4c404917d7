#include "game/riders/RideTaker.h"

#include <vector>

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "game/bike/BikeControl.h"
#include "game/riders/BikeControlAI.h"
#include "game/state/BikeUpdateStop.h"
#include "game/state/GameConstants.h"

using namespace engine;

namespace {

// Each point of the chain `side` metres to the right of the way it leads.
void ShiftRoute(float side) {
    GameObject* route = GameObject::Find("Waypoints");
    if (!route || side == 0.f) return;
    Transform* chain = route->transform();
    const int n = chain->childCount();
    if (n < 2) return;
    std::vector<Vector3> points;
    points.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) points.push_back(chain->GetChild(i)->position());
    for (int i = 0; i < n; ++i) {
        Vector3 along = i + 1 < n ? points[i + 1] - points[i] : points[i] - points[i - 1];
        Vector3 right = Vector3(along.z, 0.f, -along.x).normalized();
        chain->GetChild(i)->SetPosition(points[i] + right * side);
    }
}

}  // namespace

bool RideTaker::Begin(float side) {
    BikeControl* bike = BikeControl::instance.get();
    if (!bike) return false;
    taken = Ride{};
    taken.stepLength = Time::fixedDeltaTime;
    finished = false;
    won = false;
    if (BikeControlAI* rival = BikeControlAI::instance.get()) {
        Transform* start = rival->transform();
        bike->transform()->SetPositionAndRotation(start->position(), start->rotation());
        rival->gameObject()->SetActive(false);
    }
    ShiftRoute(side);
    // Made after the bike's controller, it steps after it: the step's inputs are read by then.
    if (!bike->GetComponent<RideTaker>()) bike->gameObject()->AddComponent<RideTaker>();
    return true;
}

bool RideTaker::Decided() {
    if (finished) return true;
    if (!GameConstants::islevelCompleted && !GameConstants::isLevelFailed) return false;
    finished = true;
    won = GameConstants::islevelCompleted;
    return true;
}

void RideTaker::Update() {
    Decided();
}

void RideTaker::FixedUpdate() {
    if (Decided()) return;
    const BikeControl* bike = GetComponent<BikeControl>();
    // Only steps the bike rode: held before "Go", stopped or crashed, it did not step.
    if (!bike || !bike->enabled() || BikeUpdateStop::isStopBikeUpdate || bike->crash) return;
    // Whoever rides it on the keyboard learns that the ride counts from now.
    if (taken.samples.empty()) Debug::Log("Recording the ride from \"Go\"");
    taken.samples.push_back(Mechanics::Of(*bike, *transform()));
}

REGISTER_TYPE(RideTaker) {
    t.Base<Behaviour>();
    t.Static("finished", &RideTaker::finished);
    t.Static("won", &RideTaker::won);
    t.StaticOp("Begin", &RideTaker::Begin);
}
