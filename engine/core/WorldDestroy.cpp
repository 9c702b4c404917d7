// Destruction: Destroy now or later, the end-of-frame flush, and tearing an object down (last
// callbacks children first, then release). Everything released is freed in one pass, so tearing
// down N objects costs O(N), and the lists it works through grow with the world, not in a frame
// that only destroys.
#include <algorithm>

#include "engine/core/CallbackGuard.h"
#include "engine/core/World.h"

namespace engine {

// Every object fits in the destroy lists at once, so they grow with the world (in a frame that
// creates objects anyway), never in a frame that only destroys.
void World::ReserveDestroyLists() {
    const size_t n = objects_.capacity();
    if (destroyQueue_.capacity() >= n) return;
    destroyQueue_.reserve(n);
    flushObjects_.reserve(n);
    teardownKids_.reserve(n);
    delayedDestroys_.reserve(n);
}

void World::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0.f) {
        delayedDestroys_.push_back({Handle<Object>(target), time_ + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->destroyPending_) return;
        MarkForDestroy(go);
        destroyQueue_.push_back(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->destroyPending_ || dynamic_cast<Transform*>(c)) return;
        c->destroyPending_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            StopRoutines(b);
            CancelInvokes(b);
        }
        componentDestroyQueue_.push_back(c);
    }
}

void World::MarkForDestroy(GameObject* go) {
    go->destroyPending_ = true;
    prune_ = true;
    for (auto& c : go->components_) {
        c->destroyPending_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            StopRoutines(b);
            CancelInvokes(b);
        }
    }
    for (Transform* t : go->transform_->children_) MarkForDestroy(t->gameObject());
}

void World::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (!go->destroyPending_) MarkForDestroy(go);
        TearDown(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) return;
        c->destroyPending_ = true;
        TearDownComponent(c);
    }
    CleanupFreed();
}

// Last callbacks, children first, then the object leaves its parent and its handles go null.
void World::TearDown(GameObject* go, GameObject* goingParent) {
    ++tearingDown_;
    // The children as they are now, on the world's own stack: an OnDestroy below may destroy or
    // move a sibling, which then leaves the live list. One torn down already is not done twice.
    const size_t from = teardownKids_.size();
    const auto& kids = go->transform_->children_;
    teardownKids_.insert(teardownKids_.end(), kids.begin(), kids.end());
    const size_t to = teardownKids_.size();
    for (size_t i = from; i < to; ++i)
        if (GameObject* kid = teardownKids_[i]->gameObject(); kid->world_) TearDown(kid, go);
    teardownKids_.resize(from);
    // The children released above, in one pass rather than one search each.
    std::erase_if(go->transform_->children_,
                  [](Transform* t) { return t->gameObject()->world_ == nullptr; });
    for (auto& c : go->components_) {
        if (!c->awoken_) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            StopRoutines(b);
            CancelInvokes(b);
            if (b->enabled_ && go->activeInHierarchy_)
                GuardCallback(b, "OnDisable", [&] { b->OnDisable(); });
            GuardCallback(b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    ReleaseObject(go, goingParent);
    --tearingDown_;
}

void World::TearDownComponent(Component* c) {
    ++tearingDown_;
    GameObject* go = c->owner_;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && b->awoken_) {
        StopRoutines(b);
        CancelInvokes(b);
        if (b->enabled_ && go->activeInHierarchy_)
            GuardCallback(b, "OnDisable", [&] { b->OnDisable(); });
        GuardCallback(b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    // Freed below, so off every list now.
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        Unlist(b);
        for (BehaviourList* list : {&fixedUpdates_, &updates_, &lateUpdates_, &quits_})
            list->Freed(b);
        if (b->startQueued_)
            std::replace(startQueue_.begin(), startQueue_.end(), b,
                         static_cast<Behaviour*>(nullptr));
    }
    auto it = std::find_if(go->components_.begin(), go->components_.end(),
                           [&](auto& p) { return p.get() == c; });
    if (it != go->components_.end()) go->components_.erase(it);
    --tearingDown_;
}

void World::ReleaseObject(GameObject* go, GameObject* goingParent) {
    if (Transform* p = go->transform_->parent_) {
        // A parent being torn down drops its released children itself, all at once.
        if (p->gameObject() != goingParent) {
            auto& sib = p->children_;
            sib.erase(std::find(sib.begin(), sib.end(), go->transform_));
        }
        go->transform_->parent_ = nullptr;
        ++Transform::hierarchyVersion_;
        go->transform_->Changed();
    }
    // Its behaviours leave the world's lists in CleanupFreed, all at once, before it is freed.
    go->world_ = nullptr;
    go->scene_ = nullptr;
    freedPending_ = true;
}

void World::CleanupFreed() {
    // Not while an OnDestroy runs: the lists being torn down may still point at what it freed.
    if (!freedPending_ || tearingDown_) return;
    freedPending_ = false;
    // One pass over each list for everything released since the last cleanup, however much.
    PruneLists();
    std::erase_if(startQueue_, [](Behaviour* b) { return !b || !b->owner_->world_; });
    // Destroying the GameObject frees its components and clears every handle to them.
    std::erase_if(objects_,
                  [](const std::unique_ptr<GameObject>& g) { return g->world_ == nullptr; });
}

void World::FlushDestroyed() {
    // Destruction may destroy more (OnDestroy handlers); loop until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Swapped with lists the world keeps, so no frame allocates for them once they are big
        // enough.
        flushComponents_.swap(componentDestroyQueue_);
        for (Component* c : flushComponents_)
            if (c->owner_ && c->owner_->world_ && !c->owner_->destroyPending_) TearDownComponent(c);
        flushComponents_.clear();
        flushObjects_.swap(destroyQueue_);
        for (GameObject* go : flushObjects_)
            if (go->world_) TearDown(go);
        flushObjects_.clear();
    }
    CleanupFreed();
}

// Objects given a delay to Destroy, once their time has come (scaled time).
void World::RunDelayedDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        if (time_ + kTimeSlack < delayedDestroys_[i].due) continue;
        if (Object* o = delayedDestroys_[i].target.get()) Destroy(o);
        delayedDestroys_[i].target = nullptr;
    }
    std::erase_if(delayedDestroys_, [](auto& d) { return !d.target; });
}

}  // namespace engine
