// Tweens a colour: the object's Image if it has one, else its Text.
#pragma once

#include "engine/core/Math.h"
#include "sdk/tween/Tweener.h"

namespace engine {
class GameObject;
}

namespace sdk {

class TweenColor : public Tweener {
    REFLECT_TYPE(TweenColor)
  public:
    engine::Color from = engine::Color::white();
    engine::Color to = engine::Color::white();

    // Tweens `go`'s colour from what it is now to `color` over `duration`, once, from now on.
    static TweenColor* Begin(engine::GameObject* go, float duration, engine::Color color);

    // The colour the tween acts on; null when the object has neither an Image nor a Text.
    engine::Color* Target() const;

  protected:
    void Apply(float value) override;
};

}  // namespace sdk
