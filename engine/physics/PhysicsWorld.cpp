#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Debug.h"

namespace engine {

using namespace physics_detail;

namespace physics_detail {

btVector3 PointVelocity(const btRigidBody& b, const btVector3& p) {
    return b.getLinearVelocity() + b.getAngularVelocity().cross(p - b.getCenterOfMassPosition());
}

namespace {

// Contacts closer than this count as touching, like the engine players' default contact offset.
constexpr float kContactOffset = 0.01f;
constexpr int kWheelIterations = 12;
// A ray that starts inside a convex collider reports it at the very start; like the engine
// players know, such a collider is not hit.
constexpr float kInsideFraction = 1e-6f;

bool PairAllowed(const ObjRecord& a, const ObjRecord& b) {
    if (a.body && a.body == b.body) return false;
    if (!Physics::LayersCollide(a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return a.body != nullptr || b.body != nullptr;
    return a.dynamic || b.dynamic;
}

struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* r0 = static_cast<ObjRecord*>(
            static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        auto* r1 = static_cast<ObjRecord*>(
            static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (!r0 || !r1)
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
        return PairAllowed(*r0, *r1);
    }
};

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

}  // namespace

namespace {

// Ray casts. Bullet casts rays against convex shapes with an iterative convex cast whose
// tolerance grows with the shape, so a long ray over a big ground box misses it outright. Boxes
// (alone or as children of a body) are tested here exactly with slabs, which is also cheaper;
// every other shape goes through Bullet's own ray test.

// Entry of the segment from -> to into an axis-aligned box of half extents `half` centred at
// the origin; false when it misses, starts inside or enters no earlier than `limit`.
bool SegmentIntoBox(const btVector3& from, const btVector3& to, const btVector3& half,
                    btScalar limit, btScalar& fraction, btVector3& normal) {
    const btVector3 d = to - from;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < btScalar(1e-12)) {
            if (btFabs(from[i]) > half[i]) return false;
            continue;
        }
        const btScalar inv = btScalar(1) / d[i];
        btScalar t0 = (-half[i] - from[i]) * inv, t1 = (half[i] - from[i]) * inv;
        btScalar s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter <= kInsideFraction || enter >= limit || enter > btScalar(1)) return false;
    fraction = enter;
    normal.setZero();
    normal[axis] = sign;
    return true;
}

// Reports a box hit to `cb` like Bullet's own ray test does, the normal in world axes.
void RayIntoBox(const btVector3& from, const btVector3& to, const btCollisionObject* o,
                const btBoxShape& box, const btTransform& t, int child,
                btCollisionWorld::RayResultCallback& cb) {
    btScalar fraction;
    btVector3 n;
    if (!SegmentIntoBox(t.invXform(from), t.invXform(to), box.getHalfExtentsWithMargin(),
                        cb.m_closestHitFraction, fraction, n))
        return;
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    btCollisionWorld::LocalRayResult r(o, child >= 0 ? &info : nullptr, t.getBasis() * n, fraction);
    cb.addSingleResult(r, true);
}

struct RayWalker : btBroadphaseRayCallback {
    btVector3 from, to;
    btTransform fromT, toT;
    btCollisionWorld::RayResultCallback& cb;
    RayWalker(const btVector3& a, const btVector3& b, btCollisionWorld::RayResultCallback& c)
        : from(a), to(b), cb(c) {
        fromT.setIdentity();
        fromT.setOrigin(a);
        toT.setIdentity();
        toT.setOrigin(b);
        btVector3 dir = (b - a).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        m_lambda_max = dir.dot(b - a);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (cb.m_closestHitFraction == btScalar(0)) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb.needsCollision(o->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        const btTransform& t = o->getWorldTransform();
        const int type = shape->getShapeType();
        if (type == BOX_SHAPE_PROXYTYPE) {
            RayIntoBox(from, to, o, *static_cast<const btBoxShape*>(shape), t, -1, cb);
            return true;
        }
        if (type == COMPOUND_SHAPE_PROXYTYPE) {
            auto* cs = static_cast<const btCompoundShape*>(shape);
            bool boxes = true;
            for (int i = 0; i < cs->getNumChildShapes() && boxes; ++i)
                boxes = cs->getChildShape(i)->getShapeType() == BOX_SHAPE_PROXYTYPE;
            if (boxes) {
                for (int i = 0; i < cs->getNumChildShapes(); ++i)
                    RayIntoBox(from, to, o, *static_cast<const btBoxShape*>(cs->getChildShape(i)),
                               t * cs->getChildTransform(i), i, cb);
                return true;
            }
        }
        btCollisionWorld::rayTestSingle(fromT, toT, o, shape, t, cb);
        return true;
    }
};

void RayTest(btCollisionWorld& w, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& cb) {
    RayWalker walker(from, to, cb);
    w.getBroadphase()->rayTest(from, to, walker);
}

}  // namespace

struct PointRec {
    uint64_t key = 0;
    int trigger = 0;
    int order = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    btVector3 point, normal;  // normal towards a
    float separation = 0.f;
    float impulse = 0.f;
    bool sleeping = false;
};

struct PairEntry {
    uint64_t key = 0;
    int trigger = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    int first = 0, count = 0;
    bool sleeping = false;
};

struct Event {
    enum Kind { Exit, Enter, Stay };
    Kind kind;
    int index;  // into prev (Exit) or curr
};

struct WheelWork {
    WheelCollider* w = nullptr;
    bool grounded = false;
    btVector3 point, normal, up, fwd, side, r;
    btVector3 vGround{0, 0, 0};
    btRigidBody* groundBody = nullptr;
    Collider* groundCollider = nullptr;
    float load = 0.f;
    float invIw = 0.f;
    float spin = 0.f;
    float bias = 0.f;  // bottom-out correction speed
    bool bottomed = false;
    bool friction = false;
    float wf = 0.f, ws = 0.f, wn = 0.f, wu = 0.f;  // inverse effective masses of the body
    float push = 0.f;  // spring impulse at the compression of the step start
    float soft = 0.f;  // impulse per unit of compression speed
    float accV = 0.f;  // velocity part of the suspension impulse
    float capL = 0.f, capS = 0.f;
    float accL = 0.f, accS = 0.f, accN = 0.f, accB = 0.f;
};

struct Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
    std::vector<PointRec> points;
    std::vector<PairEntry> curr, prev;
    std::vector<Event> events;
    Collision collision;
    std::vector<WheelWork> wheels;
    std::vector<Handle<Behaviour>> receivers;
    std::vector<Collider*> scratchColliders;

    Impl() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);
        points.reserve(256);
        curr.reserve(64);
        prev.reserve(64);
        events.reserve(64);
        collision.contacts.reserve(16);
        wheels.reserve(8);
        receivers.reserve(16);
    }
};

}  // namespace physics_detail

namespace {

std::vector<std::pair<const World*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const World*, PhysicsWorld*>> r;
    return r;
}

// Runs one callback; an error is logged and delivery goes on.
template <class F>
void Guard(Behaviour* b, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(what) + " of " + b->GetType().name + " on " +
                        b->gameObject()->Path() + ": " + e.what());
    } catch (...) {
        Debug::LogError(std::string(what) + " of " + b->GetType().name + " on " +
                        b->gameObject()->Path() + ": unknown error");
    }
}

// Pose of `from` in the frame of `stop` (or the world when stop is null), scale applied to
// positions on the way up.
void ChainPose(const Transform* from, const Transform* stop, Vector3& pos, Quaternion& rot,
               Vector3& scale) {
    pos = {};
    rot = Quaternion::identity();
    scale = Vector3::one();
    for (const Transform* t = from; t && t != stop; t = t->parent()) {
        pos = t->localPosition + t->localRotation * Vector3::Scale(t->localScale, pos);
        rot = t->localRotation * rot;
        scale = Vector3::Scale(t->localScale, scale);
    }
}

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

uint64_t PairKey(const Collider* a, const Collider* b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a->GetInstanceID())) << 32) |
           static_cast<uint32_t>(b->GetInstanceID());
}

// The per-step drag factor. Bullet's own damping, (1 - d)^dt, cannot stand in for it: for a
// strong drag the matching d rounds to 1 in float and every step stops the body dead.
float DragFactor(float drag, float dt) {
    if (drag <= 0.f) return 1.f;
    return std::max(0.f, 1.f - drag * dt);
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

std::shared_ptr<PhysicsWorld> PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* p = Find(&world)) return p->shared_from_this();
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
        if (auto* w = dynamic_cast<WheelCollider*>(c)) std::erase(st.attached->state_->wheels, w);
    }
    st.attached = nullptr;
    st.registered = false;
    st.live = false;
    PurgePairs(c);
    std::erase(colliders_, c);
    dirty_ = true;
}

// ---- syncing ------------------------------------------------------------------------------------

void PhysicsWorld::SyncIfDirty() {
    if (dirty_) SyncTransforms();
}

void PhysicsWorld::SyncTransforms() {
    Sync(lastDt_ > 0.f ? lastDt_ : Time::fixedDeltaTime);
}

void PhysicsWorld::Sync(float dt) {
    if (!(Physics::gravity == gravity_)) {
        gravity_ = Physics::gravity;
        impl_->world.setGravity(ToBt(gravity_));
    }
    if (Physics::layerMatrixVersion() != layerVersion_) {
        layerVersion_ = Physics::layerMatrixVersion();
        auto& arr = impl_->world.getCollisionObjectArray();
        for (int i = 0; i < arr.size(); ++i) RefreshProxy(arr[i]);
    }
    SyncBodyLiveness();
    SyncColliders();
    SyncBodies(dt);
    dirty_ = false;
}

void PhysicsWorld::RefreshProxy(btCollisionObject* o) {
    if (o && o->getBroadphaseHandle()) impl_->world.refreshBroadphaseProxy(o);
}

void PhysicsWorld::SyncBodyLiveness() {
    for (Rigidbody* rb : bodies_) {
        auto& st = *rb->state_;
        bool live = rb->isActiveAndEnabled();
        if (live == st.live) continue;
        st.live = live;
        ++topology_;
        if (!live) RemoveBodyFromWorld(rb);
    }
}

void PhysicsWorld::ResolveAttachment(Collider* c) {
    auto& st = *c->state_;
    Rigidbody* found = nullptr;
    for (Transform* t = c->transform(); t && !found; t = t->parent())
        for (auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                rb && rb->state_->registered && rb->state_->live && !rb->isDestroyed()) {
                found = rb;
                break;
            }
    st.topology = topology_;
    if (found == st.attached) return;
    RemoveColliderFromSim(c);
    if (auto* w = dynamic_cast<WheelCollider*>(c)) {
        if (st.attached) std::erase(st.attached->state_->wheels, w);
        if (found)
            found->state_->wheels.push_back(w);
        else
            Debug::LogWarning("WheelCollider on " + c->gameObject()->Path() +
                              " has no Rigidbody above it and does nothing");
    }
    st.attached = found;
}

void PhysicsWorld::RemoveColliderFromSim(Collider* c) {
    auto& st = *c->state_;
    if (st.object) {
        impl_->world.removeCollisionObject(st.object.get());
        st.object.reset();
    }
    if (st.inCompound) {
        if (st.attached) {
            auto& bs = *st.attached->state_;
            if (bs.compound && st.shape) bs.compound->removeChildShape(st.shape.get());
            std::erase(bs.children, c);
            bs.compoundDirty = true;
        }
        st.inCompound = false;
        st.bodyObject = nullptr;
        st.compound = nullptr;
        st.childIndex = -1;
    }
    if (st.attached) std::erase(st.attached->state_->followers, c);
}

void PhysicsWorld::PlaceColliderObject(Collider* c) {
    auto& st = *c->state_;
    Vector3 off = c->ShapeOffset(st, st.scale);
    btTransform t = ToBt(st.pos + st.rot * off, st.rot);
    if (st.object) {
        st.object->setWorldTransform(t);
        st.object->setInterpolationWorldTransform(t);
        if (st.object->getBroadphaseHandle()) impl_->world.updateSingleAabb(st.object.get());
    }
}

void PhysicsWorld::SyncColliders() {
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        auto& st = *c->state_;
        bool live = c->isActiveAndEnabled();
        if (!live) {
            if (st.live) {
                RemoveColliderFromSim(c);
                st.live = false;
                PurgePairs(c);
            }
            continue;
        }
        // The hierarchy above, to notice re-parenting anywhere up the chain.
        bool chainSame = st.chainLength >= 0;
        int n = 0;
        for (Transform* t = c->transform(); t; t = t->parent(), ++n) {
            if (n >= kMaxChain) break;
            if (chainSame && (n >= st.chainLength || st.chain[static_cast<size_t>(n)] != t))
                chainSame = false;
            st.chain[static_cast<size_t>(n)] = t;
        }
        if (n != st.chainLength) chainSame = false;
        st.chainLength = n;
        if (!st.live || !chainSame || st.topology != topology_) ResolveAttachment(c);
        st.live = true;
        if (!c->HasShape()) continue;

        Rigidbody* body = st.attached;
        Vector3 pos, scale;
        Quaternion rot;
        if (body) {
            ChainPose(c->transform(), body->transform(), pos, rot, scale);
            Vector3 bodyScale = body->transform()->lossyScale();
            pos = Vector3::Scale(bodyScale, pos);
            scale = Vector3::Scale(bodyScale, scale);
        } else {
            ChainPose(c->transform(), nullptr, pos, rot, scale);
        }
        ShapeSignature sig;
        c->Signature(sig);
        bool movable = body != nullptr;
        bool rebuild =
            !st.built || !(sig == st.sig) || !(scale == st.scale) || movable != st.builtMovable;
        const PhysicMaterial& m = c->material;
        bool reclass = c->isTrigger != st.trigger || c->gameObject()->layer != st.layer ||
                       m.dynamicFriction != st.material.dynamicFriction ||
                       m.bounciness != st.material.bounciness;
        bool placed = st.object || st.inCompound;
        bool moved = !(pos == st.pos) || !(rot == st.rot);
        st.pos = pos;
        st.rot = rot;
        if (rebuild) {
            RemoveColliderFromSim(c);
            st.shape.reset();
            c->BuildShape(st, scale, movable);
            c->Signature(st.sig);
            st.scale = scale;
            st.built = true;
            st.builtMovable = movable;
            st.volume = c->Volume(scale);
            placed = false;
        }
        if (reclass && placed) {
            RemoveColliderFromSim(c);
            placed = false;
        }
        st.trigger = c->isTrigger;
        st.layer = c->gameObject()->layer;
        st.material = m;
        if (!st.shape) continue;
        if (!placed) {
            if (body && !st.trigger) {
                st.inCompound = true;
                body->state_->compoundDirty = true;
            } else {
                st.object = std::make_unique<btCollisionObject>();
                st.object->setCollisionShape(st.shape.get());
                st.rec.kind = st.trigger ? ObjRecord::Kind::Trigger : ObjRecord::Kind::Static;
                st.rec.body = body;
                st.rec.collider = c;
                st.rec.layer = st.layer;
                st.rec.trigger = st.trigger;
                st.rec.dynamic = false;
                st.object->setUserPointer(&st.rec);
                st.object->setFriction(m.dynamicFriction);
                st.object->setRestitution(m.bounciness);
                int flags = 0;
                if (st.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
                if (body) {
                    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
                    body->state_->followers.push_back(c);
                    // Placed from the body's pose below.
                    Vector3 bp = body->transform()->position();
                    Quaternion bq = body->transform()->rotation();
                    Vector3 off = c->ShapeOffset(st, st.scale);
                    st.object->setWorldTransform(ToBt(bp + bq * (pos + rot * off), bq * rot));
                } else {
                    flags |= btCollisionObject::CF_STATIC_OBJECT;
                    PlaceColliderObject(c);
                }
                st.object->setCollisionFlags(flags);
                impl_->world.addCollisionObject(st.object.get(), 1, -1);
                // Scenery sleeps: its bounds are refreshed only when it moves.
                st.object->setActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            }
            continue;
        }
        if (moved) {
            if (st.inCompound)
                body->state_->compoundDirty = true;
            else if (!body)
                PlaceColliderObject(c);
        }
    }
}

void PhysicsWorld::AddBodyToWorld(Rigidbody* rb) {
    auto& st = *rb->state_;
    if (st.inWorld || !st.body) return;
    Vector3 p = rb->transform()->position();
    Quaternion q = rb->transform()->rotation();
    btTransform t = ToBt(p + q * st.com, q);
    st.body->setWorldTransform(t);
    st.body->setInterpolationWorldTransform(t);
    st.motion.target = t;
    st.pos = p;
    st.rot = q;
    st.placed = true;
    impl_->world.addRigidBody(st.body.get(), 1, -1);
    if (st.kinematic)
        st.body->setActivationState(DISABLE_DEACTIVATION);
    else if (rb->sleepThreshold <= 0.f)
        st.body->setActivationState(DISABLE_DEACTIVATION);
    else
        st.body->forceActivationState(ACTIVE_TAG);
    if (!rb->useGravity && !st.kinematic) st.body->setGravity(btVector3(0, 0, 0));
    st.inWorld = true;
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody* rb) {
    auto& st = *rb->state_;
    if (!st.inWorld) return;
    impl_->world.removeRigidBody(st.body.get());
    st.inWorld = false;
}

void PhysicsWorld::UpdateMassProps(Rigidbody* rb) {
    auto& st = *rb->state_;
    btRigidBody* b = st.body.get();
    int c = rb->constraints;
    b->setLinearFactor(btVector3((c & RigidbodyConstraints::FreezePositionX) ? 0.f : 1.f,
                                 (c & RigidbodyConstraints::FreezePositionY) ? 0.f : 1.f,
                                 (c & RigidbodyConstraints::FreezePositionZ) ? 0.f : 1.f));
    if (st.kinematic) {
        b->setMassProps(0.f, btVector3(0, 0, 0));
    } else {
        float m = std::max(rb->mass, 1e-4f);
        if (st.mass > 0.f && m != st.mass) st.inertia *= m / st.mass;
        st.mass = m;
        b->setMassProps(m, ToBt(st.inertia));
        // Rotation locks about the body's own axes: no inertia gives way about them.
        btVector3 inv = b->getInvInertiaDiagLocal();
        if (c & RigidbodyConstraints::FreezeRotationX) inv.setX(0.f);
        if (c & RigidbodyConstraints::FreezeRotationY) inv.setY(0.f);
        if (c & RigidbodyConstraints::FreezeRotationZ) inv.setZ(0.f);
        b->setInvInertiaDiagLocal(inv);
        // Flagged too, so a later change of the world's gravity leaves the body alone.
        b->setFlags(rb->useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        if (!rb->useGravity)
            b->setGravity(btVector3(0, 0, 0));
        else
            b->setGravity(impl_->world.getGravity());
    }
    b->updateInertiaTensor();
    st.constraints = c;
}

void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    auto& st = *rb->state_;
    btCompoundShape* cs = st.compound.get();
    while (cs->getNumChildShapes() > 0) cs->removeChildShapeByIndex(cs->getNumChildShapes() - 1);
    st.children.clear();
    for (Collider* c : colliders_)
        if (c->state_->inCompound && c->state_->attached == rb && c->state_->shape)
            st.children.push_back(c);

    // Mass shares by volume; centre of mass and inertia from the shares.
    float total = 0.f;
    for (Collider* c : st.children) total += c->state_->volume;
    const float mass = std::max(rb->mass, 1e-4f);
    Vector3 autoCom;
    auto share = [&](Collider* c) {
        return total > 0.f ? c->state_->volume / total
                           : 1.f / static_cast<float>(st.children.size());
    };
    auto centreOf = [&](Collider* c) {
        auto& s = *c->state_;
        return s.pos + s.rot * c->ShapeOffset(s, s.scale);
    };
    for (Collider* c : st.children) autoCom += centreOf(c) * share(c);
    st.autoCom = autoCom;
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (Collider* c : st.children) {
        float m = mass * share(c);
        btVector3 local(0, 0, 0);
        c->state_->shape->calculateLocalInertia(m, local);
        btMatrix3x3 r(ToBt(c->state_->rot));
        btMatrix3x3 d(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        inertia += r * d * r.transpose();
        btVector3 o = ToBt(centreOf(c) - autoCom);
        btMatrix3x3 pa(o.dot(o) - o.x() * o.x(), -o.x() * o.y(), -o.x() * o.z(), -o.y() * o.x(),
                       o.dot(o) - o.y() * o.y(), -o.y() * o.z(), -o.z() * o.x(), -o.z() * o.y(),
                       o.dot(o) - o.z() * o.z());
        inertia += pa * m;
    }
    if (st.children.empty()) {
        // No shape: a solid ball of half a metre, so wheels alone can still carry the body.
        st.inertia = Vector3::one() * (0.1f * mass);
    } else {
        float floor = 1e-4f * mass;
        st.inertia = {std::max(inertia[0][0], floor), std::max(inertia[1][1], floor),
                      std::max(inertia[2][2], floor)};
    }
    st.mass = mass;
    // The field reads the worked-out centre until something else is written into it.
    if (!rb->comExplicit_ && !(rb->centerOfMass == st.com)) rb->comExplicit_ = true;
    if (!rb->comExplicit_) rb->centerOfMass = autoCom;
    Vector3 oldCom = st.com;
    st.com = rb->centerOfMass;
    for (size_t i = 0; i < st.children.size(); ++i) {
        Collider* c = st.children[i];
        auto& s = *c->state_;
        cs->addChildShape(ToBt(centreOf(c) - st.com, s.rot), s.shape.get());
        s.childIndex = static_cast<int>(i);
        s.compound = cs;
        s.bodyObject = st.body.get();
    }
    if (!st.children.empty()) {
        const PhysicMaterial& m = st.children.front()->material;
        st.body->setFriction(m.dynamicFriction);
        st.body->setRestitution(m.bounciness);
    }
    UpdateMassProps(rb);
    if (st.inWorld) {
        // Keep the object where it is while its centre of mass moves.
        Quaternion q = FromBt(st.body->getWorldTransform().getRotation());
        Vector3 origin = FromBt(st.body->getWorldTransform().getOrigin()) - q * oldCom;
        btTransform t = ToBt(origin + q * st.com, q);
        btVector3 w = st.body->getAngularVelocity();
        st.body->setLinearVelocity(st.body->getLinearVelocity() +
                                   w.cross(ToBt(q * (st.com - oldCom))));
        st.body->setWorldTransform(t);
        st.body->setInterpolationWorldTransform(t);
        st.motion.target = t;
        impl_->world.updateSingleAabb(st.body.get());
    }
    st.compoundDirty = false;
}

void PhysicsWorld::ApplyCenterOfMass(Rigidbody* rb, Vector3 com) {
    auto& st = *rb->state_;
    Vector3 oldCom = st.com;
    st.com = com;
    btCompoundShape* cs = st.compound.get();
    for (size_t i = 0; i < st.children.size(); ++i) {
        Collider* c = st.children[i];
        auto& s = *c->state_;
        cs->updateChildTransform(static_cast<int>(i),
                                 ToBt(s.pos + s.rot * c->ShapeOffset(s, s.scale) - com, s.rot),
                                 false);
    }
    cs->recalculateLocalAabb();
    if (st.inWorld) {
        const btTransform& cur = st.body->getWorldTransform();
        Quaternion q = FromBt(cur.getRotation());
        Vector3 origin = FromBt(cur.getOrigin()) - q * oldCom;
        btTransform t = ToBt(origin + q * com, q);
        btVector3 w = st.body->getAngularVelocity();
        st.body->setLinearVelocity(st.body->getLinearVelocity() +
                                   w.cross(ToBt(q * (com - oldCom))));
        st.body->setWorldTransform(t);
        st.body->setInterpolationWorldTransform(t);
        st.motion.target = t;
        impl_->world.updateSingleAabb(st.body.get());
    }
}

void PhysicsWorld::SyncBodies(float dt) {
    for (Rigidbody* rb : bodies_) {
        auto& st = *rb->state_;
        if (!st.live) continue;
        if (!st.body) {
            st.compound = std::make_unique<btCompoundShape>(false, 0);
            btRigidBody::btRigidBodyConstructionInfo info(1.f, &st.motion, st.compound.get(),
                                                          btVector3(1, 1, 1));
            st.body = std::make_unique<btRigidBody>(info);
            // No gyroscopic terms, so locked axes stay locked.
            st.body->setFlags(0);
            st.rec.kind = ObjRecord::Kind::Body;
            st.rec.body = rb;
            st.rec.children = &st.children;
            st.body->setUserPointer(&st.rec);
            st.kinematic = !rb->isKinematic;  // forces the set-up below
            st.compoundDirty = true;
        }
        btRigidBody* b = st.body.get();
        if (rb->isKinematic != st.kinematic) {
            bool was = st.inWorld;
            RemoveBodyFromWorld(rb);
            st.kinematic = rb->isKinematic;
            int flags = b->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                   btCollisionObject::CF_STATIC_OBJECT);
            if (st.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            b->setCollisionFlags(flags);
            st.rec.dynamic = !st.kinematic;
            if (st.kinematic) {
                b->setLinearVelocity(btVector3(0, 0, 0));
                b->setAngularVelocity(btVector3(0, 0, 0));
            } else if (was) {
                b->setLinearVelocity(ToBt(rb->velocity));
                b->setAngularVelocity(ToBt(rb->angularVelocity));
            }
            st.compoundDirty = true;
        }
        if (st.compoundDirty) {
            RebuildBody(rb);
        } else {
            if (!(rb->centerOfMass == st.com)) {
                rb->comExplicit_ = true;
                ApplyCenterOfMass(rb, rb->centerOfMass);
            }
            if (rb->mass != st.mass || rb->constraints != st.constraints ||
                rb->useGravity != st.useGravity) {
                UpdateMassProps(rb);
            }
        }
        st.useGravity = rb->useGravity;
        bool added = false;
        if (!st.inWorld) {
            AddBodyToWorld(rb);
            added = true;
            st.velocity = rb->velocity;
            st.angularVelocity = rb->angularVelocity;
            if (!st.kinematic) {
                b->setLinearVelocity(ToBt(rb->velocity));
                b->setAngularVelocity(ToBt(rb->angularVelocity));
            }
        }
        if (int layer = rb->gameObject()->layer; layer != st.layer || added) {
            bool changed = layer != st.layer;
            st.layer = layer;
            st.rec.layer = layer;
            if (changed && !added) RefreshProxy(b);
        }
        if (rb->sleepThreshold != st.sleepThreshold) {
            st.sleepThreshold = rb->sleepThreshold;
            float v = std::sqrt(2.f * std::max(0.f, rb->sleepThreshold));
            b->setSleepingThresholds(v, v);
            if (!st.kinematic) {
                if (rb->sleepThreshold <= 0.f)
                    b->forceActivationState(DISABLE_DEACTIVATION);
                else if (b->getActivationState() == DISABLE_DEACTIVATION)
                    b->forceActivationState(ACTIVE_TAG);
            }
        }

        // Placement: a moved Transform, MovePosition / MoveRotation.
        Vector3 p = rb->transform()->position();
        Quaternion q = rb->transform()->rotation();
        bool moved = !(p == st.pos) || !(q == st.rot);
        bool teleport = st.teleport;
        if (rb->hasMovePosition_) {
            p = rb->movePosition_;
            moved = true;
        }
        if (rb->hasMoveRotation_) {
            q = rb->moveRotation_;
            moved = true;
        }
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        st.teleport = false;
        if (moved) {
            btTransform t = ToBt(p + q * st.com, q);
            st.motion.target = t;
            if (!st.kinematic || teleport) {
                b->setWorldTransform(t);
                b->setInterpolationWorldTransform(t);
                if (st.kinematic) {
                    b->setInterpolationLinearVelocity(btVector3(0, 0, 0));
                    b->setInterpolationAngularVelocity(btVector3(0, 0, 0));
                }
                impl_->world.updateSingleAabb(b);
                b->activate(true);
            }
            if (!st.kinematic) {
                st.pos = p;
                st.rot = q;
            }
        }

        if (!st.kinematic) {
            if (!(rb->velocity == st.velocity)) {
                b->setLinearVelocity(ToBt(rb->velocity));
                b->activate(true);
            }
            if (!(rb->angularVelocity == st.angularVelocity)) {
                b->setAngularVelocity(ToBt(rb->angularVelocity));
                b->activate(true);
            }
        }
        if (rb->hasPending_) {
            if (!st.kinematic) {
                b->applyCentralForce(ToBt(rb->force_ + rb->acceleration_ * st.mass));
                b->applyTorque(ToBt(rb->torque_));
                b->applyCentralImpulse(ToBt(rb->impulse_));
                b->applyTorqueImpulse(ToBt(rb->angularImpulse_));
                b->setLinearVelocity(b->getLinearVelocity() +
                                     ToBt(rb->velocityChange_) * b->getLinearFactor());
                b->setAngularVelocity(
                    b->getAngularVelocity() +
                    ToBt(rb->angularVelocityChange_ + rb->angularAcceleration_ * dt));
            }
            if (rb->wakeRequest_) b->activate(true);
            if (rb->sleepRequest_ && !st.kinematic) {
                b->setLinearVelocity(btVector3(0, 0, 0));
                b->setAngularVelocity(btVector3(0, 0, 0));
                b->forceActivationState(ISLAND_SLEEPING);
                if (rb->sleepThreshold <= 0.f) b->setActivationState(DISABLE_DEACTIVATION);
            }
            rb->force_ = rb->torque_ = rb->impulse_ = rb->angularImpulse_ = {};
            rb->velocityChange_ = rb->angularVelocityChange_ = {};
            rb->acceleration_ = rb->angularAcceleration_ = {};
            rb->hasPending_ = rb->wakeRequest_ = rb->sleepRequest_ = false;
        }
        if (!st.kinematic) {
            btQuaternion bq = b->getWorldTransform().getRotation();
            b->setAngularVelocity(ProjectFrozen(b->getAngularVelocity(), bq, rb->constraints));
        }
        st.velocity = rb->velocity = FromBt(b->getLinearVelocity());
        st.angularVelocity = rb->angularVelocity = FromBt(b->getAngularVelocity());

        // Triggers that ride on the body.
        Vector3 bp = rb->transform()->position();
        Quaternion bq = rb->transform()->rotation();
        if (rb->hasMovePosition_ || moved) {
            bp = p;
            bq = q;
        }
        for (Collider* c : st.followers) {
            auto& s = *c->state_;
            if (!s.object) continue;
            btTransform t =
                ToBt(bp + bq * (s.pos + s.rot * c->ShapeOffset(s, s.scale)), bq * s.rot);
            s.object->setWorldTransform(t);
            s.object->setInterpolationWorldTransform(t);
            impl_->world.updateSingleAabb(s.object.get());
        }
    }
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
        st.preVel = st.body->getLinearVelocity();
        st.preAngVel = st.body->getAngularVelocity();
        st.preCom = st.body->getCenterOfMassPosition();
    }
    impl_->world.stepSimulation(dt, 0, dt);
    ++steps_;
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
            if (!b->isActive()) continue;
            btVector3 w = ProjectFrozen(b->getAngularVelocity(), bq, rb->constraints);
            float maxW = std::max(0.f, rb->maxAngularVelocity);
            if (w.length2() > maxW * maxW) w *= maxW / w.length();
            b->setAngularVelocity(w);
        }
        Quaternion q = FromBt(bq);
        Vector3 p = FromBt(t.getOrigin()) - q * st.com;
        if (!(p == st.pos) || !(q == st.rot)) {
            rb->transform()->SetPositionAndRotation(p, q);
            st.pos = rb->transform()->position();
            st.rot = rb->transform()->rotation();
        }
        st.velocity = rb->velocity = FromBt(b->getLinearVelocity());
        st.angularVelocity = rb->angularVelocity = FromBt(b->getAngularVelocity());
        if (!st.kinematic) impl_->world.updateSingleAabb(b);
        for (Collider* c : st.followers) {
            auto& s = *c->state_;
            if (!s.object) continue;
            btTransform ft = ToBt(st.pos + st.rot * (s.pos + s.rot * c->ShapeOffset(s, s.scale)),
                                  st.rot * s.rot);
            s.object->setWorldTransform(ft);
            s.object->setInterpolationWorldTransform(ft);
            impl_->world.updateSingleAabb(s.object.get());
        }
    }
}

// ---- wheels -----------------------------------------------------------------------------------

namespace {

struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    int layer;
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* own, int l)
        : ClosestRayResultCallback(from, to), self(own), layer(l) {
        // The default convex ray test is off by up to a tenth of a millimetre, which a stiff
        // spring turns into a jitter that walks a standing vehicle away.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        auto* r = static_cast<const ObjRecord*>(o->getUserPointer());
        if (!r || r->trigger) return false;
        if (r->body && self &&
            r->body == static_cast<const ObjRecord*>(self->getUserPointer())->body)
            return false;
        return Physics::LayersCollide(layer, r->layer);
    }
    int child = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& rr, bool normalInWorld) override {
        if (rr.m_hitFraction <= kInsideFraction) return m_closestHitFraction;
        child = rr.m_localShapeInfo ? rr.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(rr, normalInWorld);
    }
};

// Grip of a sliding tyre. Below the extremum slip the tyre has all the grip of the extremum (the
// rising part of the curve is where a gripping tyre lives), so a slide that has slowed that far
// grips again; beyond it the curve falls to the asymptote.
float SlidingGrip(const WheelFrictionCurve& c, float slip) {
    return std::fabs(slip) <= c.extremumSlip ? c.extremumValue : c.Evaluate(slip);
}

Collider* ColliderOf(const ObjRecord& r, int index) {
    if (r.kind != ObjRecord::Kind::Body) return r.collider;
    if (!r.children || r.children->empty()) return nullptr;
    if (index >= 0 && index < static_cast<int>(r.children->size()))
        return (*r.children)[static_cast<size_t>(index)];
    return r.children->size() == 1 ? r.children->front() : nullptr;
}

}  // namespace

void PhysicsWorld::ComputeSprungMasses(Rigidbody* rb) {
    auto& st = *rb->state_;
    const float M = st.kinematic ? 0.f : std::max(rb->mass, 1e-4f);
    Quaternion inv = Quaternion::Inverse(rb->transform()->rotation());
    Vector3 com = FromBt(st.body->getCenterOfMassPosition());
    // Each wheel's place in the body's ground plane, relative to the centre of mass.
    double n = 0, sx = 0, sz = 0, sxx = 0, sxz = 0, szz = 0;
    for (WheelCollider* w : st.wheels) {
        if (!w->state_->live) continue;
        Vector3 l = inv * (w->transform()->TransformPoint(w->center) - com);
        n += 1, sx += l.x, sz += l.z, sxx += l.x * l.x, sxz += l.x * l.z, szz += l.z * l.z;
    }
    if (n == 0) return;
    if (n == 1) {
        for (WheelCollider* w : st.wheels)
            if (w->state_->live) w->sprungMass_ = M;
        return;
    }
    // The shares closest to equal that balance the body about its centre of mass (least squares,
    // lightly regularised so wheels in a line still solve).
    double eps = 1e-6 * (1.0 + sxx + szz);
    btMatrix3x3 a(static_cast<float>(n + eps), static_cast<float>(sx), static_cast<float>(sz),
                  static_cast<float>(sx), static_cast<float>(sxx + eps), static_cast<float>(sxz),
                  static_cast<float>(sz), static_cast<float>(sxz), static_cast<float>(szz + eps));
    float even = M / static_cast<float>(n);
    btVector3 rhs(0.f, -even * static_cast<float>(sx), -even * static_cast<float>(sz));
    btVector3 lambda = a.inverse() * rhs;
    float total = 0.f;
    for (WheelCollider* w : st.wheels) {
        if (!w->state_->live) continue;
        Vector3 l = inv * (w->transform()->TransformPoint(w->center) - com);
        float m = std::max(0.f, even + lambda.x() + lambda.y() * l.x + lambda.z() * l.z);
        w->sprungMass_ = m;
        total += m;
    }
    if (total > 0.f)
        for (WheelCollider* w : st.wheels)
            if (w->state_->live) w->sprungMass_ *= M / total;
}

void PhysicsWorld::UpdateWheels(Rigidbody* rb, float dt) {
    auto& st = *rb->state_;
    btRigidBody* body = st.body.get();
    ComputeSprungMasses(rb);
    const bool dynamic = !st.kinematic;
    bool awake = body->isActive();
    if (dynamic && !awake)
        for (WheelCollider* w : st.wheels)
            if (w->state_->live && w->motorTorque != 0.f) {
                body->activate(true);
                awake = true;
                break;
            }
    const bool pushes = dynamic && awake;
    const btVector3 com = body->getCenterOfMassPosition();
    btVector3 V = body->getLinearVelocity(), W = body->getAngularVelocity();
    const float invM = pushes ? body->getInvMass() : 0.f;
    const btVector3 LF = body->getLinearFactor();
    btMatrix3x3 Iinv = body->getInvInertiaTensorWorld();
    if (!pushes) Iinv.setValue(0, 0, 0, 0, 0, 0, 0, 0, 0);
    if (pushes) {
        // Where the body is heading this step before the wheels act: gravity and gathered forces.
        V += (body->getGravity() * LF + body->getTotalForce() * invM) * dt;
        W += Iinv * body->getTotalTorque() * dt;
    }
    const float g = rb->useGravity ? Physics::gravity.magnitude() : 0.f;
    auto velAt = [&](const btVector3& r) { return V + W.cross(r); };
    auto applyImpulse = [&](const btVector3& r, const btVector3& j) {
        if (!pushes) return;
        btVector3 jl = j * LF;
        V += jl * invM;
        W += Iinv * r.cross(jl);
    };
    auto invMassAlong = [&](const btVector3& r, const btVector3& d) -> float {
        if (!pushes) return 0.f;
        btVector3 dl = d * LF;
        btVector3 dv = dl * invM + (Iinv * r.cross(dl)).cross(r);
        return dv.dot(d);
    };

    auto& work = impl_->wheels;
    work.clear();
    for (WheelCollider* w : st.wheels) {
        if (!w->state_->live) {
            w->grounded_ = false;
            continue;
        }
        WheelWork k;
        k.w = w;
        Transform* t = w->transform();
        Quaternion tr = t->rotation();
        Vector3 top = t->TransformPoint(w->center);
        Vector3 up = tr * Vector3::up();
        const float R = std::max(w->radius, 1e-3f);
        const float D = std::max(w->suspensionDistance, 0.f);
        if (w->rpm != w->lastRpm_) w->spin_ = w->rpm * (2.f * Mathf::PI / 60.f);
        k.spin = w->spin_;
        k.invIw = 1.f / (0.5f * std::max(w->mass, 1e-3f) * R * R);
        k.spin += w->motorTorque * dt * k.invIw;
        k.spin -= k.spin * std::min(1.f, std::max(0.f, w->wheelDampingRate) * dt * k.invIw);

        btVector3 from = ToBt(top), to = ToBt(top - up * (D + R));
        WheelRay ray(from, to, body, w->gameObject()->layer);
        RayTest(impl_->world, from, to, ray);
        w->compression_ = 0.f;
        if (ray.hasHit()) {
            float d = ray.m_closestHitFraction * (D + R);
            float length = d - R;
            float compression = D - Mathf::Clamp(length, 0.f, D);
            k.grounded = true;
            k.point = ray.m_hitPointWorld;
            k.normal = ray.m_hitNormalWorld.normalized();
            k.up = ToBt(up);
            k.r = k.point - com;
            auto* hr = static_cast<const ObjRecord*>(ray.m_collisionObject->getUserPointer());
            k.groundCollider = hr ? ColliderOf(*hr, ray.child) : nullptr;
            if (hr && hr->kind == ObjRecord::Kind::Body) {
                auto* gb = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject));
                if (gb) {
                    k.vGround = PointVelocity(*gb, k.point);
                    if (!gb->isStaticOrKinematicObject()) k.groundBody = gb;
                }
            }
            // Suspension as a soft contact solved with the tyres: the spring's push at this
            // compression plus a velocity term (damper, and the spring's own change over the step,
            // taken implicitly so stiff springs on light bodies stay calm).
            const JointSpring& sp = w->suspensionSpring;
            k.push = (w->sprungMass_ * g + sp.spring * (compression - sp.targetPosition * D)) * dt;
            k.soft = (std::max(0.f, sp.damper) + std::max(0.f, sp.spring) * dt) * dt;
            k.accV = std::max(0.f, -k.push);
            w->compression_ = compression;
            if (length < 0.f) {
                k.bottomed = true;
                k.bias = 0.2f * (-length) / dt;
            }
            applyImpulse(k.r, k.up * (k.push + k.accV));
            k.wu = invMassAlong(k.r, k.up);
            btVector3 fw =
                ToBt(Quaternion::AngleAxis(w->steerAngle, up) * (tr * Vector3::forward()));
            fw -= k.normal * fw.dot(k.normal);
            if (fw.length2() > 1e-6f) {
                k.fwd = fw.normalized();
                k.side = k.normal.cross(k.fwd);
                k.friction = true;
                k.wf = invMassAlong(k.r, k.fwd);
                k.ws = invMassAlong(k.r, k.side);
            }
            k.wn = invMassAlong(k.r, k.normal);
        }
        work.push_back(k);
    }

    // The tyres and brakes against the body, a few rounds of sequential impulses.
    // Sweeps alternate direction so no wheel's place in the list biases the result.
    const int count = static_cast<int>(work.size());
    for (int it = 0; it < kWheelIterations; ++it) {
        for (int n = 0; n < count; ++n) {
            WheelWork& k = work[static_cast<size_t>((it & 1) ? count - 1 - n : n)];
            WheelCollider* w = k.w;
            const float R = std::max(w->radius, 1e-3f);
            const float lb = std::max(0.f, w->brakeTorque) * dt;
            if (!k.grounded || !k.friction) {
                // In the air the brake only has the wheel's own spin to stop.
                float acc = Mathf::Clamp(k.accB - k.spin / k.invIw, -lb, lb);
                k.spin += (acc - k.accB) * k.invIw;
                k.accB = acc;
            }
            if (!k.grounded) continue;
            {
                float u = -(velAt(k.r) - k.vGround).dot(k.up);  // compression speed
                float acc =
                    std::max(-k.push, k.accV + (k.soft * u - k.accV) / (1.f + k.soft * k.wu));
                applyImpulse(k.r, k.up * (acc - k.accV));
                k.accV = acc;
                k.load = std::max(0.f, (k.push + k.accV) / dt);
            }
            if (k.bottomed && k.wn > 0.f) {
                float vn = (velAt(k.r) - k.vGround).dot(k.normal);
                float acc = std::max(0.f, k.accN + (k.bias - vn) / k.wn);
                applyImpulse(k.r, k.normal * (acc - k.accN));
                k.accN = acc;
            }
            if (!k.friction) continue;
            float load = k.load + k.accN / dt;
            const WheelFrictionCurve& ff = w->forwardFriction;
            const WheelFrictionCurve& sf = w->sidewaysFriction;
            k.capL = std::max(
                0.f, load * dt * ff.stiffness *
                         (w->slidingF_ ? SlidingGrip(ff, w->lastSlipF_) : ff.extremumValue));
            k.capS = std::max(
                0.f, load * dt * sf.stiffness *
                         (w->slidingS_ ? SlidingGrip(sf, w->lastSlipS_) : sf.extremumValue));
            {
                // Tyre and brake together: the wheel is light next to the body, so solving them
                // one after the other would take many rounds to agree. Take this wheel's own
                // impulses out, then find both totals at once.
                const float rInv = R * k.invIw;
                float vFree = (velAt(k.r) - k.vGround).dot(k.fwd) - k.accL * k.wf;
                float spinFree = k.spin + k.accL * rInv - k.accB * k.invIw;
                float p = 0.f, br = 0.f;
                bool solved = false;
                if (k.wf > 0.f) {
                    // Locked wheel, gripping tyre.
                    p = -vFree / k.wf;
                    br = p * R - spinFree / k.invIw;
                    if (std::fabs(br) <= lb) {
                        if (std::fabs(p) > k.capL) {
                            p = Mathf::Clamp(p, -k.capL, k.capL);
                            br = Mathf::Clamp(p * R - spinFree / k.invIw, -lb, lb);
                        }
                        solved = true;
                    }
                }
                if (!solved) {
                    // The brake slips (or there is none): it pulls at full strength against the
                    // spin it would have stopped; the tyre rolls the wheel along as far as grip
                    // allows.
                    float need = k.wf > 0.f ? br : -(spinFree - vFree / R) / k.invIw;
                    br = Mathf::Clamp(need, -lb, lb);
                    float spin1 = spinFree + br * k.invIw;
                    p = -(vFree - spin1 * R) / (k.wf + R * rInv);
                    p = Mathf::Clamp(p, -k.capL, k.capL);
                }
                applyImpulse(k.r, k.fwd * (p - k.accL));
                k.accL = p;
                k.accB = br;
                k.spin = spinFree - p * rInv + br * k.invIw;
            }
            if (k.ws > 0.f) {
                float v = (velAt(k.r) - k.vGround).dot(k.side);
                float acc = Mathf::Clamp(k.accS - v / k.ws, -k.capS, k.capS);
                applyImpulse(k.r, k.side * (acc - k.accS));
                k.accS = acc;
            }
        }
    }

    for (WheelWork& k : work) {
        WheelCollider* w = k.w;
        const float R = std::max(w->radius, 1e-3f);
        w->spin_ = k.spin;
        w->rpm = w->lastRpm_ = k.spin * (60.f / (2.f * Mathf::PI));
        w->spinAngle_ = Mathf::Repeat(w->spinAngle_ + k.spin * dt * Mathf::Rad2Deg, 360.f);
        w->grounded_ = k.grounded;
        if (!k.grounded) {
            w->hit_ = WheelHit{};
            w->slidingF_ = w->slidingS_ = false;
            w->lastSlipF_ = w->lastSlipS_ = 0.f;
            continue;
        }
        btVector3 vRel = velAt(k.r) - k.vGround;
        float vl = k.friction ? vRel.dot(k.fwd) : 0.f;
        float vs = k.friction ? vRel.dot(k.side) : 0.f;
        float surf = k.spin * R;
        float slipF = (vl - surf) / std::max(std::max(std::fabs(vl), std::fabs(surf)), 1.f);
        // Sideways slip is the sideways ground speed in m/s, the unit the curves are tuned in
        // (extremum slips of 0.2 to 2); an angle in radians never reached an extremum of 2.
        float slipS = vs;
        w->slidingF_ = k.capL > 0.f && std::fabs(k.accL) >= 0.999f * k.capL;
        w->slidingS_ = k.capS > 0.f && std::fabs(k.accS) >= 0.999f * k.capS;
        w->lastSlipF_ = slipF;
        w->lastSlipS_ = slipS;
        WheelHit& h = w->hit_;
        h.point = FromBt(k.point);
        h.normal = FromBt(k.normal);
        h.forwardDir = FromBt(k.fwd);
        h.sidewaysDir = FromBt(k.side);
        h.force = k.load + k.accN / dt;
        h.forwardSlip = slipF;
        h.sidewaysSlip = slipS;
        h.collider = k.groundCollider;
        if (pushes) {
            btVector3 f =
                (k.up * (k.push + k.accV) + k.fwd * k.accL + k.side * k.accS + k.normal * k.accN) /
                dt;
            body->applyForce(f, k.r);
            if (k.groundBody) {
                k.groundBody->applyForce(-f, k.point - k.groundBody->getCenterOfMassPosition());
                k.groundBody->activate();
            }
        }
    }
}

// ---- contacts and triggers --------------------------------------------------------------------

void PhysicsWorld::CollectContacts() {
    auto& I = *impl_;
    I.points.clear();
    int order = 0;
    const int manifolds = I.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* man = I.dispatcher.getManifoldByIndexInternal(m);
        const int np = man->getNumContacts();
        if (np == 0) continue;
        auto* r0 = static_cast<const ObjRecord*>(man->getBody0()->getUserPointer());
        auto* r1 = static_cast<const ObjRecord*>(man->getBody1()->getUserPointer());
        if (!r0 || !r1) continue;
        const bool trig = r0->trigger || r1->trigger;
        const bool sleeping = !man->getBody0()->isActive() && !man->getBody1()->isActive();
        for (int k = 0; k < np; ++k) {
            const btManifoldPoint& pt = man->getContactPoint(k);
            float d = pt.getDistance();
            if (trig ? d > 0.f : d > kContactOffset) continue;
            Collider* c0 = ColliderOf(*r0, pt.m_index0);
            Collider* c1 = ColliderOf(*r1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool swap = c0->GetInstanceID() > c1->GetInstanceID();
            PointRec p;
            p.a = swap ? c1 : c0;
            p.b = swap ? c0 : c1;
            p.key = PairKey(p.a, p.b);
            p.trigger = trig ? 1 : 0;
            p.order = order++;
            // Bullet's normal points from body 1 towards body 0.
            p.normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            p.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5);
            p.separation = d;
            p.impulse = pt.getAppliedImpulse();
            p.sleeping = sleeping;
            I.points.push_back(p);
        }
    }
    std::sort(I.points.begin(), I.points.end(), [](const PointRec& x, const PointRec& y) {
        if (x.key != y.key) return x.key < y.key;
        if (x.trigger != y.trigger) return x.trigger < y.trigger;
        return x.order < y.order;
    });
    std::swap(I.prev, I.curr);
    I.curr.clear();
    for (size_t i = 0; i < I.points.size();) {
        size_t j = i;
        bool sleeping = true;
        while (j < I.points.size() && I.points[j].key == I.points[i].key &&
               I.points[j].trigger == I.points[i].trigger) {
            sleeping = sleeping && I.points[j].sleeping;
            ++j;
        }
        PairEntry e;
        e.key = I.points[i].key;
        e.trigger = I.points[i].trigger;
        e.a = I.points[i].a;
        e.b = I.points[i].b;
        e.first = static_cast<int>(i);
        e.count = static_cast<int>(j - i);
        e.sleeping = sleeping;
        I.curr.push_back(e);
        i = j;
    }
    // Pairs that ended, began or go on, delivered in that order.
    I.events.clear();
    auto less = [](const PairEntry& x, const PairEntry& y) {
        return x.key != y.key ? x.key < y.key : x.trigger < y.trigger;
    };
    for (int pass = 0; pass < 3; ++pass) {
        size_t a = 0, b = 0;
        while (a < I.prev.size() || b < I.curr.size()) {
            if (b == I.curr.size() || (a < I.prev.size() && less(I.prev[a], I.curr[b]))) {
                if (pass == 0 && I.prev[a].a)
                    I.events.push_back({Event::Exit, static_cast<int>(a)});
                ++a;
            } else if (a == I.prev.size() || less(I.curr[b], I.prev[a])) {
                if (pass == 1) I.events.push_back({Event::Enter, static_cast<int>(b)});
                ++b;
            } else {
                // A pair whose collider went away and came back is a new meeting.
                if (!I.prev[a].a) {
                    if (pass == 1) I.events.push_back({Event::Enter, static_cast<int>(b)});
                } else if (pass == 2 && !I.curr[b].sleeping) {
                    I.events.push_back({Event::Stay, static_cast<int>(b)});
                }
                ++a, ++b;
            }
        }
    }
}

void PhysicsWorld::PurgePairs(const Collider* c) {
    auto& I = *impl_;
    for (auto* list : {&I.prev, &I.curr})
        for (PairEntry& e : *list)
            if (e.a == c || e.b == c) e.a = e.b = nullptr;
}

void PhysicsWorld::DeliverEvents() {
    auto& I = *impl_;
    if (I.events.empty()) return;
    // Receivers of a side: the collider's object and the object of its body.
    auto send = [&](Collider* self, auto&& call) {
        // Handles first: a callback may destroy either object outright.
        Handle<GameObject> objs[2] = {self->gameObject(), nullptr};
        if (Rigidbody* rb = self->state_->attached; rb && rb->gameObject() != self->gameObject())
            objs[1] = rb->gameObject();
        for (Handle<GameObject>& h : objs) {
            for (size_t i = 0;; ++i) {
                GameObject* g = h.get();
                if (!g || g->isDestroyed() || !g->activeInHierarchy()) break;
                const auto& comps = g->components();
                if (i >= comps.size()) break;
                auto* beh = dynamic_cast<Behaviour*>(comps[i].get());
                if (!beh || !beh->isActiveAndEnabled()) continue;
                call(beh);
            }
        }
    };
    auto velocityOf = [&](const Collider* c, const btVector3& p) -> btVector3 {
        Rigidbody* rb = c->state_->attached;
        if (!rb || !rb->state_->inWorld) return btVector3(0, 0, 0);
        auto& bs = *rb->state_;
        return bs.preVel + bs.preAngVel.cross(p - bs.preCom);
    };
    auto fill = [&](const PairEntry& e, bool forA, bool withContacts) {
        Collision& col = I.collision;
        Collider* self = forA ? e.a : e.b;
        Collider* other = forA ? e.b : e.a;
        col.collider = other;
        col.rigidbody = other->state_->attached;
        col.gameObject = other->gameObject();
        col.transform = col.rigidbody ? col.rigidbody->transform() : other->transform();
        col.contacts.clear();
        btVector3 impulse(0, 0, 0);
        btVector3 p0(0, 0, 0);
        if (withContacts) {
            for (int i = 0; i < e.count; ++i) {
                const PointRec& pr = I.points[static_cast<size_t>(e.first + i)];
                ContactPoint cp;
                cp.point = FromBt(pr.point);
                cp.normal = FromBt(forA ? pr.normal : -pr.normal);
                cp.separation = pr.separation;
                cp.impulse = pr.impulse;
                cp.thisCollider = self;
                cp.otherCollider = other;
                col.contacts.push_back(cp);
                impulse += (forA ? pr.normal : -pr.normal) * pr.impulse;
                if (i == 0) p0 = pr.point;
            }
        }
        col.impulse = FromBt(impulse);
        col.relativeVelocity = FromBt(velocityOf(other, p0) - velocityOf(self, p0));
    };
    for (const Event& ev : I.events) {
        const bool exit = ev.kind == Event::Exit;
        const auto& list = exit ? I.prev : I.curr;
        const size_t idx = static_cast<size_t>(ev.index);
        for (int side = 0; side < 2; ++side) {
            const PairEntry& e = list[idx];
            if (!e.a || !e.b) break;
            Collider* self = side == 0 ? e.a : e.b;
            Collider* other = side == 0 ? e.b : e.a;
            if (e.trigger) {
                Handle<Collider> otherH(other);
                send(self, [&](Behaviour* b) {
                    if (!otherH) return;
                    switch (ev.kind) {
                        case Event::Enter:
                            Guard(b, "OnTriggerEnter", [&] { b->OnTriggerEnter(otherH.get()); });
                            break;
                        case Event::Stay:
                            Guard(b, "OnTriggerStay", [&] { b->OnTriggerStay(otherH.get()); });
                            break;
                        case Event::Exit:
                            Guard(b, "OnTriggerExit", [&] { b->OnTriggerExit(otherH.get()); });
                            break;
                    }
                });
            } else {
                send(self, [&](Behaviour* b) {
                    // Refilled per receiver: a callback may have changed the pair.
                    const PairEntry& cur = list[idx];
                    if (!cur.a || !cur.b) return;
                    fill(cur, side == 0, !exit);
                    switch (ev.kind) {
                        case Event::Enter:
                            Guard(b, "OnCollisionEnter", [&] { b->OnCollisionEnter(I.collision); });
                            break;
                        case Event::Stay:
                            Guard(b, "OnCollisionStay", [&] { b->OnCollisionStay(I.collision); });
                            break;
                        case Event::Exit:
                            Guard(b, "OnCollisionExit", [&] { b->OnCollisionExit(I.collision); });
                            break;
                    }
                });
            }
        }
    }
    I.events.clear();
}

// ---- queries ----------------------------------------------------------------------------------

namespace {

struct QueryFilter {
    int mask;
    bool triggers;
    bool Accept(const btCollisionObject* o) const {
        auto* r = static_cast<const ObjRecord*>(o->getUserPointer());
        if (!r) return false;
        if (r->trigger && !triggers) return false;
        if (r->kind == ObjRecord::Kind::Body) return true;  // per collider below
        return (mask & (1 << (r->layer & 31))) != 0;
    }
    Collider* Resolve(const btCollisionObject* o, int index) const {
        auto* r = static_cast<const ObjRecord*>(o->getUserPointer());
        Collider* c = r ? ColliderOf(*r, index) : nullptr;
        if (!c) return nullptr;
        if (r->kind == ObjRecord::Kind::Body && !(mask & (1 << (c->gameObject()->layer & 31))))
            return nullptr;
        return c;
    }
};

struct ClosestRay : btCollisionWorld::RayResultCallback {
    QueryFilter f;
    btVector3 from, to, point, normal;
    Collider* collider = nullptr;
    int triangle = -1;
    ClosestRay(const btVector3& a, const btVector3& b, QueryFilter q) : f(q), from(a), to(b) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return f.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        if (r.m_hitFraction > m_closestHitFraction || r.m_hitFraction <= kInsideFraction)
            return m_closestHitFraction;
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = f.Resolve(r.m_collisionObject, index);
        if (!c) return m_closestHitFraction;
        auto* rec = static_cast<const ObjRecord*>(r.m_collisionObject->getUserPointer());
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        triangle = rec->kind == ObjRecord::Kind::Body ? -1 : index;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point.setInterpolate3(from, to, r.m_hitFraction);
        return r.m_hitFraction;
    }
};

// A hit as queries report it: the body's transform when the collider belongs to one.
RaycastHit MakeHit(Collider* c, const btVector3& point, const btVector3& normal, float distance,
                   int triangle) {
    RaycastHit h;
    h.point = FromBt(point);
    h.normal = FromBt(normal.normalized());
    h.distance = distance;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.transform = h.rigidbody ? h.rigidbody->transform() : c->transform();
    h.triangleIndex = triangle;
    return h;
}

struct AllRays : btCollisionWorld::RayResultCallback {
    QueryFilter f;
    btVector3 from, to;
    float length;
    RaycastHit* buffer;
    int capacity;
    int count = 0;
    std::vector<RaycastHit>* all;
    AllRays(const btVector3& a, const btVector3& b, float len, QueryFilter q, RaycastHit* buf,
            int cap, std::vector<RaycastHit>* out)
        : f(q), from(a), to(b), length(len), buffer(buf), capacity(cap), all(out) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return f.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        if (r.m_hitFraction <= kInsideFraction) return m_closestHitFraction;
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = f.Resolve(r.m_collisionObject, index);
        if (!c) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        auto* rec = static_cast<const ObjRecord*>(r.m_collisionObject->getUserPointer());
        btVector3 p;
        p.setInterpolate3(from, to, r.m_hitFraction);
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        Add(MakeHit(c, p, n, r.m_hitFraction * length,
                    rec->kind == ObjRecord::Kind::Body ? -1 : index));
        // Keep going: every collider along the ray.
        return m_closestHitFraction;
    }
    void Add(const RaycastHit& h) {
        // One hit per collider, the nearest.
        RaycastHit* data = all ? all->data() : buffer;
        int n = all ? static_cast<int>(all->size()) : count;
        for (int i = 0; i < n; ++i)
            if (data[i].collider == h.collider) {
                if (h.distance < data[i].distance) data[i] = h;
                return;
            }
        if (all) {
            all->push_back(h);
            return;
        }
        if (count < capacity) {
            buffer[count++] = h;
            return;
        }
        // Full: replace the farthest if this one is nearer.
        int far = 0;
        for (int i = 1; i < count; ++i)
            if (buffer[i].distance > buffer[far].distance) far = i;
        if (h.distance < buffer[far].distance) buffer[far] = h;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    QueryFilter f;
    btVector3 point, normal;
    Collider* collider = nullptr;
    explicit SweepCallback(QueryFilter q) : f(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return f.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = f.Resolve(r.m_hitCollisionObject, index);
        if (!c) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        point = r.m_hitPointLocal;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

namespace {
// Rays of unlimited length stop where the world's contents end.
float Reach(btDiscreteDynamicsWorld& w, Vector3 origin, float maxDistance) {
    if (std::isfinite(maxDistance) && maxDistance < 1e6f) return maxDistance;
    btVector3 lo, hi;
    w.getBroadphase()->getBroadphaseAabb(lo, hi);
    float far = 0.f;
    for (int i = 0; i < 8; ++i) {
        btVector3 c((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(),
                    (i & 4) ? hi.z() : lo.z());
        far = std::max(far, (c - ToBt(origin)).length());
    }
    float reach = far + 1.f;
    return std::isfinite(maxDistance) ? std::min(maxDistance, reach) : reach;
}
}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           int layerMask, bool hitTriggers) {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.f || !(maxDistance > 0.f)) return false;
    float len = Reach(impl_->world, origin, maxDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * len);
    ClosestRay cb(from, to, {layerMask, hitTriggers});
    RayTest(impl_->world, from, to, cb);
    if (!cb.collider) return false;
    if (hit)
        *hit =
            MakeHit(cb.collider, cb.point, cb.normal, cb.m_closestHitFraction * len, cb.triangle);
    return true;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, RaycastHit* results, int size,
                             float maxDistance, int layerMask, bool hitTriggers,
                             std::vector<RaycastHit>* all) {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.f || !(maxDistance > 0.f)) return 0;
    float len = Reach(impl_->world, origin, maxDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * len);
    AllRays cb(from, to, len, {layerMask, hitTriggers}, results, size, all);
    RayTest(impl_->world, from, to, cb);
    auto nearer = [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; };
    if (all) {
        std::sort(all->begin(), all->end(), nearer);
        return static_cast<int>(all->size());
    }
    std::sort(results, results + cb.count, nearer);
    return cb.count;
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                              float maxDistance, int layerMask, bool hitTriggers) {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.f || !(maxDistance > 0.f) || !(radius > 0.f)) return false;
    float len = Reach(impl_->world, origin, maxDistance);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * len));
    SweepCallback cb({layerMask, hitTriggers});
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.collider) return false;
    if (hit) *hit = MakeHit(cb.collider, cb.point, cb.normal, cb.m_closestHitFraction * len, -1);
    return true;
}

}  // namespace engine
