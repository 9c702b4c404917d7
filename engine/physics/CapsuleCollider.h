#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// `height` is the whole length, caps included; `direction` is the axis it lies along (0 x, 1 y,
// 2 z).
class CapsuleCollider : public Collider {
    REFLECT_TYPE(CapsuleCollider)
  public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;

  protected:
    void Signature(physics_detail::ShapeSignature& s) const override;
    void BuildShape(physics_detail::ColliderState& st, Vector3 scale, bool movable) override;
    Vector3 ShapeOffset(const physics_detail::ColliderState&, Vector3 scale) const override {
        return Vector3::Scale(center, scale);
    }
    float Volume(Vector3 scale) const override;
};

}  // namespace engine
