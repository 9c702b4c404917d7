#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Scaled by the largest axis of the object's world scale.
class SphereCollider : public Collider {
    REFLECT_TYPE(SphereCollider)
  public:
    Vector3 center;
    float radius = 0.5f;

  protected:
    void Signature(physics_detail::ShapeSignature& s) const override;
    void BuildShape(physics_detail::ColliderState& st, Vector3 scale, bool movable) override;
    Vector3 ShapeOffset(const physics_detail::ColliderState&, Vector3 scale) const override {
        return Vector3::Scale(center, scale);
    }
    float Volume(Vector3 scale) const override;
};

}  // namespace engine
