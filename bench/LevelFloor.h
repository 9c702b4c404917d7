// The Bullet floor of a level as it is played: a Bullet world of its own holding a copy of every
// collision object in the game's physics world (the same shapes, poses, masses, flags and pair
// filter), put back after each game frame into the poses and motion the game's objects have, then
// stepped as often as the game stepped and asked the same wheel ray queries. What that costs is
// Bullet's own share of the frame; a bench reports the game's frame as a multiple of it.
//
// Mirror() and the ray list are bookkeeping, done between the timed parts. Shapes that can belong
// to bodies (boxes, spheres, capsules, hulls, compounds) are copied, so a car the game tears down
// leaves nothing dangling here; static meshes and terrain are shared with the game, which keeps
// them for the whole level. A copy's user pointer is the game object it stands for, so the pair
// filter and the rays ask the game's own rules about it (those objects are alive while the floor
// steps: Mirror drops copies of objects that went away).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "bench/BulletWorld.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/PhysicsInternal.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

class LevelFloor : public BulletWorld {
  public:
    explicit LevelFloor(btDiscreteDynamicsWorld& game) : game_(game) {
        world.setGravity(game.getGravity());
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo() = game.getSolverInfo();
        filter_.gameFilter = game.getPairCache()->getOverlapFilterCallback();
        world.getPairCache()->setOverlapFilterCallback(&filter_);
    }
    LevelFloor(const LevelFloor&) = delete;
    LevelFloor& operator=(const LevelFloor&) = delete;
    ~LevelFloor() {
        for (auto& [source, copy] : copies_) world.removeCollisionObject(copy.object.get());
    }

    // After a game frame: copies made for new objects, dropped for gone ones; every copy in its
    // object's pose and motion; the wheels' rays as the next step will cast them.
    void Mirror(engine::World& scene) {
        ++stamp_;
        const auto& objects = game_.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* source = objects[i];
            auto it = copies_.find(source);
            if (it != copies_.end() && !Matches(it->second, *source)) {
                world.removeCollisionObject(it->second.object.get());
                copies_.erase(it);
                it = copies_.end();
            }
            if (it == copies_.end()) it = copies_.emplace(source, Clone(*source)).first;
            Follow(it->second, *source);
            it->second.stamp = stamp_;
        }
        for (auto it = copies_.begin(); it != copies_.end();) {
            if (it->second.stamp == stamp_) {
                ++it;
                continue;
            }
            world.removeCollisionObject(it->second.object.get());
            it = copies_.erase(it);
        }
        GatherRays(scene);
    }

    // `steps` Bullet steps of `dt`, as the game's fixed steps.
    void Step(int steps, float dt) {
        for (int i = 0; i < steps; ++i) world.stepSimulation(dt, 0, dt);
    }
    // The wheels' ray queries of one step; returns how many hit. Cast the way the game casts
    // them, Bullet's broadphase walk with boxes tested exactly, which is cheaper than Bullet's
    // own ray test against boxes: the lower floor of the two.
    int CastRays() {
        int hits = 0;
        for (const Ray& r : rays_) {
            WheelRay cb(r);
            engine::physics_detail::RayTest(world, r.from, r.to, cb);
            hits += cb.hasHit();
        }
        return hits;
    }

    int objectCount() const { return static_cast<int>(copies_.size()); }
    int rayCount() const { return static_cast<int>(rays_.size()); }

  private:
    struct Copy {
        std::unique_ptr<btCollisionObject> object;
        std::vector<std::unique_ptr<btCollisionShape>> shapes;  // what the copy owns
        const btCollisionShape* sourceShape = nullptr;
        int sourceChildren = 0;
        unsigned stamp = 0;
    };
    struct Ray {
        btVector3 from, to;
        const engine::Rigidbody* self;
        int layer;
    };

    // The game's pair rules, asked about the objects the copies stand for.
    struct Filter : btOverlapFilterCallback {
        btOverlapFilterCallback* gameFilter = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            auto* a = static_cast<btCollisionObject*>(
                static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
            auto* b = static_cast<btCollisionObject*>(
                static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
            return gameFilter->needBroadphaseCollision(a->getBroadphaseHandle(),
                                                       b->getBroadphaseHandle());
        }
    };

    // A wheel's ray as the game casts it: nearest hit, triggers, its own body and layers the
    // collision matrix keeps apart left out.
    struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
        const Ray& ray;
        explicit WheelRay(const Ray& r) : ClosestRayResultCallback(r.from, r.to), ray(r) {
            m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* copy = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            auto* source = static_cast<const btCollisionObject*>(copy->getUserPointer());
            auto* r =
                static_cast<const engine::physics_detail::ObjRecord*>(source->getUserPointer());
            if (!r || r->trigger || (r->body && r->body == ray.self)) return false;
            return engine::Physics::LayersCollide(ray.layer, r->layer);
        }
    };

    static bool Matches(const Copy& c, const btCollisionObject& source) {
        const btCollisionShape* s = source.getCollisionShape();
        return c.sourceShape == s && c.sourceChildren == Children(s);
    }
    static int Children(const btCollisionShape* s) {
        return s->isCompound() ? static_cast<const btCompoundShape*>(s)->getNumChildShapes() : 0;
    }

    Copy Clone(const btCollisionObject& source) {
        Copy c;
        c.sourceShape = source.getCollisionShape();
        c.sourceChildren = Children(c.sourceShape);
        btCollisionShape* shape = CopyShape(c.sourceShape, c.shapes);
        const btBroadphaseProxy* proxy = source.getBroadphaseHandle();
        if (const btRigidBody* body = btRigidBody::upcast(&source)) {
            const float inv = body->getInvMass();
            btRigidBody::btRigidBodyConstructionInfo info(inv > 0 ? 1.f / inv : 0.f, nullptr, shape,
                                                          body->getLocalInertia());
            info.m_friction = body->getFriction();
            info.m_rollingFriction = body->getRollingFriction();
            info.m_restitution = body->getRestitution();
            info.m_linearDamping = body->getLinearDamping();
            info.m_angularDamping = body->getAngularDamping();
            auto copy = std::make_unique<btRigidBody>(info);
            copy->setCollisionFlags(body->getCollisionFlags());
            copy->setLinearFactor(body->getLinearFactor());
            copy->setAngularFactor(body->getAngularFactor());
            copy->setFlags(body->getFlags());
            copy->setCcdMotionThreshold(body->getCcdMotionThreshold());
            copy->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
            copy->setWorldTransform(body->getWorldTransform());
            copy->setUserPointer(const_cast<btCollisionObject*>(&source));
            world.addRigidBody(copy.get(), proxy->m_collisionFilterGroup,
                               proxy->m_collisionFilterMask);
            copy->setGravity(body->getGravity());
            c.object = std::move(copy);
        } else {
            c.object = std::make_unique<btCollisionObject>();
            c.object->setCollisionShape(shape);
            c.object->setCollisionFlags(source.getCollisionFlags());
            c.object->setFriction(source.getFriction());
            c.object->setRestitution(source.getRestitution());
            c.object->setWorldTransform(source.getWorldTransform());
            c.object->setUserPointer(const_cast<btCollisionObject*>(&source));
            world.addCollisionObject(c.object.get(), proxy->m_collisionFilterGroup,
                                     proxy->m_collisionFilterMask);
        }
        return c;
    }

    // Pose, motion and sleep as the game's object has them now.
    void Follow(Copy& c, const btCollisionObject& source) {
        btCollisionObject& o = *c.object;
        const bool moved = !(o.getWorldTransform() == source.getWorldTransform());
        o.setWorldTransform(source.getWorldTransform());
        o.setInterpolationWorldTransform(source.getInterpolationWorldTransform());
        o.forceActivationState(source.getActivationState());
        o.setDeactivationTime(source.getDeactivationTime());
        if (const btRigidBody* body = btRigidBody::upcast(&source)) {
            auto* copy = static_cast<btRigidBody*>(&o);
            copy->setLinearVelocity(body->getLinearVelocity());
            copy->setAngularVelocity(body->getAngularVelocity());
            copy->setInterpolationLinearVelocity(body->getInterpolationLinearVelocity());
            copy->setInterpolationAngularVelocity(body->getInterpolationAngularVelocity());
            copy->updateInertiaTensor();
        }
        if (moved && o.isStaticOrKinematicObject()) world.updateSingleAabb(&o);
    }

    static btCollisionShape* CopyShape(const btCollisionShape* s,
                                       std::vector<std::unique_ptr<btCollisionShape>>& owned) {
        std::unique_ptr<btCollisionShape> made;
        switch (s->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                auto* box = static_cast<const btBoxShape*>(s);
                made = std::make_unique<btBoxShape>(box->getHalfExtentsWithMargin());
                break;
            }
            case SPHERE_SHAPE_PROXYTYPE:
                made = std::make_unique<btSphereShape>(
                    static_cast<const btSphereShape*>(s)->getRadius());
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                auto* cap = static_cast<const btCapsuleShape*>(s);
                const float r = cap->getRadius(), h = 2.f * cap->getHalfHeight();
                if (cap->getUpAxis() == 0)
                    made = std::make_unique<btCapsuleShapeX>(r, h);
                else if (cap->getUpAxis() == 2)
                    made = std::make_unique<btCapsuleShapeZ>(r, h);
                else
                    made = std::make_unique<btCapsuleShape>(r, h);
                break;
            }
            case CONVEX_HULL_SHAPE_PROXYTYPE: {
                auto* hull = static_cast<const btConvexHullShape*>(s);
                auto copy = std::make_unique<btConvexHullShape>(
                    &hull->getUnscaledPoints()->getX(), hull->getNumPoints(), sizeof(btVector3));
                copy->setLocalScaling(hull->getLocalScaling());
                made = std::move(copy);
                break;
            }
            case COMPOUND_SHAPE_PROXYTYPE: {
                auto* compound = static_cast<const btCompoundShape*>(s);
                auto copy = std::make_unique<btCompoundShape>(false, compound->getNumChildShapes());
                for (int i = 0; i < compound->getNumChildShapes(); ++i)
                    copy->addChildShape(compound->getChildTransform(i),
                                        CopyShape(compound->getChildShape(i), owned));
                made = std::move(copy);
                break;
            }
            default:  // static meshes, terrain, empty shapes: kept by the game all level long
                return const_cast<btCollisionShape*>(s);
        }
        made->setMargin(s->getMargin());
        owned.push_back(std::move(made));
        return owned.back().get();
    }

    void GatherRays(engine::World& scene) {
        rays_.clear();
        for (const auto& go : scene.objects()) {
            if (go->isDestroyed() || !go->activeInHierarchy()) continue;
            go->ForEachComponent<engine::WheelCollider>([&](engine::WheelCollider* w) {
                engine::Rigidbody* body = w->attachedRigidbody();
                if (!w->enabled() || !body) return;
                engine::Transform* t = w->transform();
                const engine::Vector3 top = t->TransformPoint(w->center);
                const engine::Vector3 down =
                    t->rotation() * engine::Vector3::up() *
                    -(std::max(w->suspensionDistance, 0.f) + std::max(w->radius, 1e-3f));
                const engine::Vector3 end = top + down;
                rays_.push_back({btVector3(top.x, top.y, top.z), btVector3(end.x, end.y, end.z),
                                 body, w->gameObject()->layer});
            });
        }
    }

    btDiscreteDynamicsWorld& game_;
    Filter filter_;
    std::unordered_map<const btCollisionObject*, Copy> copies_;
    std::vector<Ray> rays_;
    unsigned stamp_ = 0;
};
