/*
 * Keeps a list of timed points along the object's path. The particle simulation holds this
 * renderer while it is enabled; each step ages the points, drops expired ones, then may add one.
 */
#include "engine/fx/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/fx/ParticleSimulation.h"

namespace engine {

REGISTER_TYPE(TrailRenderer) {
    t.Base<Behaviour>();
    FIELDS(time, startWidth, endWidth, startColor, endColor, minVertexDistance, emitting);
    t.Op("Clear", &TrailRenderer::Clear);
    t.Op("positionCount", &TrailRenderer::positionCount);
}

void TrailRenderer::Step(float dt) {
    if (!isActiveAndEnabled()) return;
    for (TrailPoint& p : points_) p.age += dt;
    std::erase_if(points_, [this](const TrailPoint& p) { return p.age >= time; });
    // Ageing comes first, so a trail that stops emitting still fades out.
    if (!emitting) return;
    Vector3 here = transform()->position();
    // Erasing keeps order, so back() is the newest point and begin() the oldest.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance) {
        if (static_cast<int>(points_.size()) >= kMaxPoints) points_.erase(points_.begin());
        points_.push_back({here, 0.f});
    }
}

void TrailRenderer::OnEnable() {
    points_.reserve(kMaxPoints);
    ParticleSimulation::Of(*this).Add(this);
}

void TrailRenderer::OnDisable() {
    points_.clear();
    ParticleSimulation::Of(*this).Remove(this);
}

}  // namespace engine
