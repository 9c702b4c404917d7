// Engine state a script reads and sets by name, as game code does: `set Time.timeScale 0`,
// `expect Time.frameCount = 60`. The engine's clocks are plain statics; this gives them a
// registered class-level type named after them.
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace dirtbike {
namespace {

class TimeState {
    REFLECT_CLASS(TimeState)
};

REGISTER_TYPE_AS(TimeState, "Time") {
    using engine::Time;
    t.Static("timeScale", &Time::timeScale);
    t.Static("time", &Time::time);
    t.Static("deltaTime", &Time::deltaTime);
    t.Static("fixedDeltaTime", &Time::fixedDeltaTime);
    t.Static("fixedTime", &Time::fixedTime);
    t.Static("unscaledTime", &Time::unscaledTime);
    t.Static("unscaledDeltaTime", &Time::unscaledDeltaTime);
    t.Static("realtimeSinceStartup", &Time::realtimeSinceStartup);
    t.Static("timeSinceLevelLoad", &Time::timeSinceLevelLoad);
    t.Static("maximumDeltaTime", &Time::maximumDeltaTime);
    t.Static("frameCount", &Time::frameCount);
}

}  // namespace
}  // namespace dirtbike
