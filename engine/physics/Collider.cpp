/*
 * Ties a collider's life to the physics world: waking registers it and destruction unregisters it.
 * Enabling and disabling change nothing in the simulation themselves; they only mark the world
 * dirty. Questions about the body and the bounds are answered from `state_`.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/PhysicsInternal.h"

namespace engine {

REGISTER_TYPE(Collider) {
    t.Base<Behaviour>();
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("material", &Collider::material);
}

Collider::Collider() : state_(std::make_unique<physics_detail::ColliderState>()) {}

Collider::~Collider() {
    // Held here so the physics world outlives its last component's goodbye.
    if (auto w = std::move(state_->world)) w->Unregister(this);
}

void Collider::Awake() {
    if (World* w = World::CurrentOrNull()) PhysicsWorld::Of(*w)->Register(this);
}

void Collider::OnEnable() {
    if (state_->world) state_->world->MarkDirty();
}

void Collider::OnDisable() {
    if (state_->world) state_->world->MarkDirty();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The body pointer is handed out only while the collider is live, so a caller gets null rather
    // than a leftover value.
    return state_->live ? state_->attached : nullptr;
}

bool Collider::GetBounds(Vector3& min, Vector3& max) const {
    const auto& st = *state_;
    if (!st.live || !st.shape) return false;
    btTransform t;
    if (st.object) {
        t = st.object->getWorldTransform();
    } else if (st.inCompound && st.bodyObject && st.compound && st.childIndex >= 0 &&
               st.childIndex < st.compound->getNumChildShapes()) {
        // A collider inside a compound has no Bullet object of its own, so its placement is the
        // body's transform times the child's. The index is checked first because Bullet does not
        // report a bad one.
        t = st.bodyObject->getWorldTransform() * st.compound->getChildTransform(st.childIndex);
    } else {
        return false;
    }
    btVector3 a, b;
    st.shape->getAabb(t, a, b);
    min = physics_detail::FromBt(a);
    max = physics_detail::FromBt(b);
    return true;
}

}  // namespace engine
