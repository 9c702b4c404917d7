// PhysicsWorld, syncing: components added, removed, enabled or edited since the last step, and
// moved transforms, are brought into Bullet before each step.
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"
#include "engine/platform/Debug.h"

namespace engine {

using namespace physics_detail;

namespace {

// Pose of `from` in the frame of `stop` (or the world when stop is null), scale applied to
// positions on the way up.
void ChainPose(const Transform* from, const Transform* stop, Vector3& pos, Quaternion& rot,
               Vector3& scale) {
    // Each step up applies scale, then rotation, then position. A part at x = 1 under a parent at
    // x = 5 with scale 2 comes out at 5 + 2 * 1 = 7. The values of `stop` itself are left out, so
    // the caller must add its scale.
    pos = {};
    rot = Quaternion::identity();
    scale = Vector3::one();
    for (const Transform* t = from; t && t != stop; t = t->parent()) {
        pos = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), pos);
        rot = t->localRotation() * rot;
        scale = Vector3::Scale(t->localScale(), scale);
    }
}

// The local versions of `from` and the transforms above it up to `stop`: while no transform
// changes parents, it grows whenever one of their local values changes.
uint64_t LocalVersionsBelow(const Transform* from, const Transform* stop) {
    uint64_t sum = 0;
    for (const Transform* t = from; t && t != stop; t = t->parent()) sum += t->localVersion();
    return sum;
}

}  // namespace

// ---- syncing ------------------------------------------------------------------------------------

void PhysicsWorld::SyncIfDirty() {
    if (dirty_) SyncTransforms();
}

void PhysicsWorld::SyncTransforms() {
    // dt only matters for angular acceleration still waiting in SyncVelocities. Until a step
    // length is known, the fixed step stands in.
    Sync(lastDt_ > 0.f ? lastDt_ : Time::fixedDeltaTime);
}

// The order matters. Body liveness comes first because colliders attach to live bodies only;
// colliders come next because they mark the compounds that need rebuilding; bodies come last and
// rebuild them in the same sync.
void PhysicsWorld::Sync(float dt) {
    if (!(Physics::gravity == gravity_)) {
        gravity_ = Physics::gravity;
        impl_->world.setGravity(ToBt(gravity_));
    }
    // Bullet keeps the pairs it has already found, so each object's proxy is refreshed to have its
    // pairs filtered again under the new matrix.
    if (Physics::layerMatrixVersion() != layerVersion_) {
        layerVersion_ = Physics::layerMatrixVersion();
        auto& arr = impl_->world.getCollisionObjectArray();
        for (int i = 0; i < arr.size(); ++i) RefreshProxy(arr[i]);
    }
    SyncBodyLiveness();
    SyncColliders();
    SyncBodies(dt);
    // Comes after SyncBodies, since RebuildBody may have raised maxChildren.
    impl_->Reserve(impl_->world.getNumCollisionObjects(), static_cast<int>(bodies_.size()),
                   impl_->maxChildren);
    dirty_ = false;
}

void PhysicsWorld::RefreshProxy(btCollisionObject* o) {
    // An object outside the world has no broadphase handle, and there is nothing to refresh.
    if (o && o->getBroadphaseHandle()) impl_->world.refreshBroadphaseProxy(o);
}

// Raising topology_ makes each live collider look for its body again in SyncColliderLiveness. A
// body that came back is not added here; SyncBodies does that once its compound is up to date.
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

// Finds the nearest live body, starting at the collider's own object and climbing. A disabled body
// is passed over, so its colliders go to the next body above or become scenery.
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
    // Recorded even when the body stays the same, or the shortcut in SyncColliderLiveness would
    // not apply again.
    st.topology = topology_;
    if (found == st.attached) return;
    // Must run while st.attached is still the old body, because the collider is taken out of that
    // body's compound and followers.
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

// Undoes whichever way the collider was placed, and does nothing for one that was not. The shape
// and the attachment are kept, so the collider can be placed again without building its shape
// anew.
void PhysicsWorld::RemoveColliderFromSim(Collider* c) {
    auto& st = *c->state_;
    // The world holds a plain pointer to the object, so it has to let go before the object is
    // destroyed.
    if (st.object) {
        impl_->world.removeCollisionObject(st.object.get());
        st.object.reset();
    }
    if (st.inCompound) {
        // The compound points at the child's shape without owning it, so this has to happen before
        // the shape is reset. Bullet fills the gap with the last child, which leaves other child
        // indices stale until RebuildBody numbers them again.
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
    // Outside the compound branch because followers are triggers, which have an object of their
    // own and are no child.
    if (st.attached) std::erase(st.attached->state_->followers, c);
}

// For scenery only: st.pos and st.rot are a world pose there, but relative to the body for a part
// of one.
void PhysicsWorld::PlaceColliderObject(Collider* c) {
    auto& st = *c->state_;
    Vector3 off = c->ShapeOffset(st, st.scale);
    btTransform t = ToBt(st.pos + st.rot * off, st.rot);
    if (st.object) {
        st.object->setWorldTransform(t);
        st.object->setInterpolationWorldTransform(t);
        // AddColliderObject calls this before the object is in the world. There is no handle then,
        // and adding it works out the bounds.
        if (st.object->getBroadphaseHandle()) impl_->world.updateSingleAabb(st.object.get());
    }
}

// Works out each collider's pose and scale, compares them and the settings with what was last
// built, and does the least that is needed: a new shape, a new placement of the old shape, or just
// a move.
void PhysicsWorld::SyncColliders() {
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        auto& st = *c->state_;
        if (!SyncColliderLiveness(c)) continue;
        // Comes after the liveness check, so that a collider without a shape still gets its body.
        if (!c->HasShape()) continue;

        Rigidbody* body = st.attached;
        Vector3 pos, scale;
        Quaternion rot;
        // What the pose is worked out from: for scenery its world pose; for a part of a body
        // the local values from it up to the body, and the body's scale.
        const Transform* stop = body ? body->transform() : nullptr;
        const uint64_t version =
            body ? LocalVersionsBelow(c->transform(), stop) : c->transform()->version();
        const Vector3 bodyScale = body ? stop->lossyScale() : Vector3::one();
        // The version alone is not enough: sums of local versions can only be compared while the
        // chain is the same, hence the hierarchy and topology checks. The body's scale is checked
        // separately because its transform is left out of the sum.
        if (st.posed && st.poseBody == body && st.poseVersion == version &&
            st.poseBodyScale == bodyScale && st.poseTopology == topology_ &&
            st.poseHierarchy == Transform::hierarchyVersion()) {
            // Still scenery, or a part that did not move on its body: as worked out before.
            pos = st.pos;
            rot = st.rot;
            scale = st.poseScale;
        } else {
            ChainPose(c->transform(), stop, pos, rot, scale);
            // ChainPose stopped below the body, and Bullet's transforms carry no scale, so the
            // body's scale goes into the offset and the shape. A part at 1.5 on a body of scale 2
            // sits 3 from the body's origin.
            if (body) {
                pos = Vector3::Scale(bodyScale, pos);
                scale = Vector3::Scale(bodyScale, scale);
            }
        }
        st.posed = true;
        st.poseBody = body;
        st.poseVersion = version;
        st.poseBodyScale = bodyScale;
        st.poseTopology = topology_;
        st.poseHierarchy = Transform::hierarchyVersion();
        st.poseScale = scale;
        ShapeSignature sig;
        c->Signature(sig);
        bool movable = body != nullptr;
        // BuildShape is told whether the collider is movable, so gaining or losing a body calls
        // for a new shape even when the dimensions are unchanged.
        bool rebuild =
            !st.built || !(sig == st.sig) || !(scale == st.scale) || movable != st.builtMovable;
        const PhysicMaterial& m = c->material;
        // These settings live in the collision object or in the body, not in the shape. The shape
        // is kept and only the placement is done again.
        bool reclass = c->isTrigger != st.trigger || c->gameObject()->layer != st.layer ||
                       m.dynamicFriction != st.material.dynamicFriction ||
                       m.bounciness != st.material.bounciness;
        bool placed = st.object || st.inCompound;
        bool moved = !(pos == st.pos) || !(rot == st.rot);
        // Stored before anything is placed, since PlaceColliderObject and RebuildBody read the
        // pose from the state.
        st.pos = pos;
        st.rot = rot;
        if (rebuild) {
            // Out of the simulation first: the world or a compound would otherwise still point at
            // the shape freed on the next line.
            RemoveColliderFromSim(c);
            st.shape.reset();
            c->BuildShape(st, scale, movable);
            c->Signature(st.sig);
            st.scale = scale;
            st.built = true;
            st.builtMovable = movable;
            // RebuildBody shares out the body's mass by this volume.
            st.volume = c->Volume(scale);
            placed = false;
        }
        if (reclass && placed) {
            RemoveColliderFromSim(c);
            placed = false;
        }
        // Has to come before the placing below, as AddColliderObject reads the trigger flag and
        // the layer from here.
        st.trigger = c->isTrigger;
        st.layer = c->gameObject()->layer;
        st.material = m;
        // Building may yield no shape. The collider then stays out, and is not built again until
        // its signature, scale or movability changes.
        if (!st.shape) continue;
        if (!placed) {
            // A solid part of a body is only flagged here; RebuildBody collects the flagged
            // colliders later in the same sync. Triggers and scenery get an object of their own at
            // once.
            if (body && !st.trigger) {
                st.inCompound = true;
                body->state_->compoundDirty = true;
            } else {
                AddColliderObject(c, body, pos, rot);
            }
            continue;
        }
        // A trigger that moved on its body needs nothing here, because PlaceFollowers places it
        // from the new st.pos.
        if (moved) {
            if (st.inCompound)
                body->state_->compoundDirty = true;
            else if (!body)
                PlaceColliderObject(c);
        }
    }
}

// Notices a collider that went away or came back, and re-parenting anywhere up its chain; false
// while it is out of the simulation.
bool PhysicsWorld::SyncColliderLiveness(Collider* c) {
    auto& st = *c->state_;
    bool live = c->isActiveAndEnabled();
    if (!live) {
        if (st.live) {
            // The shape and attachment stay. When the collider comes back it counts as not placed,
            // so SyncColliders puts it in again without a rebuild.
            RemoveColliderFromSim(c);
            st.live = false;
            PurgePairs(c);
        }
        return false;
    }
    // No transform anywhere changed parents since the chain was last looked at.
    if (st.live && st.chainLength >= 0 && st.chainHierarchy == Transform::hierarchyVersion() &&
        st.topology == topology_)
        return true;
    // The hierarchy above, to notice re-parenting anywhere up the chain.
    bool chainSame = st.chainLength >= 0;
    // Compares the chain with the one recorded last time and overwrites it in the same walk.
    // Recording goes on after the first difference, so the stored chain is complete for the next
    // comparison.
    int n = 0;
    for (Transform* t = c->transform(); t; t = t->parent(), ++n) {
        if (n >= kMaxChain) break;
        if (chainSame && (n >= st.chainLength || st.chain[static_cast<size_t>(n)] != t))
            chainSame = false;
        st.chain[static_cast<size_t>(n)] = t;
    }
    // Catches a chain that only got shorter: if three transforms were recorded and the two left
    // match the first two, the loop alone sees no difference.
    if (n != st.chainLength) chainSame = false;
    st.chainLength = n;
    st.chainHierarchy = Transform::hierarchyVersion();
    if (!st.live || !chainSame || st.topology != topology_) ResolveAttachment(c);
    st.live = true;
    return true;
}

// The collision object of a collider that is no child of a body's compound: static scenery, or a
// trigger (riding on its body when it has one).
void PhysicsWorld::AddColliderObject(Collider* c, Rigidbody* body, Vector3 pos, Quaternion rot) {
    auto& st = *c->state_;
    const PhysicMaterial& m = c->material;
    st.object = std::make_unique<btCollisionObject>();
    st.object->setCollisionShape(st.shape.get());
    st.rec.kind = st.trigger ? ObjRecord::Kind::Trigger : ObjRecord::Kind::Static;
    st.rec.body = body;
    st.rec.collider = c;
    st.rec.layer = st.layer;
    st.rec.trigger = st.trigger;
    st.rec.dynamic = false;
    // Queries get from the Bullet object back to the collider through this pointer. The record is
    // part of the collider's state, which must outlive the object.
    st.object->setUserPointer(&st.rec);
    st.object->setFriction(m.dynamicFriction);
    st.object->setRestitution(m.bounciness);
    int flags = 0;
    // Overlaps are still found, but nothing is pushed apart.
    if (st.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body) {
        // Kinematic, because it is moved by hand along with its body; the followers list is how
        // PlaceFollowers finds it.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->state_->followers.push_back(c);
        // Placed from the body's pose below.
        Vector3 bp = body->transform()->position();
        Quaternion bq = body->transform()->rotation();
        Vector3 off = c->ShapeOffset(st, st.scale);
        // pos and rot are relative to the body, and the shape's offset is relative to the
        // collider, so each is turned by the frame it is given in before being added.
        st.object->setWorldTransform(ToBt(bp + bq * (pos + rot * off), bq * rot));
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        PlaceColliderObject(c);
    }
    st.object->setCollisionFlags(flags);
    // Shape, pose and flags are set by now, as adding computes the bounds from them. Group 1 with
    // mask -1 matches any object added the same way, so these two numbers do not separate layers.
    impl_->world.addCollisionObject(st.object.get(), 1, -1);
    // Scenery sleeps: its bounds are refreshed only when it moves.
    st.object->setActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void PhysicsWorld::AddBodyToWorld(Rigidbody* rb) {
    auto& st = *rb->state_;
    if (st.inWorld || !st.body) return;
    Vector3 p = rb->transform()->position();
    Quaternion q = rb->transform()->rotation();
    // Bullet puts a body's origin at its centre of mass, not at the Transform. With the Transform
    // at y = 3, no rotation and a centre of (0, 1, 0), the Bullet body sits at y = 4.
    btTransform t = ToBt(p + q * st.com, q);
    st.body->setWorldTransform(t);
    st.body->setInterpolationWorldTransform(t);
    st.motion.target = t;
    // Remembered as the pose last seen, so PlaceBody does not take this placement for a moved
    // Transform.
    st.pos = p;
    st.rot = q;
    st.placed = true;
    impl_->world.addRigidBody(st.body.get(), 1, -1);
    // Kinematic bodies and those with no sleep threshold stay awake. The other branch forces the
    // state because Bullet's plain setter does not leave DISABLE_DEACTIVATION.
    if (st.kinematic || rb->sleepThreshold <= 0.f)
        st.body->setActivationState(DISABLE_DEACTIVATION);
    else
        st.body->forceActivationState(ACTIVE_TAG);
    // Adding a body can hand it the world's gravity, so clearing it has to come afterwards.
    if (!rb->useGravity && !st.kinematic) st.body->setGravity(btVector3(0, 0, 0));
    st.inWorld = true;
}

// The Bullet body and its compound are kept, so AddBodyToWorld can put the same body back.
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
        // Bullet takes a mass of zero to mean immovable, so a dynamic body gets at least this
        // much.
        float m = std::max(rb->mass, 1e-4f);
        // Inertia grows in proportion to mass: going from 2 to 4 doubles it. RebuildBody sets
        // st.mass before calling, so its fresh inertia is not scaled again.
        if (st.mass > 0.f && m != st.mass) st.inertia *= m / st.mass;
        st.mass = m;
        b->setMassProps(m, ToBt(st.inertia));
        // Rotation locks about the body's own axes: no inertia gives way about them.
        btVector3 inv = b->getInvInertiaDiagLocal();
        // Has to follow setMassProps, which works out the inverse inertia anew and would undo the
        // locks.
        if (c & RigidbodyConstraints::FreezeRotationX) inv.setX(0.f);
        if (c & RigidbodyConstraints::FreezeRotationY) inv.setY(0.f);
        if (c & RigidbodyConstraints::FreezeRotationZ) inv.setZ(0.f);
        b->setInvInertiaDiagLocal(inv);
        // Flagged too, so a later change of the world's gravity leaves the body alone.
        b->setFlags(rb->useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        // Bullet stores gravity as a force made from the mass, so this also has to follow
        // setMassProps.
        if (!rb->useGravity)
            b->setGravity(btVector3(0, 0, 0));
        else
            b->setGravity(impl_->world.getGravity());
    }
    // Brings the inertia in world axes into line with the diagonal edited above.
    b->updateInertiaTensor();
    st.constraints = c;
}

// Empties and refills the compound from the colliders flagged inCompound, then derives centre of
// mass, inertia and mass from them. While the body is in the world, it is also shifted so that its
// visible pose stays put.
void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    auto& st = *rb->state_;
    btCompoundShape* cs = st.compound.get();
    while (cs->getNumChildShapes() > 0) cs->removeChildShapeByIndex(cs->getNumChildShapes() - 1);
    // The order of this list is the order in the compound, so a child index from a Bullet hit also
    // picks the collider here.
    st.children.clear();
    for (Collider* c : colliders_)
        if (c->state_->inCompound && c->state_->attached == rb && c->state_->shape)
            st.children.push_back(c);
    impl_->maxChildren = std::max(impl_->maxChildren, static_cast<int>(st.children.size()));

    // Mass shares by volume; centre of mass and inertia from the shares.
    float total = 0.f;
    for (Collider* c : st.children) total += c->state_->volume;
    const float mass = std::max(rb->mass, 1e-4f);
    Vector3 autoCom;
    auto share = [&](Collider* c) {
        // Volumes 1 and 3 with a mass of 8 give shares of 0.25 and 0.75, so 2 and 6. Without any
        // volume the children share equally, which avoids dividing by zero.
        return total > 0.f ? c->state_->volume / total
                           : 1.f / static_cast<float>(st.children.size());
    };
    auto centreOf = [&](Collider* c) {
        auto& s = *c->state_;
        return s.pos + s.rot * c->ShapeOffset(s, s.scale);
    };
    // The mean of the centres weighted by share, in the body's frame: centres at x = 0 and x = 4
    // with shares 0.25 and 0.75 give x = 3.
    for (Collider* c : st.children) autoCom += centreOf(c) * share(c);
    st.autoCom = autoCom;
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (Collider* c : st.children) {
        float m = mass * share(c);
        btVector3 local(0, 0, 0);
        c->state_->shape->calculateLocalInertia(m, local);
        btMatrix3x3 r(ToBt(c->state_->rot));
        btMatrix3x3 d(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        // The shape's inertia is diagonal in its own axes only, so it is turned into the body's
        // axes before being summed.
        inertia += r * d * r.transpose();
        btVector3 o = ToBt(centreOf(c) - autoCom);
        // Parallel axis theorem: a part away from the centre adds its mass times the squared
        // distance from each axis. With o = (2, 0, 0) and m = 3 this adds 12 about y and z and
        // nothing about x.
        btMatrix3x3 pa(o.dot(o) - o.x() * o.x(), -o.x() * o.y(), -o.x() * o.z(), -o.y() * o.x(),
                       o.dot(o) - o.y() * o.y(), -o.y() * o.z(), -o.z() * o.x(), -o.z() * o.y(),
                       o.dot(o) - o.z() * o.z());
        inertia += pa * m;
    }
    if (st.children.empty()) {
        // No shape: a solid ball of half a metre, so wheels alone can still carry the body.
        st.inertia = Vector3::one() * (0.1f * mass);
    } else {
        // Only the diagonal is kept, as Bullet takes inertia along the body's axes. The floor
        // keeps entries above zero, because Bullet reads a zero as an axis that cannot turn.
        float floor = 1e-4f * mass;
        st.inertia = {std::max(inertia[0][0], floor), std::max(inertia[1][1], floor),
                      std::max(inertia[2][2], floor)};
    }
    st.mass = mass;
    // The field reads the worked-out centre until something else is written into it.
    if (!rb->comExplicit_ && !(rb->centerOfMass == st.com)) rb->comExplicit_ = true;
    // The computed centre is written to the public field, and st.com is copied from it below, so
    // SyncBodyShape does not mistake it for an edit.
    if (!rb->comExplicit_) rb->centerOfMass = autoCom;
    Vector3 oldCom = st.com;
    st.com = rb->centerOfMass;
    for (size_t i = 0; i < st.children.size(); ++i) {
        Collider* c = st.children[i];
        auto& s = *c->state_;
        // Children are placed relative to the centre of mass, which is the Bullet body's origin.
        cs->addChildShape(ToBt(centreOf(c) - st.com, s.rot), s.shape.get());
        s.childIndex = static_cast<int>(i);
        s.compound = cs;
        s.bodyObject = st.body.get();
    }
    if (!st.children.empty()) {
        // A Bullet body has a single friction and restitution, so the first child's material
        // stands for the whole body.
        const PhysicMaterial& m = st.children.front()->material;
        st.body->setFriction(m.dynamicFriction);
        st.body->setRestitution(m.bounciness);
    }
    UpdateMassProps(rb);
    if (st.inWorld) {
        // Keep the object where it is while its centre of mass moves.
        Quaternion q = FromBt(st.body->getWorldTransform().getRotation());
        // Recovers the Transform's position with the old centre: a body at y = 2.5 with a centre
        // 0.5 above the Transform gives 2. The new centre is then added to that.
        Vector3 origin = FromBt(st.body->getWorldTransform().getOrigin()) - q * oldCom;
        btTransform t = ToBt(origin + q * st.com, q);
        btVector3 w = st.body->getAngularVelocity();
        // The velocity belongs to the centre of mass, and on a spinning body another point moves
        // differently. Turning at 2 about z, a centre shifted by 1 along x gains 2 along y.
        // Without this, moving the centre would change the motion.
        st.body->setLinearVelocity(st.body->getLinearVelocity() +
                                   w.cross(ToBt(q * (st.com - oldCom))));
        st.body->setWorldTransform(t);
        st.body->setInterpolationWorldTransform(t);
        st.motion.target = t;
        impl_->world.updateSingleAabb(st.body.get());
    }
    st.compoundDirty = false;
}

// Moves the centre without a rebuild: children are shifted the other way in the compound, while
// mass and inertia stay as they are. The world pose and velocity are corrected as in RebuildBody.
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
    // Each child was updated without refreshing the compound's bounds, so they are worked out once
    // here.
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

// The kinematic switch comes before the shape because it marks the compound for rebuilding, and
// the shape before the flags because the body must have its mass and centre when it enters the
// world. Followers come last, at the pose the body was given.
void PhysicsWorld::SyncBodies(float dt) {
    for (Rigidbody* rb : bodies_) {
        auto& st = *rb->state_;
        if (!st.live) continue;
        if (!st.body) CreateBody(rb);
        if (rb->isKinematic != st.kinematic) SyncKinematic(rb);
        SyncBodyShape(rb);
        SyncBodyFlags(rb);
        Vector3 p;
        Quaternion q;
        bool moved = PlaceBody(rb, p, q);
        SyncVelocities(rb, dt);
        PlaceFollowers(rb, moved ? p : rb->transform()->position(),
                       moved ? q : rb->transform()->rotation());
    }
}

// The Bullet body of a component that has none yet (kinematic set-up forced on the next sync).
void PhysicsWorld::CreateBody(Rigidbody* rb) {
    auto& st = *rb->state_;
    st.compound = std::make_unique<btCompoundShape>(false, 0);
    // The mass and inertia here only serve the constructor; compoundDirty is set below, so
    // RebuildBody replaces them in the same sync. Bullet keeps the pointers to the motion state
    // and the compound, both held in this state.
    btRigidBody::btRigidBodyConstructionInfo info(1.f, &st.motion, st.compound.get(),
                                                  btVector3(1, 1, 1));
    st.body = std::make_unique<btRigidBody>(info);
    // No gyroscopic terms, so locked axes stay locked.
    st.body->setFlags(0);
    st.rec.kind = ObjRecord::Kind::Body;
    st.rec.body = rb;
    // Points at the live list instead of a copy, so the record follows each rebuild.
    st.rec.children = &st.children;
    st.body->setUserPointer(&st.rec);
    st.kinematic = !rb->isKinematic;  // forces the set-up below
    st.compoundDirty = true;
}

// The kinematic switch: flags, velocities, and the compound rebuilt.
void PhysicsWorld::SyncKinematic(Rigidbody* rb) {
    auto& st = *rb->state_;
    btRigidBody* b = st.body.get();
    bool was = st.inWorld;
    // Out of the world before its flags change; SyncBodyFlags adds it again later in the same
    // sync.
    RemoveBodyFromWorld(rb);
    st.kinematic = rb->isKinematic;
    // The static flag is cleared too, because Bullet sets it when a body is given zero mass, as
    // UpdateMassProps does for kinematic ones.
    int flags = b->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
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
    // The rebuild ends in UpdateMassProps, which gives the body zero mass or its real one to suit
    // the new mode.
    st.compoundDirty = true;
}

// Colliders, mass, centre of mass, constraints and gravity as the component now has them.
void PhysicsWorld::SyncBodyShape(Rigidbody* rb) {
    auto& st = *rb->state_;
    if (st.compoundDirty) {
        RebuildBody(rb);
    } else {
        // A centre that differs from the one in use was written by hand. From then on it counts as
        // explicit, and rebuilds keep it instead of the computed one.
        if (!(rb->centerOfMass == st.com)) {
            rb->comExplicit_ = true;
            ApplyCenterOfMass(rb, rb->centerOfMass);
        }
        // st.useGravity is brought up to date only in SyncBodyFlags, so this check has to run
        // before it.
        if (rb->mass != st.mass || rb->constraints != st.constraints ||
            rb->useGravity != st.useGravity) {
            UpdateMassProps(rb);
        }
    }
}

// In the world, on its layer, with its sleep threshold.
void PhysicsWorld::SyncBodyFlags(Rigidbody* rb) {
    auto& st = *rb->state_;
    btRigidBody* b = st.body.get();
    st.useGravity = rb->useGravity;
    bool added = false;
    if (!st.inWorld) {
        AddBodyToWorld(rb);
        added = true;
        // Recorded along with the hand-over, so SyncVelocities does not see these values as a
        // fresh edit.
        st.velocity = rb->velocity;
        st.angularVelocity = rb->angularVelocity;
        if (!st.kinematic) {
            b->setLinearVelocity(ToBt(rb->velocity));
            b->setAngularVelocity(ToBt(rb->angularVelocity));
        }
    }
    // A body just added already has a new proxy, so only a layer change on one that was in the
    // world needs a refresh.
    if (int layer = rb->gameObject()->layer; layer != st.layer || added) {
        bool changed = layer != st.layer;
        st.layer = layer;
        st.rec.layer = layer;
        if (changed && !added) RefreshProxy(b);
    }
    if (rb->sleepThreshold != st.sleepThreshold) {
        st.sleepThreshold = rb->sleepThreshold;
        // The threshold is a kinetic energy per unit of mass, v * v / 2, while Bullet compares
        // speeds: 0.005 becomes sqrt(0.01) = 0.1. The same number serves for linear and angular
        // speed.
        float v = std::sqrt(2.f * std::max(0.f, rb->sleepThreshold));
        b->setSleepingThresholds(v, v);
        if (!st.kinematic) {
            if (rb->sleepThreshold <= 0.f)
                b->forceActivationState(DISABLE_DEACTIVATION);
            else if (b->getActivationState() == DISABLE_DEACTIVATION)
                b->forceActivationState(ACTIVE_TAG);
        }
    }
}

// A moved Transform, MovePosition / MoveRotation: true when the body was placed, with the pose.
bool PhysicsWorld::PlaceBody(Rigidbody* rb, Vector3& p, Quaternion& q) {
    auto& st = *rb->state_;
    btRigidBody* b = st.body.get();
    p = rb->transform()->position();
    q = rb->transform()->rotation();
    // Compared with the pose last seen, so an edit of the Transform shows up as a difference. A
    // requested move below takes precedence over it.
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
    // Requests last for one sync only, whether or not they changed the pose.
    rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    st.teleport = false;
    if (moved) {
        btTransform t = ToBt(p + q * st.com, q);
        st.motion.target = t;
        // A kinematic body that is not teleported only gets a new target. Bullet reads it from the
        // motion state during the step and derives a velocity from the difference, so the body
        // pushes what it meets instead of jumping.
        if (!st.kinematic || teleport) {
            b->setWorldTransform(t);
            b->setInterpolationWorldTransform(t);
            // The previous pose has moved along with the body and these velocities are cleared, so
            // a teleport does not count as fast motion.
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
    return moved;
}

// Edited velocities, gathered forces and impulses, wake and sleep requests.
void PhysicsWorld::SyncVelocities(Rigidbody* rb, float dt) {
    auto& st = *rb->state_;
    btRigidBody* b = st.body.get();
    if (!st.kinematic) {
        // The fields serve as input and output. The last value written back is kept in the state,
        // so only a value changed since then is pushed to Bullet and wakes the body.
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
            // An acceleration is turned into force by the mass: 3 on a mass of 2 is a force of 6.
            // Forces act over the coming step, whereas the impulses below change the velocity at
            // once.
            b->applyCentralForce(ToBt(rb->force_ + rb->acceleration_ * st.mass));
            b->applyTorque(ToBt(rb->torque_));
            b->applyCentralImpulse(ToBt(rb->impulse_));
            b->applyTorqueImpulse(ToBt(rb->angularImpulse_));
            // Mass plays no part in a velocity change. The linear factor is applied by hand
            // because setting a velocity, unlike applying an impulse, bypasses the position locks.
            b->setLinearVelocity(b->getLinearVelocity() +
                                 ToBt(rb->velocityChange_) * b->getLinearFactor());
            b->setAngularVelocity(b->getAngularVelocity() +
                                  ToBt(rb->angularVelocityChange_ + rb->angularAcceleration_ * dt));
        }
        if (rb->wakeRequest_) b->activate(true);
        // Handled after the wake request, so sleep wins when both were asked for. With no sleep
        // threshold the body is stopped but stays awake.
        if (rb->sleepRequest_ && !st.kinematic) {
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->forceActivationState(ISLAND_SLEEPING);
            if (rb->sleepThreshold <= 0.f) b->setActivationState(DISABLE_DEACTIVATION);
        }
        // Cleared for kinematic bodies too, so what was gathered in that mode does not strike when
        // the body turns dynamic.
        rb->force_ = rb->torque_ = rb->impulse_ = rb->angularImpulse_ = {};
        rb->velocityChange_ = rb->angularVelocityChange_ = {};
        rb->acceleration_ = rb->angularAcceleration_ = {};
        rb->hasPending_ = rb->wakeRequest_ = rb->sleepRequest_ = false;
    }
    if (!st.kinematic) {
        // Zero inverse inertia stops torques about locked axes but not velocities set directly, so
        // the constraints are applied once more after the edits above.
        btQuaternion bq = b->getWorldTransform().getRotation();
        b->setAngularVelocity(ProjectFrozen(b->getAngularVelocity(), bq, rb->constraints));
    }
    // Read back last, so fields and state agree and the next sync sees only new edits.
    st.velocity = rb->velocity = FromBt(b->getLinearVelocity());
    st.angularVelocity = rb->angularVelocity = FromBt(b->getAngularVelocity());
}

// Triggers that ride on the body, at its pose (bp, bq).
void PhysicsWorld::PlaceFollowers(Rigidbody* rb, Vector3 bp, Quaternion bq) {
    auto& st = *rb->state_;
    // Runs for each live body in each sync, since a follower has to move when its body does even
    // if its own local pose is unchanged. s.pos and s.rot are relative to the body.
    for (Collider* c : st.followers) {
        auto& s = *c->state_;
        if (!s.object) continue;
        btTransform t = ToBt(bp + bq * (s.pos + s.rot * c->ShapeOffset(s, s.scale)), bq * s.rot);
        s.object->setWorldTransform(t);
        s.object->setInterpolationWorldTransform(t);
        impl_->world.updateSingleAabb(s.object.get());
    }
}

}  // namespace engine
