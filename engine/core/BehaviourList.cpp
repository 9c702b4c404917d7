/*
 * Keeps the list sorted by creation order and free of duplicates, and shifts a running walk's
 * place whenever an entry goes in or out at or before it.
 */
#include "engine/core/BehaviourList.h"

#include <algorithm>

namespace engine {

bool BehaviourList::Before(const Behaviour* a, const Behaviour* b) {
    return a->order_ < b->order_;
}

void BehaviourList::Add(Behaviour* b) {
    if (!(b->callbacks_ & bit_) || (b->listed_ & bit_)) return;
    b->listed_ |= bit_;
    // Usually the newest of all, so at the end.
    auto it = items_.empty() || Before(items_.back(), b)
                  ? items_.end()
                  : std::upper_bound(items_.begin(), items_.end(), b, Before);
    const size_t place = static_cast<size_t>(it - items_.begin());
    items_.insert(it, b);
    // With the walk at 3, an entry inserted at 2 moves the current one to 4; without the step it
    // would be visited twice.
    if (walking_ && place <= at_) ++at_;
}

void BehaviourList::Made(const Behaviour* b) {
    if (!(b->callbacks_ & bit_)) return;
    if (++alive_ > items_.capacity()) items_.reserve(std::max(alive_, 2 * items_.capacity()));
}

void BehaviourList::Freed(const Behaviour* b) {
    if (b->callbacks_ & bit_) --alive_;
}

void BehaviourList::Remove(Behaviour* b) {
    if (!(b->listed_ & bit_)) return;
    b->listed_ &= ~bit_;
    // The binary search relies on `order_` staying unchanged while a behaviour is listed.
    auto it = std::lower_bound(items_.begin(), items_.end(), b, Before);
    if (it == items_.end() || *it != b) return;
    const size_t place = static_cast<size_t>(it - items_.begin());
    items_.erase(it);
    if (walking_ && place <= at_) --at_;
}

}  // namespace engine
