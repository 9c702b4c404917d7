/*
 * Ties engine components to one Bullet world per engine World and drives it a step at a time.
 * Components register themselves, which only lists them and marks the world dirty; the Bullet side
 * is brought up to date by Sync at the start of FixedStep. The step then applies drag and wheels,
 * runs the solver, and WriteBack copies poses and velocities out before contacts are collected and
 * events delivered. Each component's state_ record links the two sides, and the collision filter
 * works from the ObjRecord stored as a Bullet object's user pointer.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace physics_detail {

btVector3 PointVelocity(const btRigidBody& b, const btVector3& p) {
    return b.getLinearVelocity() + b.getAngularVelocity().cross(p - b.getCenterOfMassPosition());
}

// Two colliders of one body never meet. A trigger pair needs a body on at least one side, and a
// kinematic one is enough; a solid pair needs a dynamic side, so kinematic against static is
// dropped here.
bool PairAllowed(const ObjRecord& a, const ObjRecord& b) {
    if (a.body && a.body == b.body) return false;
    if (!Physics::LayersCollide(a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return a.body != nullptr || b.body != nullptr;
    return a.dynamic || b.dynamic;
}

bool Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* r0 = static_cast<ObjRecord*>(
        static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* r1 = static_cast<ObjRecord*>(
        static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    // An object without a record falls back to Bullet's own group and mask test, which must pass
    // in both directions.
    if (!r0 || !r1)
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
               (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
    return PairAllowed(*r0, *r1);
}

// For a Body record, index picks the child collider that was hit. An index out of range, such as
// -1, still resolves when there is just one child; with several it is ambiguous and gives null.
Collider* ColliderOf(const ObjRecord& r, int index) {
    if (r.kind != ObjRecord::Kind::Body) return r.collider;
    if (!r.children || r.children->empty()) return nullptr;
    if (index >= 0 && index < static_cast<int>(r.children->size()))
        return (*r.children)[static_cast<size_t>(index)];
    return r.children->size() == 1 ? r.children->front() : nullptr;
}

// Removes from w its component along each frozen body axis. The axes are perpendicular, so taking
// one out does not bring back another, and the order of the three blocks does not matter.
Vector3 ProjectFrozen(Vector3 w, Quaternion rot, int constraints) {
    if (!(constraints & RigidbodyConstraints::FreezeRotation)) return w;
    if (constraints & RigidbodyConstraints::FreezeRotationX) {
        Vector3 a = rot * Vector3::right();
        w -= a * Vector3::Dot(w, a);
    }
    if (constraints & RigidbodyConstraints::FreezeRotationY) {
        Vector3 a = rot * Vector3::up();
        w -= a * Vector3::Dot(w, a);
    }
    if (constraints & RigidbodyConstraints::FreezeRotationZ) {
        Vector3 a = rot * Vector3::forward();
        w -= a * Vector3::Dot(w, a);
    }
    return w;
}

btVector3 ProjectFrozen(const btVector3& w, const btQuaternion& q, int constraints) {
    return ToBt(ProjectFrozen(FromBt(w), FromBt(q), constraints));
}

}  // namespace physics_detail

namespace {

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Holds plain pointers and keeps no world alive; the constructor adds the entry and the destructor
// erases it.
std::vector<std::pair<const World*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const World*, PhysicsWorld*>> r;
    return r;
}

// The per-step drag factor. Bullet's own damping, (1 - d)^dt, cannot stand in for it: for a
// strong drag the matching d rounds to 1 in float and every step stops the body dead.
float DragFactor(float drag, float dt) {
    // With drag 2 and dt 0.02 the factor is 0.96. From drag * dt = 1 upwards the clamp gives 0,
    // where a negative factor would reverse the motion.
    if (drag <= 0.f) return 1.f;
    return std::max(0.f, 1.f - drag * dt);
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

std::shared_ptr<PhysicsWorld> PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* p = Find(&world)) return p->shared_from_this();
    // The caller must keep the result: the registry does not own it, so a new world that nobody
    // holds is destroyed at once.
    return std::make_shared<PhysicsWorld>(world);
}

PhysicsWorld* PhysicsWorld::Find(const World* world) {
    for (auto& [w, p] : Registry())
        if (w == world) return p;
    return nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return Find(World::CurrentOrNull());
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    // Surfaces meet halfway, as the engine players know.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    // Both callbacks are Bullet globals, so they apply to every Bullet world in the process, not
    // just this one.
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gravity_ = Physics::gravity;
    impl_->world.setGravity(ToBt(gravity_));
    layerVersion_ = Physics::layerMatrixVersion();
    Registry().push_back({&world, this});
    world_.AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveSystem(this);
    std::erase_if(Registry(), [&](auto& e) { return e.second == this; });
    // Components still registered here are gone by now (they hold this world alive), except any
    // that never woke; leave nothing of ours inside Bullet.
    auto& w = impl_->world;
    // Runs from the end because each removal shrinks the array being indexed.
    for (int i = w.getNumCollisionObjects() - 1; i >= 0; --i)
        w.removeCollisionObject(w.getCollisionObjectArray()[i]);
}

btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() const {
    return &impl_->world;
}

// ---- registration -----------------------------------------------------------------------------

void PhysicsWorld::Register(Rigidbody* rb) {
    auto& st = *rb->state_;
    if (st.registered) return;
    st.world = shared_from_this();
    st.registered = true;
    bodies_.push_back(rb);
    ++topology_;
    dirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    auto& st = *rb->state_;
    if (!st.registered) return;
    RemoveBodyFromWorld(rb);
    // Detach every collider while the body is still known. topology_ starts at 1 and counts up, so
    // a stored 0 marks these colliders as out of step with it.
    for (Collider* c : colliders_) {
        auto& cs = *c->state_;
        if (cs.attached != rb) continue;
        RemoveColliderFromSim(c);
        cs.attached = nullptr;
        cs.topology = 0;
    }
    st.children.clear();
    st.followers.clear();
    st.wheels.clear();
    st.registered = false;
    st.live = false;
    std::erase(bodies_, rb);
    ++topology_;
    dirty_ = true;
}

void PhysicsWorld::Register(Collider* c) {
    auto& st = *c->state_;
    if (st.registered) return;
    st.world = shared_from_this();
    st.registered = true;
    colliders_.push_back(c);
    dirty_ = true;
}

void PhysicsWorld::Unregister(Collider* c) {
    auto& st = *c->state_;
    if (!st.registered) return;
    RemoveColliderFromSim(c);
    if (st.attached) {
        // Must come before attached is cleared, since the wheel list is reached through it;
        // otherwise the body would keep a pointer to a wheel that has gone.
        if (auto* w = dynamic_cast<WheelCollider*>(c)) std::erase(st.attached->state_->wheels, w);
    }
    st.attached = nullptr;
    st.registered = false;
    st.live = false;
    PurgePairs(c);
    std::erase(colliders_, c);
    dirty_ = true;
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0.f) return;
    lastDt_ = dt;
    Sync(dt);
    for (Rigidbody* rb : bodies_) {
        auto& st = *rb->state_;
        if (!st.live || !st.inWorld) continue;
        // Drag is ours (Bullet's damping stays 0): exactly v *= max(0, 1 - drag * dt) per step.
        if (!st.kinematic && st.body->isActive()) {
            if (rb->drag > 0.f)
                st.body->setLinearVelocity(st.body->getLinearVelocity() * DragFactor(rb->drag, dt));
            if (rb->angularDrag > 0.f)
                st.body->setAngularVelocity(st.body->getAngularVelocity() *
                                            DragFactor(rb->angularDrag, dt));
        }
        if (!st.wheels.empty()) UpdateWheels(rb, dt);
        // Taken after drag and wheel forces but before the solver, which overwrites these values.
        // Collision::relativeVelocity is defined by the motion before the contact was resolved.
        st.preVel = st.body->getLinearVelocity();
        st.preAngVel = st.body->getAngularVelocity();
        st.preCom = st.body->getCenterOfMassPosition();
    }
    // Zero substeps turns off Bullet's time accumulator and interpolation, so it advances by
    // exactly dt.
    impl_->world.stepSimulation(dt, 0, dt);
    ++steps_;
    // Poses are written before events go out, so callbacks see the transforms as they are after
    // this step.
    WriteBack();
    CollectContacts();
    DeliverEvents();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        auto& st = *rb->state_;
        if (!st.live || !st.inWorld) continue;
        btRigidBody* b = st.body.get();
        const btTransform& t = b->getWorldTransform();
        btQuaternion bq = t.getRotation();
        if (!st.kinematic) {
            // A sleeping body has not moved, so its fields, transform and followers stay as they
            // are. Kinematic bodies skip this test and are always written back.
            if (!b->isActive()) continue;
            btVector3 w = ProjectFrozen(b->getAngularVelocity(), bq, rb->constraints);
            float maxW = std::max(0.f, rb->maxAngularVelocity);
            // With a limit of 7, (6, 8, 0) has length 10 and becomes (4.2, 5.6, 0). The strict
            // comparison also keeps a zero w from being divided by its zero length.
            if (w.length2() > maxW * maxW) w *= maxW / w.length();
            b->setAngularVelocity(w);
        }
        Quaternion q = FromBt(bq);
        // Bullet's origin is the centre of mass, so the rotated offset is taken off to get the
        // transform's position. Unrotated, with st.com.y = -0.5 and a Bullet origin at y = 1.5,
        // the transform sits at y = 2.
        Vector3 p = FromBt(t.getOrigin()) - q * st.com;
        if (!(p == st.pos) || !(q == st.rot)) {
            rb->transform()->SetPositionAndRotation(p, q);
            // Read back rather than kept from p and q, so the stored pose is exactly what the
            // transform reports, rounding included.
            st.pos = rb->transform()->position();
            st.rot = rb->transform()->rotation();
        }
        // Field and stored copy leave the step equal, so a later difference shows that the field
        // was written since.
        st.velocity = rb->velocity = FromBt(b->getLinearVelocity());
        st.angularVelocity = rb->angularVelocity = FromBt(b->getAngularVelocity());
        // Bullet computed this box before it moved the body; refreshing it lets queries between
        // steps find the body at its new pose.
        if (!st.kinematic) impl_->world.updateSingleAabb(b);
        for (Collider* c : st.followers) {
            auto& s = *c->state_;
            if (!s.object) continue;
            // Followers are separate Bullet objects that the solver does not carry along, so each
            // is placed from the body's new pose, then its own local pose, then the shape's offset
            // within it.
            btTransform ft = ToBt(st.pos + st.rot * (s.pos + s.rot * c->ShapeOffset(s, s.scale)),
                                  st.rot * s.rot);
            s.object->setWorldTransform(ft);
            s.object->setInterpolationWorldTransform(ft);
            impl_->world.updateSingleAabb(s.object.get());
        }
    }
}

}  // namespace engine
