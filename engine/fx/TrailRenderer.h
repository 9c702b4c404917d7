// A fading ribbon behind a moving object: a point is dropped whenever the object has moved
// minVertexDistance, and each point lives `time` seconds of game time.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

struct TrailPoint {
    Vector3 position;
    float age = 0.f;
};

class TrailRenderer : public Behaviour {
    REFLECT_TYPE(TrailRenderer)
  public:
    float time = 5.f;
    float startWidth = 1.f;
    float endWidth = 0.f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    // Points are capped; the oldest go first.
    static constexpr int kMaxPoints = 512;

    const std::vector<TrailPoint>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void Clear() { points_.clear(); }

    void Step(float dt);
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<TrailPoint> points_;
};

}  // namespace engine
