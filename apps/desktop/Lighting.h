// The light and air around the world: what lights it this frame (the scene's Atmosphere and its
// sun), the sun's shadow map, and the sky dome behind everything.
#pragma once

#include <string>

#include "apps/desktop/GlRenderer.h"
#include "apps/desktop/Matrix.h"
#include "apps/desktop/Shader.h"

namespace engine {
class Atmosphere;
}

namespace desktop {

// The sky's colours for a frame: the region's, the horizon tinted by the camera's own background
// colour (a race's pick of sky) as the Atmosphere says.
struct SkyLook {
    engine::Color zenith, horizon, sun;
    float sunSize = 2.5f;  // degrees across
};

// The scene's sun (its first enabled directional light) and Atmosphere, or the defaults.
// `cameraSky`: the main camera's background colour when it clears to the sky, else null.
void ReadWorldLight(const engine::Color* cameraSky, WorldLight& light, SkyLook& sky);
// While the scene's lamps are lit (engine::Atmosphere::LampsLitNow), its point and spot lights
// nearest `eye` that give any light; none by day.
void ReadLamps(engine::Vector3 eye, WorldLight& light);

// Depth seen from the sun over a square of ground around where the camera looks: what stands in
// the sun's way darkens what lies behind it.
class ShadowMap {
  public:
    static constexpr int kSize = 1536;
    // Metres across the square the map covers, and how far ahead of the camera its middle lies.
    static constexpr float kCover = 110.f;
    static constexpr float kAhead = 35.f;

    bool Init(std::string& error);
    // Aims the map for this frame; `viewProjection` is then the sun's matrix.
    void Aim(engine::Vector3 eye, engine::Vector3 forward, engine::Vector3 sunDir);
    // Draws into the map until End (the window's viewport comes back at End).
    void Begin(GlRenderer& gl);
    void End(GlRenderer& gl, int width, int height);
    const Mat4& viewProjection() const { return viewProjection_; }
    // From world space to the map's texture coordinates and depth, as the lit shader samples it.
    const Mat4& matrix() const { return viewProjection_; }
    GLuint texture() const { return texture_; }
    // Whether a box around `centre` with `radius` can cast into the map.
    bool Covers(engine::Vector3 centre, float radius) const;

  private:
    GLuint fbo_ = 0, texture_ = 0;
    Mat4 viewProjection_;
    engine::Vector3 middle_;
};

// The sky as a dome around the eye: the horizon's colour fading up into the zenith's, the sun's
// disc with a glow around it, the ground's haze below the horizon.
class SkyDome {
  public:
    bool Init(std::string& error);
    // `right`, `up`, `forward`: the camera's axes; `tanHalfFov`: of its vertical field of view.
    void Draw(GlRenderer& gl, const SkyLook& sky, engine::Vector3 sunDir, engine::Vector3 right,
              engine::Vector3 up, engine::Vector3 forward, float tanHalfFov, float aspect);

  private:
    Shader shader_;
    GLuint vao_ = 0;
};

}  // namespace desktop
