// The drawing primitives the front end needs, on OpenGL 3.3: lit meshes, 2D rectangles (solid,
// textured or text) and lines. It knows nothing of scenes; SceneView and UiView feed it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/desktop/Font.h"
#include "apps/desktop/Gl.h"
#include "apps/desktop/Matrix.h"
#include "apps/desktop/Primitives.h"
#include "apps/desktop/Shader.h"

namespace desktop {

class GpuMesh {
  public:
    explicit GpuMesh(const std::vector<Vertex>& vertices);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    void Draw(GLenum mode = GL_TRIANGLES) const;

  private:
    GLuint vao_ = 0, vbo_ = 0;
    GLsizei count_ = 0;
};

// Ground drawn with a pattern of its own kind, on top of its colour.
enum class Ground { Plain = 0, Dirt = 1, Grass = 2, Sand = 3 };

class GlRenderer {
  public:
    bool Init(std::string& error);
    void BeginFrame(int width, int height, engine::Color clear);
    // Draws from now on into a part of the window (pixels, y up from the bottom, as GL counts),
    // cleared to `clear` when `clearColour` (a see-through colour, alpha below 1, is laid over
    // what is drawn there), its depth always. EndViewport goes back to the whole.
    void BeginViewport(int x, int y, int w, int h, engine::Color clear, bool clearColour);
    void EndViewport();

    // ---- 3D
    void SetCamera(const Mat4& view, const Mat4& projection, engine::Vector3 lightDir);
    const GpuMesh& Shape(desktop::Shape s);
    void DrawMesh(const GpuMesh& mesh, const Mat4& model, engine::Color color, bool lit = true,
                  Ground ground = Ground::Plain);
    // A sky over a part of the window (GL pixels, y up), from `horizon` at its foot to a deeper
    // shade at its top; drawn first, behind everything.
    void SkyGradient(int x, int y, int w, int h, engine::Color horizon);
    // Draws a throwaway mesh built this frame (generated meshes, particles, skid marks, lines).
    void DrawVertices(const std::vector<Vertex>& vertices, const Mat4& model, engine::Color color,
                      bool lit, GLenum mode = GL_TRIANGLES);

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
    void UseLit(const Mat4& model, engine::Color color, bool lit, Ground ground = Ground::Plain);
    void Upload2D(const std::vector<float>& data, bool textured, engine::Color color);
    Shader lit_, flat2d_;
    std::map<desktop::Shape, std::unique_ptr<GpuMesh>> shapes_;
    Mat4 view_, projection_;
    engine::Vector3 lightDir_{0.3f, -1.f, 0.4f};
    int width_ = 0, height_ = 0;
    GLuint vao2d_ = 0, vbo2d_ = 0, fontTexture_ = 0;
    GLuint scratchVao_ = 0, scratchVbo_ = 0;
    Font font_;
};

}  // namespace desktop
