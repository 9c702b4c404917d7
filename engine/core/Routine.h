// Timed routines on C++20 coroutines. A routine is started on a behaviour, runs at once up to its
// first wait, resumes on the main thread after Update, and ends with its behaviour.
//
//   engine::Routine Blink() { while (true) { co_await engine::Wait(0.5f); Toggle(); } }
//   StartCoroutine(Blink());
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

using RoutineId = uint64_t;

struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Until, Child };
    Kind kind = Kind::None;
    float until = 0.f;
    int frame = 0;  // the frame it was set in: a wait never ends in that same frame
    std::function<bool()> predicate;
    RoutineId child = 0;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        RoutineId id = 0;
        class Behaviour* owner = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from blocks kept for reuse (engine/core/RoutineFrames.h).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a routine inside another runs it as a child and waits for it to finish.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Game-time seconds: stalls while timeScale is 0.
WaitAwaiter Wait(float seconds);
// Real seconds, whatever the time scale.
WaitAwaiter WaitRealtime(float seconds);
WaitAwaiter NextFrame();
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);

}  // namespace engine
