// How a canvas's units map to window pixels.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Behaviour {
    REFLECT_TYPE(CanvasScaler)
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.f;
    Vector2 referenceResolution{800.f, 600.f};
    // 0 matches the width, 1 the height, in between a blend (in log space, as players expect).
    float matchWidthOrHeight = 0.f;

    // Window pixels per canvas unit for a window of `screen` pixels.
    float ScaleFor(Vector2 screen) const;
    // The same for ScaleWithScreenSize with these settings: for a front end's own overlays,
    // which follow the window as the canvases do.
    static float ScaleWithScreen(Vector2 screen, Vector2 reference, float matchWidthOrHeight);
};
REFLECT_ENUM(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize)

}  // namespace engine
