// Tweens the object's Transform.localScale between two scales (a UI element's scale lives on its
// Transform beside the RectTransform).
#pragma once

#include "engine/core/Math.h"
#include "sdk/tween/Tweener.h"

namespace engine {
class GameObject;
}

namespace sdk {

class TweenScale : public Tweener {
    REFLECT_TYPE(TweenScale)
  public:
    engine::Vector3 from = engine::Vector3::one();
    engine::Vector3 to = engine::Vector3::one();

    // Tweens `go` from its current scale to `scale` over `duration`, once, from now on.
    static TweenScale* Begin(engine::GameObject* go, float duration, engine::Vector3 scale);

  protected:
    void Apply(float value) override;
};

}  // namespace sdk
