// A jolt of the main camera's view (a hard hit felt), as a front end draws it: the view moves a
// little across and up and settles within about half a second. Only drawn: the camera's own
// transform never moves, so nothing in the simulation sees it. Ages run on game time; the
// wobble is a fixed pattern, not random, so a picture of the same moment is the same picture.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

class CameraShake final : public WorldService {
  public:
    explicit CameraShake(World&) {}
    // A jolt of `metres` at most; a stronger one replaces what is left of a weaker one.
    void Kick(float metres);
    // How far the view stands off at game time `now`, along the camera's right and up.
    Vector2 Offset(float now) const;
    // What is left of the jolt at `now`, in metres.
    float Strength(float now) const;

  private:
    float strength_ = 0.f, since_ = 0.f;
};

}  // namespace engine
