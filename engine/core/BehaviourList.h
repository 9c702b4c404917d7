// One of the world's per-frame walks (FixedUpdate, Update, LateUpdate, OnApplicationQuit): the
// behaviours whose class has that callback of its own, started, on an active object, in
// creation order. What is not listed costs nothing a frame: the objects of a region's inactive
// levels, classes without the callback. The world lists a behaviour when it starts and when its
// object becomes active again, and prunes what went inactive or was destroyed; a listed behaviour
// that is disabled stays listed and is passed over by the walk's own check.
//
// A walk sees the list as it is when it gets there, as a walk by creation order over every
// behaviour would: one listed behind the walk's place waits for the next walk, one listed ahead
// is visited, and adding or dropping entries during a walk keeps its place. Walks do not nest.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class BehaviourList {
  public:
    explicit BehaviourList(Behaviour::Callback callback) : bit_(callback) {}

    // Lists `b` at its place by creation order, if its class has the callback and it is not
    // listed yet.
    void Add(Behaviour* b);
    // Drops `b` at once (it is about to be freed).
    void Remove(Behaviour* b);
    // A behaviour was made, or is about to be freed: the list keeps room for every behaviour
    // alive whose class has the callback, so listing one when it starts allocates nothing (the
    // list grows in the frame that makes behaviours, as the world's other lists do).
    void Made(const Behaviour* b);
    void Freed(const Behaviour* b);
    // Drops every behaviour for which `drop(b)` holds.
    template <class Drop>
    void Prune(Drop&& drop) {
        size_t kept = 0, droppedBehind = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            Behaviour* b = items_[i];
            if (!drop(b)) {
                items_[kept++] = b;
                continue;
            }
            b->listed_ &= ~bit_;
            if (walking_ && i <= at_) ++droppedBehind;
        }
        items_.resize(kept);
        at_ -= droppedBehind;
    }
    template <class F>
    void Walk(F&& f) {
        walking_ = true;
        for (at_ = 0; at_ < items_.size(); ++at_) f(items_[at_]);
        walking_ = false;
    }
    size_t size() const { return items_.size(); }

  private:
    static bool Before(const Behaviour* a, const Behaviour* b);

    std::vector<Behaviour*> items_;
    // The walk's place; it wraps below zero for a moment when the entry at 0 is dropped.
    size_t at_ = 0;
    bool walking_ = false;
    unsigned bit_;
    size_t alive_ = 0;  // behaviours made and not freed whose class has the callback
};

}  // namespace engine
