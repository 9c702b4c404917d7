// The simulation of one engine World: one Bullet dynamics world, installed as a WorldSystem.
//
// It comes into being with the first Rigidbody or Collider that wakes in that World, or when the
// app asks for it (PhysicsWorld::Of(world)); it lives while any physics component or a shared
// pointer from Of() holds it (drop yours before the World goes).
//
// One FixedStep is: sync (new, removed, enabled and disabled components; moved transforms; edited
// fields; gathered forces) -> wheel colliders -> exactly one Bullet step of dt -> poses and
// velocities back to the components -> contacts and trigger overlaps collected, de-duplicated per
// collider pair and delivered: every Exit, then every Enter, then every Stay, in a fixed pair
// order. A collider that goes away (destroyed, disabled, deactivated) ends its pairs without an
// Exit. Same inputs give the same results step for step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btRigidBody;

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;

namespace physics_detail {
struct Impl;
struct ColliderState;
struct BodyState;
struct WheelWork;
struct BodyMotion;
struct PairEntry;
}  // namespace physics_detail

class PhysicsWorld : public WorldSystem, public std::enable_shared_from_this<PhysicsWorld> {
  public:
    // The physics world of `world`, made and installed if there is none yet.
    static std::shared_ptr<PhysicsWorld> Of(World& world);
    // Null when `world` has none.
    static PhysicsWorld* Find(const World* world);
    // The current World's, or null.
    static PhysicsWorld* Current();

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;
    void SyncTransforms();

    int stepCount() const { return steps_; }
    World& world() const { return world_; }
    btDiscreteDynamicsWorld* bulletWorld() const;

    // Queries (see Physics.h).
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                 int layerMask, bool hitTriggers);
    int RaycastAll(Vector3 origin, Vector3 direction, RaycastHit* results, int size,
                   float maxDistance, int layerMask, bool hitTriggers,
                   std::vector<RaycastHit>* all);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                    float maxDistance, int layerMask, bool hitTriggers);
    // Queries sync first when something was added or removed since the last step.
    void SyncIfDirty();

    // Bookkeeping called by the components.
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    void Register(Collider* c);
    void Unregister(Collider* c);
    void MarkDirty() { dirty_ = true; }

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class WheelCollider;
    friend class TerrainCollider;

    void Sync(float dt);
    void SyncBodyLiveness();
    void SyncColliders();
    bool SyncColliderLiveness(Collider* c);
    void AddColliderObject(Collider* c, Rigidbody* body, Vector3 pos, Quaternion rot);
    void SyncBodies(float dt);
    void CreateBody(Rigidbody* rb);
    void SyncKinematic(Rigidbody* rb);
    void SyncBodyShape(Rigidbody* rb);
    void SyncBodyFlags(Rigidbody* rb);
    bool PlaceBody(Rigidbody* rb, Vector3& p, Quaternion& q);
    void SyncVelocities(Rigidbody* rb, float dt);
    void PlaceFollowers(Rigidbody* rb, Vector3 bp, Quaternion bq);
    void ResolveAttachment(Collider* c);
    void RebuildBody(Rigidbody* rb);
    void UpdateMassProps(Rigidbody* rb);
    void ApplyCenterOfMass(Rigidbody* rb, Vector3 com);
    void AddBodyToWorld(Rigidbody* rb);
    void RemoveBodyFromWorld(Rigidbody* rb);
    void RemoveColliderFromSim(Collider* c);
    void PlaceColliderObject(Collider* c);
    void UpdateWheels(Rigidbody* rb, float dt);
    physics_detail::WheelWork GatherWheel(WheelCollider* w, Vector3 top,
                                          physics_detail::BodyMotion& bm, btRigidBody* body,
                                          float g, float dt);
    void FinishWheel(physics_detail::WheelWork& k, const physics_detail::BodyMotion& bm,
                     btRigidBody* body, float dt);
    void ComputeSprungMasses(Rigidbody* rb);
    void WriteBack();
    void CollectContacts();
    void DeliverEvents();
    void FillCollision(const physics_detail::PairEntry& e, bool forA, bool withContacts);
    void PurgePairs(const Collider* c);
    void RefreshProxy(btCollisionObject* o);

    World& world_;
    std::unique_ptr<physics_detail::Impl> impl_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    int steps_ = 0;
    bool dirty_ = true;
    float lastDt_ = 0.f;
    uint32_t topology_ = 1;
    uint32_t layerVersion_ = 0;
    Vector3 gravity_;
};

}  // namespace engine
