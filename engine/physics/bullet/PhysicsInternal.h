// Internal to engine/physics: the Bullet side of the components. The layers above engine cannot
// include it (engine/physics/bullet is out of their view).
#pragma once

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;
class PhysicsWorld;
class Transform;

namespace physics_detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q), ToBt(p));
}

// What a Bullet collision object stands for; its user pointer.
struct ObjRecord {
    enum class Kind { Static, Body, Trigger };
    Kind kind = Kind::Static;
    Rigidbody* body = nullptr;     // the body it belongs to (Body, or a Trigger on a body)
    Collider* collider = nullptr;  // Static / Trigger
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;                              // belongs to a non-kinematic body
    const std::vector<Collider*>* children = nullptr;  // Body: colliders by compound index
};

// Everything a collider's built shape depends on.
struct ShapeSignature {
    float v[10] = {};
    const void* ptr = nullptr;
    size_t count = 0;
    uint64_t version = 0;
    bool operator==(const ShapeSignature& o) const {
        for (int i = 0; i < 10; ++i)
            if (v[i] != o.v[i]) return false;
        return ptr == o.ptr && count == o.count && version == o.version;
    }
};

constexpr int kMaxChain = 24;

struct ColliderState {
    std::shared_ptr<PhysicsWorld> world;
    bool registered = false;
    bool live = false;  // counted in the simulation (active, enabled, not destroyed)
    // Shape and the data Bullet reads through it.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::vector<float> heights;
    float terrainOffsetY = 0.f;
    // Its own collision object (static scenery or a trigger); null when it is a child of a body.
    std::unique_ptr<btCollisionObject> object;
    ObjRecord rec;
    Rigidbody* attached = nullptr;  // resolved body (even when only a trigger follows it)
    bool inCompound = false;
    btRigidBody* bodyObject = nullptr;  // while in a compound
    btCompoundShape* compound = nullptr;
    int childIndex = -1;
    // Hierarchy from the collider up, to notice re-parenting.
    std::array<Transform*, kMaxChain> chain{};
    int chainLength = -1;
    uint64_t chainHierarchy = 0;  // Transform::hierarchyVersion() when the chain was walked
    uint32_t topology = 0;
    // Pose last placed: world pose (static) or pose in the body's frame (attached).
    Vector3 pos;
    Quaternion rot;
    Vector3 scale{1, 1, 1};
    // What `pos`, `rot` and `poseScale` were worked out from (see SyncColliders): while it
    // stays the same, they hold.
    bool posed = false;
    Rigidbody* poseBody = nullptr;
    uint64_t poseVersion = 0;
    Vector3 poseBodyScale{1, 1, 1};
    uint32_t poseTopology = 0;
    uint64_t poseHierarchy = 0;
    Vector3 poseScale{1, 1, 1};
    bool built = false;
    bool builtMovable = false;
    ShapeSignature sig;
    int layer = 0;
    bool trigger = false;
    PhysicMaterial material;
    float volume = 0.f;
};

// Kinematic bodies move to the pose set here during the step, so Bullet knows their speed.
struct KinematicMotion : btMotionState {
    btTransform target = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = target; }
    void setWorldTransform(const btTransform&) override {}
};

struct BodyState {
    std::shared_ptr<PhysicsWorld> world;
    bool registered = false;
    bool live = false;
    bool inWorld = false;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    KinematicMotion motion;
    ObjRecord rec;
    std::vector<Collider*> children;   // compound order
    std::vector<Collider*> followers;  // triggers that ride along
    std::vector<WheelCollider*> wheels;
    bool compoundDirty = true;
    // Values last pushed into Bullet, to notice edits of the fields.
    float mass = -1.f;
    bool kinematic = false, useGravity = true;
    int constraints = -1;
    float sleepThreshold = -1.f;
    Vector3 com;
    Vector3 autoCom;
    Vector3 velocity, angularVelocity;
    int layer = 0;
    Vector3 inertia{1, 1, 1};
    // Transform pose last synced.
    Vector3 pos;
    Quaternion rot;
    bool placed = false;
    bool teleport = false;  // the next pose change jumps, even for a kinematic body
    // Velocities before the step, for contact reports.
    btVector3 preVel{0, 0, 0}, preAngVel{0, 0, 0}, preCom{0, 0, 0};
};

// Rigid body helpers.
btVector3 PointVelocity(const btRigidBody& b, const btVector3& worldPoint);

}  // namespace physics_detail
}  // namespace engine
