// PhysicsWorld, contacts and triggers: Bullet's manifolds after the step become collider pairs,
// compared with the last step's and delivered as Exit, Enter and Stay callbacks.
#include <algorithm>
#include <cmath>

#include "engine/core/CallbackGuard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Puts a's ID in the upper half and b's in the lower, so IDs 3 and 7 give 3 * 2^32 + 7. The cast
// to 32 bits comes first because a negative ID would otherwise spread its sign over the upper
// half. The order of the arguments matters, so callers must settle it beforehand.
uint64_t PairKey(const Collider* a, const Collider* b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a->GetInstanceID())) << 32) |
           static_cast<uint32_t>(b->GetInstanceID());
}

}  // namespace

// Works in three stages: gather contact points, sort and group them into one entry per pair, then
// compare those entries with the previous ones to list events. Each call moves `curr` to `prev`,
// so a second call for the same step would turn fresh Enters into Stays. The events hold indices
// into both lists, so they must be delivered before the next call.
void PhysicsWorld::CollectContacts() {
    auto& I = *impl_;
    I.points.clear();
    int order = 0;
    const int manifolds = I.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* man = I.dispatcher.getManifoldByIndexInternal(m);
        const int np = man->getNumContacts();
        // Bullet keeps a manifold while the bounding boxes overlap, even if the shapes themselves
        // do not touch.
        if (np == 0) continue;
        auto* r0 = static_cast<const ObjRecord*>(man->getBody0()->getUserPointer());
        auto* r1 = static_cast<const ObjRecord*>(man->getBody1()->getUserPointer());
        if (!r0 || !r1) continue;
        const bool trig = r0->trigger || r1->trigger;
        const bool sleeping = !man->getBody0()->isActive() && !man->getBody1()->isActive();
        for (int k = 0; k < np; ++k) {
            const btManifoldPoint& pt = man->getContactPoint(k);
            float d = pt.getDistance();
            // A trigger needs touching or real overlap, while solid pairs still count as in
            // contact across a gap of up to kContactOffset.
            if (trig ? d > 0.f : d > kContactOffset) continue;
            Collider* c0 = ColliderOf(*r0, pt.m_index0);
            Collider* c1 = ColliderOf(*r1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // Bullet may list the two bodies either way round, so the smaller instance ID becomes
            // `a`. Without this, one pair could have two keys and seem to end and begin again. The
            // normal is turned along with the swap, so it points towards `a`.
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
    // Sorting brings the points of a pair together even when they come from several manifolds.
    // std::sort is not stable, so `order` settles ties and keeps the points in the sequence Bullet
    // gave them.
    std::sort(I.points.begin(), I.points.end(), [](const PointRec& x, const PointRec& y) {
        if (x.key != y.key) return x.key < y.key;
        if (x.trigger != y.trigger) return x.trigger < y.trigger;
        return x.order < y.order;
    });
    std::swap(I.prev, I.curr);
    I.curr.clear();
    // Each run of equal key and trigger flag becomes one entry: points with keys K, K, M give K
    // with first 0 and count 2, then M with first 2 and count 1. One point that is awake keeps the
    // whole pair awake.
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
    // This must match the sort order above, since the merge below relies on both lists following
    // it. As the trigger flag takes part, a pair that changes from solid to trigger ends as one
    // and begins as the other.
    auto less = [](const PairEntry& x, const PairEntry& y) {
        return x.key != y.key ? x.key < y.key : x.trigger < y.trigger;
    };
    // Each pass walks both sorted lists in step and picks out one kind of event. With A, B before
    // and B, C now, the passes give Exit A, Enter C and Stay B.
    for (int pass = 0; pass < 3; ++pass) {
        size_t a = 0, b = 0;
        while (a < I.prev.size() || b < I.curr.size()) {
            if (b == I.curr.size() || (a < I.prev.size() && less(I.prev[a], I.curr[b]))) {
                if (pass == 0 && I.prev[a].a)
                    I.events.push_back({Event::Exit, static_cast<int>(a)});
                // The entry exists only in `prev`. One blanked by PurgePairs is passed over
                // without an Exit.
                ++a;
            } else if (a == I.prev.size() || less(I.curr[b], I.prev[a])) {
                if (pass == 1) I.events.push_back({Event::Enter, static_cast<int>(b)});
                ++b;
            } else {
                // A pair whose collider went away and came back is a new meeting.
                if (!I.prev[a].a) {
                    if (pass == 1) I.events.push_back({Event::Enter, static_cast<int>(b)});
                } else if (pass == 2 && !I.curr[b].sleeping) {
                    // A sleeping pair gets no Stay but remains in `curr`, so falling asleep causes
                    // no Exit and waking causes no second Enter.
                    I.events.push_back({Event::Stay, static_cast<int>(b)});
                }
                ++a, ++b;
            }
        }
    }
}

void PhysicsWorld::PurgePairs(const Collider* c) {
    // Entries are blanked, not erased: pending events refer to them by index, and the keys must
    // stay in order for the next merge. Both sides are cleared, so the surviving collider hears
    // nothing more of this meeting.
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
        // The body's object is added only if it is a different one; otherwise its behaviours would
        // be called twice.
        if (Rigidbody* rb = self->state_->attached; rb && rb->gameObject() != self->gameObject())
            objs[1] = rb->gameObject();
        for (Handle<GameObject>& h : objs) {
            // The object and its component list are looked up afresh for each index, because a
            // callback may destroy or deactivate the object, or add and remove components, which
            // would invalidate an iterator.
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
    for (const Event& ev : I.events) {
        const bool exit = ev.kind == Event::Exit;
        const auto& list = exit ? I.prev : I.curr;
        const size_t idx = static_cast<size_t>(ev.index);
        for (int side = 0; side < 2; ++side) {
            // Read again for the second side, as a callback on the first may have led to the pair
            // being blanked.
            const PairEntry& e = list[idx];
            if (!e.a || !e.b) break;
            Collider* self = side == 0 ? e.a : e.b;
            Collider* other = side == 0 ? e.b : e.a;
            if (e.trigger) {
                // A handle, because one receiver may destroy the other collider before the next
                // receiver is called.
                Handle<Collider> otherH(other);
                send(self, [&](Behaviour* b) {
                    if (!otherH) return;
                    switch (ev.kind) {
                        case Event::Enter:
                            GuardCallback(b, "OnTriggerEnter",
                                          [&] { b->OnTriggerEnter(otherH.get()); });
                            break;
                        case Event::Stay:
                            GuardCallback(b, "OnTriggerStay",
                                          [&] { b->OnTriggerStay(otherH.get()); });
                            break;
                        case Event::Exit:
                            GuardCallback(b, "OnTriggerExit",
                                          [&] { b->OnTriggerExit(otherH.get()); });
                            break;
                    }
                });
            } else {
                send(self, [&](Behaviour* b) {
                    // Refilled per receiver: a callback may have changed the pair.
                    const PairEntry& cur = list[idx];
                    if (!cur.a || !cur.b) return;
                    // An Exit goes without contacts because its entry comes from `prev`, while
                    // `I.points` already holds this step's points; its first and count would
                    // select those of unrelated pairs.
                    FillCollision(cur, side == 0, !exit);
                    switch (ev.kind) {
                        case Event::Enter:
                            GuardCallback(b, "OnCollisionEnter",
                                          [&] { b->OnCollisionEnter(I.collision); });
                            break;
                        case Event::Stay:
                            GuardCallback(b, "OnCollisionStay",
                                          [&] { b->OnCollisionStay(I.collision); });
                            break;
                        case Event::Exit:
                            GuardCallback(b, "OnCollisionExit",
                                          [&] { b->OnCollisionExit(I.collision); });
                            break;
                    }
                });
            }
        }
    }
    I.events.clear();
}

// What a callback of one side of the pair is told: the other collider, its body, and, with
// contacts, the points, the impulse and the speed they met at.
void PhysicsWorld::FillCollision(const PairEntry& e, bool forA, bool withContacts) {
    auto& I = *impl_;
    // The velocity a collider's body had at p before the step.
    auto velocityBefore = [](const Collider* c, const btVector3& p) -> btVector3 {
        Rigidbody* rb = c->state_->attached;
        // Static scenery, and a body that is not in the world, count as standing still.
        if (!rb || !rb->state_->inWorld) return btVector3(0, 0, 0);
        auto& bs = *rb->state_;
        // The velocity at a point is the linear part plus spin cross arm: a spin of (0, 0, 2) with
        // an arm of (3, 0, 0) adds (0, 6, 0). The values saved before the step are used because
        // the solver has since changed the body's own.
        return bs.preVel + bs.preAngVel.cross(p - bs.preCom);
    };
    // One Collision object is refilled for each receiver, so its contents last only until the next
    // fill.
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
            const PointRec& pr = I.points[static_cast<size_t>(e.first) + static_cast<size_t>(i)];
            ContactPoint cp;
            cp.point = FromBt(pr.point);
            // Stored normals point towards `a`, so they are reversed for `b`; each receiver sees
            // normals that point towards itself.
            cp.normal = FromBt(forA ? pr.normal : -pr.normal);
            cp.separation = pr.separation;
            cp.impulse = pr.impulse;
            cp.thisCollider = self;
            cp.otherCollider = other;
            col.contacts.push_back(cp);
            // Sums the normal impulses with the same sign, giving the push on the receiver's side.
            impulse += (forA ? pr.normal : -pr.normal) * pr.impulse;
            if (i == 0) p0 = pr.point;
        }
    }
    col.impulse = FromBt(impulse);
    // The other's velocity minus the receiver's, both at the first contact point: a receiver
    // moving at (3, 0, 0) into a wall is told (-3, 0, 0).
    col.relativeVelocity = FromBt(velocityBefore(other, p0) - velocityBefore(self, p0));
}

}  // namespace engine
