// Rain and blowing dust around the eye, as the scene's Atmosphere asks (its `weather` and
// `weatherStrength`). Picture only: each drop or mote stands where its number and the game's
// clock put it, in the world (riding through the rain passes drops by), in a box that follows
// the eye, so the same frame always looks the same and a paused game's rain hangs still.
#pragma once

#include <vector>

#include "apps/desktop/GlRenderer.h"

namespace engine {
class Atmosphere;
}

namespace desktop {

class WeatherView {
  public:
    void Draw(GlRenderer& gl, const engine::Atmosphere& air, engine::Vector3 eye,
              engine::Quaternion rot, float time);

  private:
    void Rain(GlRenderer& gl, float strength, engine::Vector3 eye, engine::Quaternion rot,
              float time);
    void Dust(GlRenderer& gl, const engine::Atmosphere& air, engine::Vector3 eye,
              engine::Quaternion rot, float time);
    std::vector<Vertex> streaks_;
    std::vector<SpriteVertex> motes_;
};

}  // namespace desktop
