// Where sounds are heard from, and the master switches every source answers to.
#pragma once

#include "engine/core/Behaviour.h"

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

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
