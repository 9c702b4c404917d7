/*
 * Reads the waypoints once, at Start; moving them later does not redraw the line.
 */
#include "game/race/TrackMiniMap.h"

#include "engine/core/Reflection.h"
#include "engine/render/LineRenderer.h"

using namespace engine;

namespace {
constexpr float kLineHeight = 4.f;
}

void TrackMiniMap::Start() {
    auto* line = GetComponent<LineRenderer>();
    if (!line) return;
    std::vector<Vector3> points;
    for (Transform* child : transform()->children()) {
        Vector3 p = child->position();
        points.push_back({p.x, kLineHeight, p.z});
    }
    // The points are world positions, so the line must not apply this object's own transform to
    // them.
    line->useWorldSpace = true;
    line->SetPositions(points);
    line->startWidth = width;
    line->endWidth = width;
}

REGISTER_TYPE(TrackMiniMap) {
    t.Base<Behaviour>();
    t.Field("width", &TrackMiniMap::width);
}
