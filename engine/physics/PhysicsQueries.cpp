// PhysicsWorld, queries: ray, ray-all and sphere casts.
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Ray casts. Bullet casts rays against convex shapes with an iterative convex cast whose
// tolerance grows with the shape, so a long ray over a big ground box misses it outright. Boxes
// (alone or as children of a body) are tested here exactly with slabs, which is also cheaper;
// every other shape goes through Bullet's own ray test.

// Entry of the segment from -> to into an axis-aligned box of half extents `half` centred at
// the origin; false when it misses, starts inside or enters no earlier than `limit`.
bool SegmentIntoBox(const btVector3& from, const btVector3& to, const btVector3& half,
                    btScalar limit, btScalar& fraction, btVector3& normal) {
    // Slab test in fractions of the segment: each axis gives the interval in which the segment
    // lies between that pair of faces, and the box is hit while the latest entry comes no later
    // than the earliest exit. From x = -5 to x = 5 with half 1, d is 10, so t0 = (-1 + 5) / 10 =
    // 0.4 and t1 = 0.6; the hit is at 0.4 with normal -x.
    const btVector3 d = to - from;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, so dividing by d would blow up. The axis either rules
        // the box out, when the start lies outside the slab, or sets no bound at all.
        if (btFabs(d[i]) < btScalar(1e-12)) {
            if (btFabs(from[i]) > half[i]) return false;
            continue;
        }
        const btScalar inv = btScalar(1) / d[i];
        btScalar t0 = (-half[i] - from[i]) * inv, t1 = (half[i] - from[i]) * inv;
        btScalar s = -1;
        // A segment running towards negative values meets the + face first, so the crossings swap
        // and the normal points along + instead.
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
        // Strictly greater, so a segment that just grazes an edge still counts.
        if (enter > leave) return false;
    }
    // axis stays -1 when all three axes were skipped as parallel, as with a segment of no length.
    // A start inside the box gives a negative enter, and an enter above 1 lies past the segment's
    // end.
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
    // The segment is moved into the box's frame rather than the box into the world. The transform
    // is rigid, so the fraction found there holds for the world segment too. The callback's
    // closest fraction is the limit, which drops boxes behind a hit already taken.
    if (!SegmentIntoBox(t.invXform(from), t.invXform(to), box.getHalfExtentsWithMargin(),
                        cb.m_closestHitFraction, fraction, n))
        return;
    // A child's index travels in m_triangleIndex, as in Bullet's own compound test. A lone box
    // passes no info, which the callbacks read as index -1. The info lives on this stack frame, so
    // a callback must not keep the pointer.
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    btCollisionWorld::LocalRayResult r(o, child >= 0 ? &info : nullptr, t.getBasis() * n, fraction);
    cb.addSingleResult(r, true);
}

// Visits the objects whose bounds the ray crosses and picks the exact test for each one. The hits
// go into `cb`, whose closest fraction in turn limits the box tests that follow.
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
        // Normalizing divides by the length, so `from` and `to` must differ.
        btVector3 dir = (b - a).normalized();
        for (int i = 0; i < 3; ++i) {
            // Bullet's ray against bounds test multiplies by these inverses. An axis without
            // movement gets a huge finite number, because infinity times zero would give NaN.
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        // The direction is of unit length, so the limit along it is the ray's length: b - a = (3,
        // 4, 0) gives 5.
        m_lambda_max = dir.dot(b - a);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than fraction 0, so no further shape is tested.
        if (cb.m_closestHitFraction == btScalar(0)) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Asked before any shape is looked at, so filtered objects cost no exact test.
        if (!cb.needsCollision(o->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        const btTransform& t = o->getWorldTransform();
        const int type = shape->getShapeType();
        if (type == BOX_SHAPE_PROXYTYPE) {
            RayIntoBox(from, to, o, *static_cast<const btBoxShape*>(shape), t, -1, cb);
            return true;
        }
        // A body whose children are all boxes is tested child by child. A single child of another
        // kind sends the whole compound through Bullet's test, its boxes included.
        if (type == COMPOUND_SHAPE_PROXYTYPE) {
            auto* cs = static_cast<const btCompoundShape*>(shape);
            bool boxes = true;
            for (int i = 0; i < cs->getNumChildShapes() && boxes; ++i)
                boxes = cs->getChildShape(i)->getShapeType() == BOX_SHAPE_PROXYTYPE;
            if (boxes) {
                // The index i goes along with the hit, so that the callback can tell which
                // collider of the body was struck.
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

}  // namespace

namespace physics_detail {

// Goes to the broadphase directly instead of through the world's own rayTest, which would test
// boxes with Bullet's convex cast.
void RayTest(btCollisionWorld& w, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& cb) {
    RayWalker walker(from, to, cb);
    w.getBroadphase()->rayTest(from, to, walker);
}

}  // namespace physics_detail

namespace {

// Filters in two stages: Accept judges a whole object before its shape is tested, Resolve judges
// the single collider once a hit is known. A body needs the second stage because its colliders may
// be on different layers.
struct QueryFilter {
    int mask;
    bool triggers;
    bool Accept(const btCollisionObject* o) const {
        auto* r = static_cast<const ObjRecord*>(o->getUserPointer());
        if (!r) return false;
        if (r->trigger && !triggers) return false;
        if (r->kind == ObjRecord::Kind::Body) return true;  // per collider below
        // Masking with 31 keeps the shift within the 32 bits of the mask. Layer 3 tests the bit of
        // value 8.
        return (mask & (1 << (r->layer & 31))) != 0;
    }
    // Null means the hit does not count, and callers must then leave their state as it was.
    Collider* Resolve(const btCollisionObject* o, int index) const {
        auto* r = static_cast<const ObjRecord*>(o->getUserPointer());
        Collider* c = r ? ColliderOf(*r, index) : nullptr;
        if (!c) return nullptr;
        if (r->kind == ObjRecord::Kind::Body && !(mask & (1 << (c->gameObject()->layer & 31))))
            return nullptr;
        return c;
    }
};

// Keeps the nearest accepted hit. Lowering m_closestHitFraction with each one is what lets
// RayIntoBox skip boxes farther away.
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
        // Hits at or below kInsideFraction are dropped, so a ray ignores the shape it starts in,
        // as SegmentIntoBox does for boxes.
        if (r.m_hitFraction > m_closestHitFraction || r.m_hitFraction <= kInsideFraction)
            return m_closestHitFraction;
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = f.Resolve(r.m_collisionObject, index);
        // The fraction stays untouched, so a collider that is filtered out does not hide those
        // behind it.
        if (!c) return m_closestHitFraction;
        auto* rec = static_cast<const ObjRecord*>(r.m_collisionObject->getUserPointer());
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        // For a body the index names a child of the compound, not a triangle of a mesh, so none is
        // reported.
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

// Gathers one hit per collider, into `all` when it is given and otherwise into the caller's
// buffer. m_closestHitFraction is not lowered, so a near hit does not cut off the ones behind it.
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
        // A hit at fraction 0.25 of a ray of length 40 is reported at distance 10.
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
        // A full buffer ends up with the nearest hits, in whatever order they arrive: holding 3
        // and 9, it swaps the 9 for a hit at 5 and ignores one at 12.
        for (int i = 1; i < count; ++i)
            if (buffer[i].distance > buffer[far].distance) far = i;
        if (h.distance < buffer[far].distance) buffer[far] = h;
    }
};

// The sphere cast's counterpart of ClosestRay, fed by Bullet's own sweep. It has no
// kInsideFraction test, so a hit at fraction 0 is accepted.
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
        // In spite of its name, Bullet gives this point in world space.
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
    // Short finite distances are used as they are, without asking the broadphase for its bounds.
    if (std::isfinite(maxDistance) && maxDistance < 1e6f) return maxDistance;
    btVector3 lo, hi;
    w.getBroadphase()->getBroadphaseAabb(lo, hi);
    float far = 0.f;
    // The bits of i pick a corner of the bounds: i = 5 takes hi x, lo y and hi z. No point of a
    // box is farther away than its farthest corner.
    for (int i = 0; i < 8; ++i) {
        btVector3 c((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(),
                    (i & 4) ? hi.z() : lo.z());
        far = std::max(far, (c - ToBt(origin)).length());
    }
    // The extra unit puts the contents before the ray's end, since a box entered exactly at
    // fraction 1 is not a hit. It also keeps the length above zero.
    float reach = far + 1.f;
    return std::isfinite(maxDistance) ? std::min(maxDistance, reach) : reach;
}
}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           int layerMask, bool hitTriggers) {
    Vector3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused as well.
    if (dir.sqrMagnitude() == 0.f || !(maxDistance > 0.f)) return false;
    float len = Reach(impl_->world, origin, maxDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * len);
    ClosestRay cb(from, to, {layerMask, hitTriggers});
    RayTest(impl_->world, from, to, cb);
    if (!cb.collider) return false;
    // `hit` may be null when only the answer matters. The direction has unit length, so fraction
    // times len is the distance.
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
    // With `all` given, `results` and `size` are not used. Hits already in that vector stay, and
    // are merged, sorted and counted along with the new ones.
    AllRays cb(from, to, len, {layerMask, hitTriggers}, results, size, all);
    RayTest(impl_->world, from, to, cb);
    // The broadphase does not hand objects over in order of distance, so the hits are sorted once
    // at the end.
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
    // The distance is how far the sphere's centre travels before it touches: radius 1 towards a
    // wall 10 away gives 9, while the point lies on the wall.
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.collider) return false;
    if (hit) *hit = MakeHit(cb.collider, cb.point, cb.normal, cb.m_closestHitFraction * len, -1);
    return true;
}

}  // namespace engine
