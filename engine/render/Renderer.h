// The base of everything drawn in the scene: an enabled switch, a material and shadow flags.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Behaviour {
    REFLECT_TYPE(Renderer)
  public:
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;

    // The tint of this renderer's material.
    Color color() const { return material.color; }
    void SetColor(Color c) { material.color = c; }

    // What is drawn, in the object's own space.
    virtual Bounds localBounds() const { return {}; }
    // The world box around localBounds, through the object's placement.
    Bounds bounds() const;
    // Drawn at all: enabled and on an active object.
    bool isVisible() const { return isActiveAndEnabled(); }
};

}  // namespace engine
