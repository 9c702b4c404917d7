/*
 * Stores one jolt as a strength and a start time; Strength and Offset work out the rest from its
 * age, with no per-frame update.
 */
#include "engine/render/CameraShake.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr float kSettle = 9.f;  // per second: a jolt is down to 1 % after half a second
}

void CameraShake::Kick(float metres) {
    // A 0.2 m kick has 0.021 m left after 0.25 s: a new 0.05 m kick then takes over, a 0.01 m one
    // is dropped.
    if (metres > Strength(Time::time)) {
        strength_ = metres;
        since_ = Time::time;
    }
}

float CameraShake::Strength(float now) const {
    float age = now - since_;
    return age < 0.f ? 0.f : strength_ * std::exp(-kSettle * age);
}

Vector2 CameraShake::Offset(float now) const {
    float s = Strength(now);
    if (s < 1e-3f) return {0.f, 0.f};
    float age = now - since_;
    return {s * std::sin(age * 53.f), s * 0.7f * std::sin(age * 71.f + 1.3f)};
}

}  // namespace engine
