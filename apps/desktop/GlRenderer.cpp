#include "apps/desktop/GlRenderer.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace desktop {
namespace {
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel, uView, uProj;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vNormal = mat3(uModel) * aNormal;
    vColor = aColor;
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    gl_Position = uProj * uView * world;
})";
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLight;
uniform int uLit;
uniform int uPattern;
out vec4 frag;
float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x),
               mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}
// How much lighter or darker the ground is here, by its kind: dirt in clods and pebbles, grass
// in tufts and mown stripes, sand in wind ripples and fine grain.
float groundShade(vec2 p) {
    float grain = hash(floor(p * 9.0)) - 0.5;
    if (uPattern == 1)
        return 0.22 * (noise(p * 0.35) - 0.5) + 0.16 * (noise(p * 2.1) - 0.5) + 0.10 * grain;
    if (uPattern == 2)
        return 0.18 * (noise(p * 0.25) - 0.5) + 0.14 * (noise(p * vec2(3.0, 9.0)) - 0.5) +
               0.06 * step(0.5, fract(p.x * 0.12 + p.y * 0.02));
    return 0.10 * sin(p.x * 1.7 + 2.0 * noise(p * 0.3) + p.y * 0.4) + 0.08 * grain +
           0.10 * (noise(p * 0.2) - 0.5);
}
void main() {
    vec4 c = uColor * vColor;
    if (uPattern != 0) c.rgb *= 1.0 + groundShade(vWorld.xz);
    if (uLit == 1) {
        // One directional light, both faces lit, plus ambient so nothing goes black.
        float d = abs(dot(normalize(vNormal), normalize(-uLight)));
        c.rgb *= 0.35 + 0.65 * d;
    }
    frag = c;
})";
const char* k2dVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
})";
const char* k2dFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform int uTextured;
uniform sampler2D uTex;
out vec4 frag;
void main() {
    frag = uTextured == 1 ? vec4(uColor.rgb, uColor.a * texture(uTex, vUv).r) : uColor;
})";

void SetupVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
}
}  // namespace

GpuMesh::GpuMesh(const std::vector<Vertex>& vertices)
    : count_(static_cast<GLsizei>(vertices.size())) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    SetupVertexLayout();
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Draw(GLenum mode) const {
    glBindVertexArray(vao_);
    glDrawArrays(mode, 0, count_);
}

bool GlRenderer::Init(std::string& error) {
    if (!lit_.Build(kLitVertex, kLitFragment, error)) return false;
    if (!flat2d_.Build(k2dVertex, k2dFragment, error)) return false;
    glGenVertexArrays(1, &vao2d_);
    glGenBuffers(1, &vbo2d_);
    glBindVertexArray(vao2d_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo2d_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glGenVertexArrays(1, &scratchVao_);
    glGenBuffers(1, &scratchVbo_);
    glBindVertexArray(scratchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, scratchVbo_);
    SetupVertexLayout();

    std::string fontPath = Font::FindSystemFont();
    std::string fontError;
    if (fontPath.empty() || !font_.Load(fontPath, 48.f, fontError)) {
        error = fontPath.empty() ? "no font found (install fonts-dejavu-core)" : fontError;
        return false;
    }
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.atlasSize(), font_.atlasSize(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font_.atlas().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

void GlRenderer::BeginFrame(int width, int height, engine::Color clear) {
    width_ = width;
    height_ = height;
    glViewport(0, 0, width, height);
    glClearColor(clear.r, clear.g, clear.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::BeginViewport(int x, int y, int w, int h, engine::Color clear, bool clearColour) {
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    bool seeThrough = clearColour && clear.a < 1.f;
    glClearColor(clear.r, clear.g, clear.b, 1.f);
    glClear(GL_DEPTH_BUFFER_BIT | (clearColour && !seeThrough ? GL_COLOR_BUFFER_BIT : 0));
    if (seeThrough) TintViewport(w, h, clear);
    glEnable(GL_DEPTH_TEST);
}

// A see-through background (a minimap over the road): the colour laid over what is there.
void GlRenderer::TintViewport(int w, int h, engine::Color tint) {
    int fullW = width_, fullH = height_;
    width_ = w;
    height_ = h;
    Begin2D();
    Rect(0, 0, static_cast<float>(w), static_cast<float>(h), tint);
    width_ = fullW;
    height_ = fullH;
}

void GlRenderer::EndViewport() {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
}

void GlRenderer::SetCamera(const Mat4& view, const Mat4& projection, engine::Vector3 lightDir) {
    view_ = view;
    projection_ = projection;
    lightDir_ = lightDir;
}

const GpuMesh& GlRenderer::Shape(desktop::Shape s) {
    auto& slot = shapes_[s];
    if (!slot) slot = std::make_unique<GpuMesh>(BuildShape(s));
    return *slot;
}

void GlRenderer::UseLit(const Mat4& model, engine::Color color, bool lit, Ground ground) {
    lit_.Use();
    glUniform1i(lit_.Uniform("uPattern"), static_cast<int>(ground));
    glUniformMatrix4fv(lit_.Uniform("uModel"), 1, GL_FALSE, model.m);
    glUniformMatrix4fv(lit_.Uniform("uView"), 1, GL_FALSE, view_.m);
    glUniformMatrix4fv(lit_.Uniform("uProj"), 1, GL_FALSE, projection_.m);
    glUniform4f(lit_.Uniform("uColor"), color.r, color.g, color.b, color.a);
    glUniform3f(lit_.Uniform("uLight"), lightDir_.x, lightDir_.y, lightDir_.z);
    glUniform1i(lit_.Uniform("uLit"), lit ? 1 : 0);
}

void GlRenderer::DrawMesh(const GpuMesh& mesh, const Mat4& model, engine::Color color, bool lit,
                          Ground ground) {
    UseLit(model, color, lit, ground);
    mesh.Draw();
}

void GlRenderer::DrawVertices(const std::vector<Vertex>& vertices, const Mat4& model,
                              engine::Color color, bool lit, GLenum mode) {
    if (vertices.empty()) return;
    UseLit(model, color, lit);
    glBindVertexArray(scratchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, scratchVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
}

void GlRenderer::SkyGradient(int x, int y, int w, int h, engine::Color horizon) {
    // Deeper and a little bluer towards the zenith, paler just above the horizon.
    engine::Color top{horizon.r * 0.5f + 0.12f, horizon.g * 0.5f + 0.2f, horizon.b * 0.5f + 0.36f,
                      1};
    engine::Color low{horizon.r + (1 - horizon.r) * 0.25f, horizon.g + (1 - horizon.g) * 0.25f,
                      horizon.b + (1 - horizon.b) * 0.25f, 1};
    Begin2D();
    constexpr int kBands = 24;
    float top0 = static_cast<float>(height_ - y - h), band = static_cast<float>(h) / kBands;
    for (int i = 0; i < kBands; ++i) {
        float t = (i + 0.5f) / kBands;
        float k = t * t;
        engine::Color c{top.r + (low.r - top.r) * k, top.g + (low.g - top.g) * k,
                        top.b + (low.b - top.b) * k, 1};
        Rect(static_cast<float>(x), top0 + band * i, static_cast<float>(w), band + 1, c);
    }
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::Begin2D() {
    glDisable(GL_DEPTH_TEST);
    flat2d_.Use();
    glUniform2f(flat2d_.Uniform("uScreen"), static_cast<float>(width_),
                static_cast<float>(height_));
}

void GlRenderer::Upload2D(const std::vector<float>& data, bool textured, engine::Color color) {
    flat2d_.Use();
    glUniform2f(flat2d_.Uniform("uScreen"), static_cast<float>(width_),
                static_cast<float>(height_));
    glUniform4f(flat2d_.Uniform("uColor"), color.r, color.g, color.b, color.a);
    glUniform1i(flat2d_.Uniform("uTextured"), textured ? 1 : 0);
    if (textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, fontTexture_);
        glUniform1i(flat2d_.Uniform("uTex"), 0);
    }
    glBindVertexArray(vao2d_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo2d_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size() / 4));
}

void GlRenderer::Rect(float x, float y, float w, float h, engine::Color color) {
    if (w <= 0 || h <= 0 || color.a <= 0) return;
    std::vector<float> d = {x, y, 0, 0, x + w, y,     0, 0, x + w, y + h, 0, 0,
                            x, y, 0, 0, x + w, y + h, 0, 0, x,     y + h, 0, 0};
    Upload2D(d, false, color);
}

void GlRenderer::Star(float cx, float cy, float radius, engine::Color color) {
    if (radius <= 0 || color.a <= 0) return;
    constexpr int kPoints = 5;
    constexpr float kInner = 0.45f;  // inner radius as a share of the outer one
    auto corner = [&](int i) {
        float r = i % 2 == 0 ? radius : radius * kInner;
        float a = engine::Mathf::PI * (i / float(kPoints) - 0.5f);  // first point straight up
        return std::pair{cx + r * std::cos(a), cy + r * std::sin(a)};
    };
    std::vector<float> d;
    d.reserve(static_cast<size_t>(kPoints) * 2 * 12);
    for (int i = 0; i < kPoints * 2; ++i) {
        auto [x0, y0] = corner(i);
        auto [x1, y1] = corner(i + 1);
        float v[] = {cx, cy, 0, 0, x0, y0, 0, 0, x1, y1, 0, 0};
        d.insert(d.end(), std::begin(v), std::end(v));
    }
    Upload2D(d, false, color);
}

void GlRenderer::Text(std::string_view text, float x, float baseline, float size,
                      engine::Color color) {
    std::vector<GlyphQuad> quads;
    font_.Layout(text, x, baseline, size, quads);
    if (quads.empty()) return;
    std::vector<float> d;
    d.reserve(quads.size() * 24);
    for (auto& q : quads) {
        float v[] = {q.x0, q.y0, q.s0, q.t0, q.x1, q.y0, q.s1, q.t0, q.x1, q.y1, q.s1, q.t1,
                     q.x0, q.y0, q.s0, q.t0, q.x1, q.y1, q.s1, q.t1, q.x0, q.y1, q.s0, q.t1};
        d.insert(d.end(), std::begin(v), std::end(v));
    }
    Upload2D(d, true, color);
}

}  // namespace desktop
