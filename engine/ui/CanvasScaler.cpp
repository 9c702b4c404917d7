/*
 * Computes window pixels per canvas unit, falling back to 1 when a factor or size is not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(CanvasScaler) {
    t.Base<Behaviour>();
    FIELDS(uiScaleMode, scaleFactor, referenceResolution, matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    // ConstantPhysicalSize takes this branch too.
    if (uiScaleMode != ScaleMode::ScaleWithScreenSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    return ScaleWithScreen(screen, referenceResolution, matchWidthOrHeight);
}

float CanvasScaler::ScaleWithScreen(Vector2 screen, Vector2 reference, float matchWidthOrHeight) {
    if (reference.x <= 0.f || reference.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
    // Opposite ratios cancel in logs: 1600x300 against 800x600 gives w = 1, h = -1, so match 0.5
    // returns 1.
    float w = std::log2(screen.x / reference.x);
    float h = std::log2(screen.y / reference.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(w + (h - w) * m);
}

}  // namespace engine
