// The drawing primitives the front end needs, on OpenGL 3.3: meshes lit by the sun with shadows,
// ambient light and haze, copies of one mesh in one call, 2D rectangles (solid, textured or
// text) and lines; and what it all cost. It knows nothing of scenes; SceneView and UiView feed it.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/desktop/Font.h"
#include "apps/desktop/Gl.h"
#include "apps/desktop/Matrix.h"
#include "apps/desktop/Primitives.h"
#include "apps/desktop/Shader.h"
#include "apps/desktop/StatsLine.h"
#include "engine/render/Atmosphere.h"

namespace desktop {

class GpuMesh {
  public:
    explicit GpuMesh(const std::vector<Vertex>& vertices);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    void Draw(GLenum mode = GL_TRIANGLES) const;
    void DrawInstances(GLuint instanceBuffer, GLsizei instances) const;
    GLsizei count() const { return count_; }

  private:
    GLuint vao_ = 0, vbo_ = 0;
    GLsizei count_ = 0;
};

// Ground drawn with a pattern of its own kind, on top of its colour.
enum class Ground { Plain = 0, Dirt = 1, Grass = 2, Sand = 3 };

// A lamp lighting what stands near it (a vehicle's head lamp at night), fading out to nothing at
// `range`: all round it, or within a cone `cosCone` (the cosine of half its angle) around
// `direction` when that is above -1.
struct Lamp {
    engine::Vector3 position, direction;
    engine::Color color;
    float intensity = 1, range = 10, cosCone = -1;
};

// What lights the world this frame, in the colours content gives (the shader works them into
// linear light). `sunDir` is the way the sunlight travels.
struct WorldLight {
    static constexpr int kMaxLamps = 8;
    engine::Vector3 sunDir = engine::Atmosphere::kSunWithoutLight;
    engine::Color sunColor{1, 0.95f, 0.84f, 1};
    engine::Color ambientSky{0.62f, 0.72f, 0.9f, 1}, ambientGround{0.42f, 0.38f, 0.3f, 1};
    float ambientIntensity = 0.55f;
    float shadowStrength = 0.8f;
    engine::Color fogColor{0.74f, 0.83f, 0.93f, 1};
    float fogStart = 60, fogEnd = 700;
    // The lamps nearest the eye while lamps are lit (none by day).
    std::array<Lamp, kMaxLamps> lamps{};
    int lampCount = 0;
};

class GlRenderer {
  public:
    bool Init(std::string& error);
    void BeginFrame(int width, int height, engine::Color clear);
    // Draws from now on into a part of the window (pixels, y up from the bottom, as GL counts),
    // cleared to `clear` when `clearColour` (a see-through colour, alpha below 1, is laid over
    // what is drawn there), its depth always. EndViewport goes back to the whole.
    void BeginViewport(int x, int y, int w, int h, engine::Color clear, bool clearColour);
    void EndViewport();
    const DrawStats& stats() const { return stats_; }
    // Counts a draw call made outside the renderer's own functions (the sky, the shadow map).
    void CountDraw(long long triangles) {
        ++stats_.drawCalls;
        stats_.triangles += triangles;
    }

    // ---- 3D
    // `shadow`: the sun's view-projection and its depth texture, or 0 for no shadows.
    void SetCamera(const Mat4& view, const Mat4& projection, engine::Vector3 eye,
                   const WorldLight& light, const Mat4& shadowMatrix, GLuint shadowMap);
    // From now on meshes are drawn as depth seen from the sun (SetCamera's matrices are the
    // sun's), until EndDepthPass.
    void BeginDepthPass(const Mat4& sunViewProjection);
    void EndDepthPass();
    const GpuMesh& Shape(desktop::Shape s);
    void DrawMesh(const GpuMesh& mesh, const Mat4& model, engine::Color color, bool lit = true,
                  Ground ground = Ground::Plain);
    // One draw call for many copies of a mesh, each through its own model matrix.
    void DrawInstanced(const GpuMesh& mesh, const std::vector<Mat4>& models, engine::Color color);
    // Draws a throwaway mesh built this frame (generated meshes, particles, skid marks, lines).
    void DrawVertices(const std::vector<Vertex>& vertices, const Mat4& model, engine::Color color,
                      bool lit, GLenum mode = GL_TRIANGLES);

    // Sprites built this frame (particles, glows), drawn over what is there without hiding
    // what comes after them.
    void DrawSprites(const std::vector<SpriteVertex>& vertices);

    // ---- 2D, in pixels with y down
    void Begin2D();
    void Rect(float x, float y, float w, float h, engine::Color color);
    // A five-pointed star standing upright in a circle of `radius` around (cx, cy).
    void Star(float cx, float cy, float radius, engine::Color color);
    void Text(std::string_view text, float x, float baseline, float size, engine::Color color);
    float TextWidth(std::string_view text, float size) const { return font_.Width(text, size); }
    const Font& font() const { return font_; }

  private:
    void TintViewport(int w, int h, engine::Color tint);
    const Shader& UseLit(const Mat4& model, engine::Color color, bool lit,
                         Ground ground = Ground::Plain, bool instanced = false);
    void SetFrameUniforms(const Shader& s) const;
    void SetLampUniforms(const Shader& s) const;
    void Upload2D(const std::vector<float>& data, bool textured, engine::Color color);
    Shader lit_, litInstanced_, depth_, depthInstanced_, sprite_, flat2d_;
    std::map<desktop::Shape, std::unique_ptr<GpuMesh>> shapes_;
    Mat4 view_, projection_, shadowMatrix_;
    engine::Vector3 eye_;
    WorldLight light_;
    GLuint shadowMap_ = 0;
    bool depthPass_ = false;
    int width_ = 0, height_ = 0;
    GLuint vao2d_ = 0, vbo2d_ = 0, fontTexture_ = 0;
    GLuint scratchVao_ = 0, scratchVbo_ = 0, instanceVbo_ = 0, spriteVao_ = 0, spriteVbo_ = 0;
    Font font_;
    DrawStats stats_;
};

}  // namespace desktop
