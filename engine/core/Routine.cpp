/*
 * Gives a coroutine its frame memory, its ownership and its waits. An awaiter writes a RoutineWait
 * into the awaiting routine's promise and leaves it suspended. Nothing here resumes it, so that
 * record must say all that ends the wait. A Routine destroys the coroutine it still holds, unless
 * Release or a move took the handle first.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/RoutineFrames.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine ended by an error: ") + e.what());
    } catch (...) {
        Debug::LogError("routine ended by an unknown error");
    }
}

void* Routine::promise_type::operator new(std::size_t size) {
    return routine_frames::Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    // The size picks the block list again, so it must match the one given to Take: 300 bytes means
    // the 512 list both times.
    routine_frames::Give(frame, size);
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::await_suspend(Handle parent) {
    Behaviour* owner = parent.promise().owner;
    // Returning false resumes the parent at once; without an owner the child never runs.
    if (!owner) return false;
    RoutineId child = World::Current().StartRoutine(owner, std::move(*this));
    if (!World::Current().IsRoutineRunning(child)) return false;  // finished at once
    parent.promise().wait = {RoutineWait::Kind::Child, 0.f, Time::frameCount, {}, child};
    return true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    h.promise().wait = std::move(wait);
    // Stamped at suspension, because the functions below leave frame at 0.
    h.promise().wait.frame = Time::frameCount;
}

WaitAwaiter Wait(float seconds) {
    // The deadline is absolute and counted from this call: Wait(0.5f) at time 12 ends at 12.5.
    return {{RoutineWait::Kind::GameTime, Time::time + seconds, 0, {}, 0}};
}
WaitAwaiter WaitRealtime(float seconds) {
    return {{RoutineWait::Kind::RealTime, Time::realtimeSinceStartup + seconds, 0, {}, 0}};
}
WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0.f, 0, {}, 0}};
}
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {{RoutineWait::Kind::Until, 0.f, 0, std::move(predicate), 0}};
}
WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

}  // namespace engine
