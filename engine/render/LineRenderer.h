// A line through points, of a width and colour that blend from start to end.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
    REFLECT_TYPE(LineRenderer)
  public:
    std::vector<Vector3> positions;
    float startWidth = 1.f;
    float endWidth = 1.f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // Points in world space, or in the object's own space.
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n);
    // Out-of-range indices are ignored (a write) or read as zero.
    void SetPosition(int i, Vector3 p);
    Vector3 GetPosition(int i) const;
    void SetPositions(const std::vector<Vector3>& ps) { positions = ps; }
    void SetColors(Color start, Color end) {
        startColor = start;
        endColor = end;
    }
    // The width and colour at a point t along the line (0 start, 1 end).
    float WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t); }
    Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

    Bounds localBounds() const override;
};

}  // namespace engine
