// Game time, written by the world's frame loop and read everywhere. timeScale is the one member
// game code writes: 0 stops physics and every game-time wait, real-time waits go on.
#pragma once

namespace engine {

struct Time {
    static inline float time = 0.f;       // scaled time since start
    static inline float deltaTime = 0.f;  // scaled frame time (fixed step in FixedUpdate)
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedTime = 0.f;
    static inline float timeScale = 1.f;
    static inline float unscaledDeltaTime = 0.f;
    static inline float unscaledTime = 0.f;
    static inline float realtimeSinceStartup = 0.f;
    static inline float timeSinceLevelLoad = 0.f;
    static inline float maximumDeltaTime = 1.f / 3.f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;
};

// Every member of Time at one moment. Time shows the current world's clock: a world made while
// another is current keeps the outer clock aside and puts it back when it goes, so a second world
// no longer restarts the first one's time.
struct TimeValues {
    float time = 0.f, deltaTime = 0.f, fixedDeltaTime = 0.02f, fixedTime = 0.f, timeScale = 1.f;
    float unscaledDeltaTime = 0.f, unscaledTime = 0.f, realtimeSinceStartup = 0.f;
    float timeSinceLevelLoad = 0.f, maximumDeltaTime = 1.f / 3.f;
    int frameCount = 0;
    bool inFixedTimeStep = false;

    static TimeValues Now();
    static void Restore(const TimeValues& v);
};

inline TimeValues TimeValues::Now() {
    return {Time::time,
            Time::deltaTime,
            Time::fixedDeltaTime,
            Time::fixedTime,
            Time::timeScale,
            Time::unscaledDeltaTime,
            Time::unscaledTime,
            Time::realtimeSinceStartup,
            Time::timeSinceLevelLoad,
            Time::maximumDeltaTime,
            Time::frameCount,
            Time::inFixedTimeStep};
}

inline void TimeValues::Restore(const TimeValues& v) {
    Time::time = v.time;
    Time::deltaTime = v.deltaTime;
    Time::fixedDeltaTime = v.fixedDeltaTime;
    Time::fixedTime = v.fixedTime;
    Time::timeScale = v.timeScale;
    Time::unscaledDeltaTime = v.unscaledDeltaTime;
    Time::unscaledTime = v.unscaledTime;
    Time::realtimeSinceStartup = v.realtimeSinceStartup;
    Time::timeSinceLevelLoad = v.timeSinceLevelLoad;
    Time::maximumDeltaTime = v.maximumDeltaTime;
    Time::frameCount = v.frameCount;
    Time::inFixedTimeStep = v.inFixedTimeStep;
}

}  // namespace engine
