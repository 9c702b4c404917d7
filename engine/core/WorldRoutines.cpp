// Routines: started by a live behaviour, run at once up to their first wait, resumed once a frame
// after the updates when their wait is over, stopped with their owner.
#include "engine/core/World.h"
#include "engine/platform/Debug.h"

namespace engine {

RoutineId World::StartRoutine(Behaviour* owner, Routine r) {
    Routine::Handle h = r.Release();
    if (!h) return 0;
    if (!owner || !owner->isActiveAndEnabled()) {
        // Like the engine players know: routines need a live, active behaviour.
        if (owner)
            Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                              owner->gameObject()->name + "' is inactive!");
        h.destroy();
        return 0;
    }
    RoutineId id = nextRoutine_++;
    h.promise().id = id;
    h.promise().owner = owner;
    routines_.push_back({id, h, owner});
    // Runs at once up to its first wait.
    ResumeSlot(routines_.size() - 1);
    return id;
}

void World::ResumeSlot(size_t i) {
    RoutineId id = routines_[i].id;
    Routine::Handle h = routines_[i].h;
    RoutineId outer = running_;
    running_ = id;
    h.resume();
    running_ = outer;
    // The slot may have moved while the routine ran; find it again.
    for (auto& s : routines_) {
        if (s.id != id) continue;
        if (h.done() || s.stopRequested) {
            h.destroy();
            s.h = {};
        }
        break;
    }
}

bool World::WaitDone(const RoutineWait& w) const {
    if (Time::frameCount <= w.frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            return time_ + kTimeSlack >= w.until;
        case RoutineWait::Kind::RealTime:
            return unscaledTime_ + kTimeSlack >= w.until;
        case RoutineWait::Kind::Until:
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::Child:
            return !IsRoutineRunning(w.child);
    }
    return true;
}

void World::ResumeRoutines() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineSlot& s = routines_[i];
        if (!s.h || s.stopRequested) continue;
        bool ready = false;
        try {
            ready = WaitDone(s.h.promise().wait);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("routine wait condition failed: ") + e.what());
            s.stopRequested = true;
            continue;
        }
        if (ready) ResumeSlot(i);
    }
    std::erase_if(routines_, [](const RoutineSlot& s) {
        if (s.h && s.stopRequested) s.h.destroy();
        return !s.h || s.stopRequested;
    });
}

void World::StopRoutine(RoutineId id) {
    for (auto& s : routines_) {
        if (s.id != id || !s.h) continue;
        if (running_ == id) {
            s.stopRequested = true;  // freed once it suspends
        } else {
            s.h.destroy();
            s.h = {};
        }
    }
}

void World::StopRoutines(const Behaviour* owner) {
    for (auto& s : routines_) {
        if (s.owner != owner || !s.h) continue;
        if (running_ == s.id) {
            s.stopRequested = true;
        } else {
            s.h.destroy();
            s.h = {};
        }
    }
    // A routine that is running right now may be one of the owner's; it is dropped on suspend.
}

bool World::IsRoutineRunning(RoutineId id) const {
    for (auto& s : routines_)
        if (s.id == id) return s.h && !s.stopRequested && !s.h.done();
    return false;
}

size_t World::routineCount() const {
    size_t n = 0;
    for (auto& s : routines_)
        if (s.h && !s.stopRequested) ++n;
    return n;
}

}  // namespace engine
