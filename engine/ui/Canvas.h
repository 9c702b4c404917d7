// The root of a UI tree: how it is drawn and in which order among other canvases.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Canvas : public Behaviour {
    REFLECT_TYPE(Canvas)
  public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    float planeDistance = 100.f;
    bool pixelPerfect = false;

    // No Canvas above this one.
    bool isRootCanvas() const;
    // Every enabled canvas on an active object in the loaded scenes, lowest sortingOrder first
    // (ties in creation order): the order a front end draws them and the reverse of the order it
    // hit-tests them.
    static std::vector<Canvas*> DrawOrder();
    // The same into `out` (cleared first), allocating nothing once `out` has room: for callers
    // that ask every frame.
    static void DrawOrder(std::vector<Canvas*>& out);

    void OnEnable() override;
    void OnDisable() override;
};
REFLECT_ENUM(Canvas::RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

}  // namespace engine
