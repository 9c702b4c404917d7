#include "tests/apps/tools/levelgen/LevelRide.h"

#include "engine/core/Random.h"
#include "engine/scene/Content.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneLoader.h"
#include "game/bike/BikeControl.h"
#include "sdk/bikekit/BikeAutopilot.h"

using namespace engine;

namespace levelgen {

LevelRide::LevelRide(const std::string& sceneText, int level) {
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    Random::InitState(1);
    world_ = std::make_unique<World>();
    Scene* scene = world_->CreateScene("Gameplay");
    world_->SetActiveScene(scene);
    LoadResult r = SceneLoader::LoadText(sceneText, "generated scene", *scene);
    if (!r.ok) return;
    GameObject* levels = GameObject::Find("Levels");
    if (!levels) return;
    Transform* t = levels->transform()->Find("Level" + std::to_string(level));
    if (!t) return;
    level_ = t->gameObject();
    level_->SetActive(true);
    Transform* start = level_->transform()->Find("Start");
    bike_ = Prefabs::Instantiate("Bike", scene);
    if (!start || !bike_) return;
    bike_->transform()->SetPositionAndRotation(start->position(), start->rotation());
    world_->Frame(1.f / 60.f);
    loaded_ = sdk::BikeAutopilot::Engage(true).empty();
}

LevelRide::~LevelRide() = default;

RideResult LevelRide::Ride(float timeout) {
    RideResult out;
    out.loaded = loaded_;
    if (!loaded_) return out;
    Transform* end = level_->transform()->Find("EndPoint");
    auto* pilot = bike_->GetComponent<sdk::BikeAutopilot>();
    float t0 = Time::time;
    while (Time::time - t0 < timeout) {
        world_->Frame(1.f / 60.f);
        Vector3 rel = bike_->transform()->position() - end->position();
        if (Vector3::Dot(rel, end->forward()) > 0.f) {
            out.reached = true;
            break;
        }
        if (auto* bc = bike_->GetComponent<BikeControl>(); bc && bc->crash) {
            out.crashed = true;
            break;
        }
    }
    out.seconds = Time::time - t0;
    out.furthest = pilot ? static_cast<float>(pilot->nextWaypoint) : 0.f;
    return out;
}

}  // namespace levelgen
