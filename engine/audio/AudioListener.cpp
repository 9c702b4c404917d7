/*
 * Keeps one list of enabled listeners for the whole process, in the order they were enabled, and
 * the front one is what Current returns. It also derives velocity from successive positions,
 * through a helper that sources share.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

REGISTER_TYPE(AudioListener) {
    t.Base<Behaviour>();
    t.Static("pause", &AudioListener::pause);
    t.Static("volume", &AudioListener::volume);
}

namespace {
// Kept up to date by enable and disable, so sources never search the scene for it.
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> list;
    return list;
}
}  // namespace

void TrackVelocity(Vector3 now, float dt, bool& tracked, Vector3& last, Vector3& velocity) {
    if (!tracked) {
        velocity = Vector3::zero();
    } else if (dt > 0) {
        Vector3 moved = now - last;
        // Moving 0.1 m in 0.02 s gives 5 m/s, while a 25 m jump gives zero.
        velocity = moved.magnitude() >= AudioListener::kTeleport ? Vector3::zero() : moved / dt;
    }
    // Stored even when dt is 0, so a move made while time stands still never shows up as speed
    // later.
    tracked = true;
    last = now;
}

void AudioListener::TrackMotion(float dt) {
    TrackVelocity(transform()->position(), dt, tracked_, last_, velocity_);
}

AudioListener* AudioListener::Current() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

void AudioListener::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
        Enabled().push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace engine
