/*
 * Declares a box collider whose centre and size are in the object's own units, with world scale
 * applied when the shape is built.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    REFLECT_TYPE(BoxCollider)
  public:
    Vector3 center;
    Vector3 size = Vector3::one();

  protected:
    void Signature(physics_detail::ShapeSignature& s) const override;
    void BuildShape(physics_detail::ColliderState& st, Vector3 scale, bool movable) override;
    // Keeps the scale's sign, so a mirrored object mirrors the offset too.
    Vector3 ShapeOffset(const physics_detail::ColliderState&, Vector3 scale) const override {
        return Vector3::Scale(center, scale);
    }
    float Volume(Vector3 scale) const override;
};

}  // namespace engine
