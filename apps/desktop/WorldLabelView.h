// The world's short-lived labels (engine/render/WorldLabels: points where they were scored) drawn
// as text over the scene where the main camera sees them, rising and fading out, each with a dark
// shadow so it reads on sky and road alike.
#pragma once

#include "apps/desktop/GlRenderer.h"

namespace desktop {

class WorldLabelView {
  public:
    void Draw(GlRenderer& gl, int width, int height);
};

}  // namespace desktop
