/*
 * Keeps the parent and child links of objects and turns local placement into world placement and
 * back. Writes store local values and then go through Changed, which marks this transform and its
 * descendants stale; the next pose query on a stale one runs Refresh. World setters first convert
 * their input into the parent's space. Each link is held twice, in parent_ and in the parent's
 * children_, and both sides must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Where reflection reads and writes the local values; a write may follow, so the pose goes stale.
Vector3* LocalPositionField(Transform& t) {
    // Setting the value to itself marks the pose stale. A write through the pointer marks nothing,
    // so it has to come before the next pose query and needs a fresh pointer each time.
    t.SetLocalPosition(t.localPosition());
    return const_cast<Vector3*>(&t.localPosition());
}
Quaternion* LocalRotationField(Transform& t) {
    t.SetLocalRotation(t.localRotation());
    return const_cast<Quaternion*>(&t.localRotation());
}
Vector3* LocalScaleField(Transform& t) {
    t.SetLocalScale(t.localScale());
    return const_cast<Vector3*>(&t.localScale());
}
}  // namespace

REGISTER_TYPE(Transform) {
    t.Base<Component>();
    t.Field("localPosition", &LocalPositionField);
    t.Field("localRotation", &LocalRotationField);
    t.Field("localScale", &LocalScaleField);
    t.Op("GetSiblingIndex", &Transform::GetSiblingIndex);
    t.Op("SetSiblingIndex", &Transform::SetSiblingIndex);
    t.Op("childCount", &Transform::childCount);
    t.Op("position", &Transform::position);
    t.Op("eulerAngles", &Transform::eulerAngles);
    t.Op("SetPosition", &Transform::SetPosition);
    t.Op("SetEulerAngles", &Transform::SetEulerAngles);
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    // Refusing a parent from below this transform keeps the tree free of cycles; the walks up
    // parent_ and down children_ would never end in one.
    if (p == parent_ || p == this || (p && p->IsChildOf(this))) return;
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    // Read while the old parent is still linked, since these queries go through parent_.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    ++hierarchyVersion_;
    Changed();
    if (worldPositionStays) {
        SetPositionAndRotation(wp, wr);
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        // Lossy scale multiplies axis by axis, so division undoes it: world scale 6 under a parent
        // of 2 gives local 3. A zero parent axis can't be divided by, and the world value is used
        // as it is.
        SetLocalScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z});
    }
    GameObject* go = gameObject();
    // An object that becomes a root stays in the scene it was in.
    if (p) go->scene_ = p->gameObject()->scene_;
    // Children follow their root's scene (walked in place: a reparenting allocates nothing).
    auto follow = [&](auto& self, const Transform& t) -> void {
        for (Transform* c : t.children_) {
            c->gameObject()->scene_ = go->scene_;
            self(self, *c);
        }
    };
    follow(follow, *this);
    // A root counts as having an active parent.
    go->RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

// For "Panel/Play" the first round moves to the child Panel and leaves "Play" for the second. The
// first live match at each level is final: if it lacks the rest of the path, a later sibling of
// the same name isn't tried and the result is null. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part && !c->gameObject()->isDestroyed()) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    // A root has no sibling list, so its index is its place among the scene's roots, or 0 when it
    // has no scene or isn't listed.
    if (!parent_) {
        auto roots = gameObject()->scene() ? gameObject()->scene()->GetRootGameObjects()
                                           : std::vector<GameObject*>{};
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the removal, so the index counts the other siblings: with three children, 9
    // becomes 2, the end. Order has no part in the pose, hence no call to Changed.
    i = std::clamp(i, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + i, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Worked out through the parents, each applying its own local values in turn: the pose as it is
// defined, which a stored pose must equal exactly.
void Transform::Refresh() const {
    Vector3 p = localPosition_;
    Quaternion q = localRotation_;
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        // Scale, then rotate, then move: local (1,0,0) under an unrotated parent at (10,0,0) with
        // scale 2 ends at (12,0,0).
        p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
        q = t->localRotation_ * q;
        s = Vector3::Scale(t->localScale_, s);
    }
    world_ = {p, q, s};
    stale_ = false;
}

void Transform::Moved() {
    stale_ = true;
    ++version_;
    // Goes down even when already stale, because version_ has to advance for every change, whether
    // or not the pose was read in between.
    for (Transform* c : children_) c->Moved();
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    SetLocalRotation(parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q);
}

// Each local value is worked out from the parent alone, so both are set before one marking.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q;
    Changed();
}

// Walks the parents instead of using the stored pose: uneven scales mixed with rotations can skew
// space, which one position, rotation and scale can't express.
Vector3 Transform::TransformPoint(Vector3 p) const {
    const Transform* t = this;
    Vector3 out = p;
    for (; t; t = t->parent_)
        out = t->localRotation_ * Vector3::Scale(t->localScale_, out) + t->localPosition_;
    return out;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // The recursion undoes the root first and this transform last, each in the reverse order of
    // Refresh: move, rotation, scale. With the parent above, (12,0,0) becomes (2,0,0), then
    // (1,0,0).
    Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 v = Quaternion::Inverse(localRotation_) * (local - localPosition_);
    return {localScale_.x != 0 ? v.x / localScale_.x : v.x,
            localScale_.y != 0 ? v.y / localScale_.y : v.y,
            localScale_.z != 0 ? v.z / localScale_.z : v.z};
}

void Transform::Translate(Vector3 d, bool relativeToWorld) {
    // Directions are rotated but not scaled, so d is a world distance in both cases.
    SetPosition(position() + (relativeToWorld ? d : TransformDirection(d)));
}

void Transform::Rotate(Vector3 euler, bool relativeToWorld) {
    Quaternion q = Quaternion::Euler(euler);
    // A turn multiplied on the left acts about the world axes, one on the right about the
    // transform's own.
    if (relativeToWorld)
        SetRotation(q * rotation());
    else
        SetLocalRotation((localRotation_ * q).normalized());
}

void Transform::Rotate(Vector3 axis, float degrees, bool relativeToWorld) {
    if (relativeToWorld)
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
    else
        SetLocalRotation((localRotation_ * Quaternion::AngleAxis(degrees, axis)).normalized());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // A target closer than about a millionth of a unit gives no usable direction, and the rotation
    // stays as it was.
    if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

}  // namespace engine
