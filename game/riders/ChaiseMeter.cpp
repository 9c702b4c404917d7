/*
 * Shows how far the player and each rival have come along a waypoint chain, one slider per target.
 * Init gathers the targets and waypoints, makes the sliders and measures the chain, and Update
 * then turns each target's remaining distance into a slider position. Targets, TargetDistance and
 * TargetSlider are matched by index, so a slot is never removed while the meter runs. Update does
 * nothing until Init has finished once.
 */
#include "game/riders/ChaiseMeter.h"

#include <limits>

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "engine/ui/RectTransform.h"
#include "game/riders/SliderMeter.h"

using namespace engine;

namespace {

// Adds a parent before its children, in child order. The container itself therefore lands at index
// 0, which is why the distance code treats index 1 as the first waypoint.
void CollectDepthFirst(Transform* t, std::vector<Handle<Transform>>& out) {
    out.emplace_back(t);
    for (int i = 0; i < t->childCount(); ++i) CollectDepthFirst(t->GetChild(i), out);
}

}  // namespace

// The sliders show once the meter starts: a race without a chase never shows them.
void ChaiseMeter::Awake() {
    Instance = this;
    if (Slider) Slider->SetActive(false);
}

void ChaiseMeter::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Starts at 2 so that the stretch from the container to the first waypoint is not counted.
// Waypoints at 0, 30 and 70 along a line give 70; a single waypoint gives 0.
float ChaiseMeter::ChainLength(const std::vector<Vector3>& points) {
    float total = 0.f;
    for (size_t i = 2; i < points.size(); ++i) total += (points[i] - points[i - 1]).magnitude();
    return total;
}

// Finds the nearest waypoint, measures straight to the one after it and adds the rest of the
// chain. With waypoints at 0, 30 and 70, a target at 10 is nearest to 0, so it has 20 + 40 = 60
// left. At the last waypoint there is no next one, and the distance to that waypoint itself is
// used.
float ChaiseMeter::Remaining(const std::vector<Vector3>& points, Vector3 at, float y) {
    if (points.size() < 2) return 0.f;
    size_t closest = 1;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 1; i < points.size(); ++i) {
        float d = (points[i] - at).magnitude();
        if (d < best) best = d, closest = i;
    }
    size_t next = closest + 1 < points.size() ? closest + 1 : closest;
    // Both ends get the same height, so a jump or a hill does not change this first leg.
    Vector3 a{at.x, y, at.z}, b{points[next].x, y, points[next].z};
    float rest = (b - a).magnitude();
    for (size_t i = next + 1; i < points.size(); ++i)
        rest += (points[i] - points[i - 1]).magnitude();
    return rest;
}

void ChaiseMeter::AddSlider(GameObject* object, const std::string& sprite, Color tint) {
    // An entry is added even when there is no slider, which keeps the indices in step with
    // Targets.
    TargetSlider.emplace_back(object ? object->GetComponent<engine::Slider>() : nullptr);
    SliderMeter* meter = object ? object->GetComponent<SliderMeter>() : nullptr;
    if (!meter || !meter->Handle) return;
    if (!sprite.empty())
        meter->Handle->sprite = sprite;
    else
        meter->Handle->color = tint;
}

void ChaiseMeter::Init() {
    // Index 0 is the scene's own Slider, which is reused; only the copies made by an earlier Init
    // are destroyed.
    for (size_t i = 1; i < TargetSlider.size(); ++i)
        if (TargetSlider[i]) Destroy(TargetSlider[i]->gameObject());
    TargetSlider.clear();
    if (!Enabled || !WayPointsContainer) {
        Debug::Log(std::string("<color=green>") + "Chaise Meter is not enabled" +
                   (Enabled ? " Waypoints container is null" : "") +
                   ", Destroying it self.</color>");
        Destroy(gameObject());
        return;
    }
    Targets.clear();
    GameObject* player = GameObject::FindWithTag(PlayerTag);
    // The player goes in first and so gets the original Slider. Without a player the first rival
    // takes it, with the enemy's pointer.
    if (player) Targets.emplace_back(player->transform());
    playerTransform = player ? player->transform() : nullptr;
    for (GameObject* rival : GameObject::FindGameObjectsWithTag(TargetTag))
        Targets.emplace_back(rival->transform());

    WayPoints.clear();
    CollectDepthFirst(WayPointsContainer.get(), WayPoints);
    points_.clear();
    for (const auto& w : WayPoints) points_.push_back(w->position());
    TargetDistance.assign(Targets.size(), 0.f);
    if (Slider) Slider->SetActive(true);

    AddSlider(Slider.get(), player ? PlayerPointer : EnemyPointer,
              player ? Color::green() : Color::red());
    for (size_t i = 1; i < Targets.size(); ++i) {
        if (!Slider) break;
        GameObject* copy = Instantiate(*Slider, SlidersContainer.get());
        copy->name = "Target-" + std::to_string(i + 1) + "-Slider";
        AddSlider(copy, EnemyPointer, Color::red());
        if (auto* rect = copy->GetComponent<RectTransform>()) {
            // Each copy gets the same rectangle, so the pointers move along one shared track.
            rect->anchorMin = {0.f, 1.f};
            rect->anchorMax = {1.f, 1.f};
            rect->pivot = {0.5f, 1.f};
            rect->anchoredPosition = Vector2(0.f, 0.f);
            rect->SetOffsetMax({0.f, 0.f});
            rect->SetOffsetMin({20.f, -20.f});
            copy->transform()->SetLocalScale(Vector3::one());
        }
    }
    TotalDistance = ChainLength(points_);
    Initiated = true;
}

void ChaiseMeter::Update() {
    // Also keeps the division below from meeting a zero chain length.
    if (!Initiated || WayPoints.size() < 2 || Targets.empty() || TotalDistance <= 0.f) return;
    const float y = YPos ? YPos->position().y : 0.f;
    for (size_t i = 0; i < Targets.size(); ++i) {
        engine::Slider* slider = i < TargetSlider.size() ? TargetSlider[i].get() : nullptr;
        // A target that is gone has its slider hidden but keeps its slot, so later targets stay
        // matched.
        if (!Targets[i]) {
            if (slider) slider->gameObject()->SetActive(false);
            continue;
        }
        TargetDistance[i] = Remaining(points_, Targets[i]->position(), y);
        if (!slider) continue;
        // With 60 of 70 left the goal is 10 / 70, about 0.14, and it reaches 1 when nothing is
        // left. The slider covers only part of the gap each frame: a Smoothness of 5 at 0.02 s
        // moves it a tenth of the way.
        float goal = (TotalDistance - TargetDistance[i]) / TotalDistance;
        slider->SetValue(Mathf::Lerp(slider->value, goal, Smoothness * Time::deltaTime));
    }
}

REGISTER_TYPE(ChaiseMeter) {
    t.Base<Behaviour>();
    t.Static("Instance", &ChaiseMeter::Instance);
    FIELDS(Enabled, WayPointsContainer, YPos, Smoothness, PlayerTag, TargetTag, PlayerPointer,
           EnemyPointer, SlidersContainer, Slider, Targets, WayPoints, TargetDistance, TargetSlider,
           TotalDistance, playerTransform, Initiated);
    t.Op("Init", &ChaiseMeter::Init);
}
