// Placement of an object: parent, ordered children, local position/rotation/scale.
//
// The local values are written through the setters (scene files and scripts write them through
// the registered fields, which do the same), because the transform keeps its world pose: the
// position, rotation and lossy scale are worked out through the parents once and stored, and a
// change here or anywhere above marks the stored pose of this transform and everything below it
// stale. Queries read the stored pose; only a stale one is worked out again, through the parents
// exactly as before, so the numbers are the same bit for bit. `version()` moves on with every
// such change, for systems that want to know whether an object moved since they last looked.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
    REFLECT_TYPE(Transform)
  public:
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Changed();
    }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Changed();
    }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Changed();
    }
    // Changes each time the world pose of this transform may have changed.
    uint64_t version() const { return version_; }
    // Changes each time its own local values or its parent change.
    uint64_t localVersion() const { return localVersion_; }
    // Changes each time any transform changes parents.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }

    Transform* parent() const { return parent_; }
    // Keeps the world placement unless told otherwise, like the engine players know.
    void SetParent(Transform* p, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names below this one ("Panel/Play").
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;

    Vector3 position() const { return pose().position; }
    void SetPosition(Vector3 p);
    Quaternion rotation() const { return pose().rotation; }
    void SetRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const { return pose().scale; }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(rotation()) * d;
    }
    // Moves in own axes unless relativeToWorld.
    void Translate(Vector3 d, bool relativeToWorld = false);
    // Euler degrees in own axes unless relativeToWorld.
    void Rotate(Vector3 euler, bool relativeToWorld = false);
    void Rotate(Vector3 axis, float degrees, bool relativeToWorld = false);
    void LookAt(Vector3 target, Vector3 up = Vector3::up());
    void LookAt(const Transform& target) { LookAt(target.position()); }

  private:
    friend class GameObject;
    friend class World;
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
    };
    const Pose& pose() const {
        if (stale_) Refresh();
        return world_;
    }
    void Refresh() const;
    // Its own local values or its parent changed.
    void Changed() {
        ++localVersion_;
        Moved();
    }
    // This transform and everything below it: the stored poses are stale.
    void Moved();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Pose world_;
    mutable bool stale_ = true;
    uint64_t version_ = 0;
    uint64_t localVersion_ = 0;
    static inline uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
