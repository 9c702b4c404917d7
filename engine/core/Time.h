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

}  // namespace engine
