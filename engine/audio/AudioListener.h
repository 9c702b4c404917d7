// Where sounds are heard from, and the master switches every source answers to.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class AudioListener : public Behaviour {
    REFLECT_TYPE(AudioListener)
  public:
    // Holds the timeline of every source that does not set ignoreListenerPause; those sources
    // still read as playing, they just do not move on (and a mixer gives them no sound).
    static inline bool pause = false;
    // Master volume, 0..1.
    static inline float volume = 1.f;

    // The first enabled listener on an active object, if any.
    static AudioListener* Current();

    // How fast it moves (metres a second of game time), from where it was at the last frame's
    // end; a jump of kTeleport or more (a camera cut, a respawn) counts as standing still.
    Vector3 velocity() const { return velocity_; }
    static constexpr float kTeleport = 20.f;
    // Called by AudioSystem at each frame's end.
    void TrackMotion(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool tracked_ = false;
    Vector3 last_{}, velocity_{};
};

// The velocity of something placed from its position now and at the last frame's end, `dt`
// seconds of game time apart; `velocity` kept when no time passed.
void TrackVelocity(Vector3 now, float dt, bool& tracked, Vector3& last, Vector3& velocity);

}  // namespace engine
