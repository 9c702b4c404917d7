/*
 * Draws the world's meshes, instances, loose vertices and sprites with OpenGL, and then flat
 * rectangles, stars and text in pixels. Init needs a current GL context and must succeed before
 * anything is drawn. BeginFrame sets the size and clears, SetCamera uploads what a whole view
 * shares, and UseLit adds what differs from draw to draw. Between BeginDepthPass and EndDepthPass
 * the same mesh calls go to depth-only shaders. The 2D calls share one upload path and map pixels
 * by width_ and height_, which TintViewport swaps for a moment.
 */
#include "apps/desktop/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace desktop {
namespace {
// The world's shader: sunlight with the shadow map's say, ambient light from sky and ground,
// haze towards the horizon's colour, all worked in linear light and written out gamma-encoded.
// INSTANCED takes the model matrix per instance (attributes 3-6) instead of from uModel.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
#ifdef INSTANCED
layout(location = 3) in mat4 aModel;
#endif
uniform mat4 uModel, uView, uProj;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
#ifdef INSTANCED
    mat4 model = aModel;
#else
    mat4 model = uModel;
#endif
    vNormal = mat3(model) * aNormal;
    vColor = aColor;
    vec4 world = model * vec4(aPos, 1.0);
    vWorld = world.xyz;
    gl_Position = uProj * uView * world;
})";
// Colour is decoded to linear, lit, fogged and encoded again, in that order. The shadow lookup is
// shifted along the normal and in depth so that a surface does not shadow itself, and points
// outside the map count as sunlit. With uShadowStrength 0.6, full shadow leaves 0.4 of the
// sunlight. A lamp at half its range gives a quarter of its light, before cone and angle. The
// fog's span is held to at least 1, so equal start and end do not divide by zero.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform int uLit;
uniform int uPattern;
uniform vec3 uSunDir, uSunColor, uAmbientSky, uAmbientGround, uFogColor, uEye;
uniform float uShadowStrength, uFogStart, uFogEnd;
uniform int uShadowOn;
uniform int uLampCount;
uniform vec3 uLampPos[8], uLampDir[8], uLampColor[8];
uniform vec2 uLampReach[8];  // range, cosine of the half cone (-1: all round)
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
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
// 1 in full sun, 0 in shadow; the map's linear filter and four taps soften the edge.
float sunlit(vec3 n) {
    if (uShadowOn == 0) return 1.0;
    vec4 p = uShadowMatrix * vec4(vWorld + n * 0.08, 1.0);
    vec3 q = p.xyz / p.w * 0.5 + 0.5;
    if (q.x <= 0.0 || q.x >= 1.0 || q.y <= 0.0 || q.y >= 1.0 || q.z >= 1.0) return 1.0;
    vec2 texel = 0.75 / vec2(textureSize(uShadowMap, 0));
    float lit = texture(uShadowMap, vec3(q.xy + vec2(-texel.x, -texel.y), q.z - 0.0015)) +
                texture(uShadowMap, vec3(q.xy + vec2(texel.x, -texel.y), q.z - 0.0015)) +
                texture(uShadowMap, vec3(q.xy + vec2(-texel.x, texel.y), q.z - 0.0015)) +
                texture(uShadowMap, vec3(q.xy + vec2(texel.x, texel.y), q.z - 0.0015));
    return lit / 4.0;
}
// What the lamps throw on a surface facing `n`, falling off with the square of the distance
// left to their range and softening towards the rim of a spot's cone.
vec3 lamplight(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uLampCount; ++i) {
        vec3 toLamp = uLampPos[i] - vWorld;
        float d = length(toLamp);
        float range = uLampReach[i].x;
        if (d >= range || d < 1e-4) continue;
        vec3 l = toLamp / d;
        float fall = 1.0 - d / range;
        float cosCone = uLampReach[i].y;
        float cone = cosCone > -1.0
            ? smoothstep(cosCone, mix(cosCone, 1.0, 0.35), dot(-l, uLampDir[i])) : 1.0;
        sum += uLampColor[i] * fall * fall * cone * max(dot(n, l), 0.0);
    }
    return sum;
}
void main() {
    vec4 c = uColor * vColor;
    if (uPattern != 0) c.rgb *= 1.0 + groundShade(vWorld.xz);
    vec3 linear = pow(clamp(c.rgb, 0.0, 1.0), vec3(2.2));
    if (uLit == 1) {
        // Faces are lit on the side the eye sees, whichever way they were wound.
        vec3 n = normalize(vNormal);
        if (dot(n, uEye - vWorld) < 0.0) n = -n;
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        float sun = max(dot(n, -uSunDir), 0.0);
        float shade = sun > 0.0 ? mix(1.0, sunlit(n), uShadowStrength) : 1.0;
        linear *= ambient + uSunColor * sun * shade + lamplight(n);
    }
    float fog = clamp((distance(vWorld, uEye) - uFogStart) / max(uFogEnd - uFogStart, 1.0), 0.0, 1.0);
    linear = mix(linear, uFogColor, fog * fog * (3.0 - 2.0 * fog));
    frag = vec4(pow(linear, vec3(1.0 / 2.2)), c.a);
})";
// Sprites: round spots facing the eye, solid in the middle and soft towards the rim, in the
// scene's haze like everything else. They light nothing, and are lit as a whole by the sky and
// the sun (SpriteLight): full colour by day, dimmer by night.
const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uView, uProj;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uProj * uView * vec4(aPos, 1.0);
})";
// aCorner runs from the centre outwards, so whatever lies at distance 1 or more is discarded and
// flat geometry shows as a disc. Alpha is full up to 0.35 of the radius and fades to nothing at
// the rim.
const char* kSpriteFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uFogColor, uEye, uSpriteLight;
uniform float uFogStart, uFogEnd;
out vec4 frag;
void main() {
    float r = length(vCorner);
    if (r >= 1.0) discard;
    float soft = 1.0 - smoothstep(0.35, 1.0, r);
    vec3 linear = pow(clamp(vColor.rgb, 0.0, 1.0), vec3(2.2)) * uSpriteLight;
    float fog = clamp((distance(vWorld, uEye) - uFogStart) / max(uFogEnd - uFogStart, 1.0), 0.0, 1.0);
    linear = mix(linear, uFogColor, fog * fog * (3.0 - 2.0 * fog));
    frag = vec4(pow(linear, vec3(1.0 / 2.2)), vColor.a * soft);
})";
// Depth from the sun only, for the shadow map.
const char* kDepthFragment = R"(
void main() {}
)";
// Maps pixels with y down to clip space with y up: on a 1280 x 720 target, pixel (640, 0) becomes
// (0, 1), the middle of the top edge.
const char* k2dVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
})";
// The atlas has one channel, read as coverage: it scales the alpha only, so text keeps the colour
// it was asked for. Untextured shapes ignore vUv.
const char* k2dFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform int uTextured;
uniform sampler2D uTex;
out vec4 frag;
void main() {
    frag = uTextured == 1 ? vec4(uColor.rgb, uColor.a * texture(uTex, vUv).r) : uColor;
})";

// Records the layout in the vertex array bound at the time, reading from the buffer bound at the
// time, so callers bind both first. Locations 0 to 2 must match those declared in kLitVertex.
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

// The vertices are copied to the GPU once, so the vector may go away afterwards; only the count is
// kept, for the draws.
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

// Needs the GL context to be still current, so meshes must go before the window's context does.
GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Expects the shader and its uniforms to be set already, as DrawMesh does through UseLit.
void GpuMesh::Draw(GLenum mode) const {
    glBindVertexArray(vao_);
    glDrawArrays(mode, 0, count_);
}

// A mat4 attribute takes four locations in a row, one for each column, so the model matrix fills 3
// to 6.
void GpuMesh::DrawInstances(GLuint instanceBuffer, GLsizei instances) const {
    glBindVertexArray(vao_);
    // glVertexAttribPointer ties an attribute to the buffer bound at that moment, so this bind
    // must come before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<void*>(size_t{column} * 4 * sizeof(float)));
        // A divisor of 1 moves on to the next matrix once per instance instead of once per vertex.
        glVertexAttribDivisor(3 + column, 1);
    }
    glDrawArraysInstanced(GL_TRIANGLES, 0, count_, instances);
    // Plain draws of this mesh read no instance attributes.
    for (GLuint column = 0; column < 4; ++column) glDisableVertexAttribArray(3 + column);
}

// Stops at the first failure with `error` set, leaving the later resources unmade, so a renderer
// whose Init failed must not draw.
bool GlRenderer::Init(std::string& error) {
    // GLSL wants #version ahead of everything else, so the prefix carries it and the define
    // follows. Only the vertex source looks at INSTANCED, which is why both variants share the
    // plain fragment stage.
    const std::string plain = "#version 330 core\n", instanced = plain + "#define INSTANCED\n";
    if (!lit_.Build((plain + kLitVertex).c_str(), (plain + kLitFragment).c_str(), error) ||
        !litInstanced_.Build((instanced + kLitVertex).c_str(), (plain + kLitFragment).c_str(),
                             error) ||
        !depth_.Build((plain + kLitVertex).c_str(), (plain + kDepthFragment).c_str(), error) ||
        !depthInstanced_.Build((instanced + kLitVertex).c_str(), (plain + kDepthFragment).c_str(),
                               error))
        return false;
    glGenBuffers(1, &instanceVbo_);
    if (!sprite_.Build((plain + kSpriteVertex).c_str(), (plain + kSpriteFragment).c_str(), error))
        return false;
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    // The vertex array remembers the attribute setup below, so DrawSprites only has to bind it and
    // refill the buffer.
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    if (!flat2d_.Build(k2dVertex, k2dFragment, error)) return false;
    glGenVertexArrays(1, &vao2d_);
    glGenBuffers(1, &vbo2d_);
    glBindVertexArray(vao2d_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo2d_);
    glEnableVertexAttribArray(0);
    // Each 2D vertex is four floats, x, y, u and v; Upload2D counts its vertices by that stride.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    // One reusable pair for geometry that comes as a vector on each call; DrawVertices replaces
    // its contents every time.
    glGenVertexArrays(1, &scratchVao_);
    glGenBuffers(1, &scratchVbo_);
    glBindVertexArray(scratchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, scratchVbo_);
    SetupVertexLayout();

    std::string fontPath = Font::FindSystemFont();
    std::string fontError;
    // Glyphs are baked 48 pixels high and scaled to the size asked for. A missing font fails Init
    // as a whole.
    if (fontPath.empty() || !font_.Load(fontPath, 48.f, fontError)) {
        error = fontPath.empty() ? "no font found (install fonts-dejavu-core)" : fontError;
        return false;
    }
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // The atlas is tightly packed single bytes, while GL assumes rows padded to 4 by default; 1 is
    // right for any width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.atlasSize(), font_.atlasSize(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font_.atlas().data());
    // GL's default minifying filter expects mipmaps. None are uploaded, so without this line the
    // texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

// Must come before other drawing in a frame: the 2D mapping and EndViewport use the size stored
// here, and the draw counts start again from zero.
void GlRenderer::BeginFrame(int width, int height, engine::Color clear) {
    stats_ = {};
    width_ = width;
    height_ = height;
    glViewport(0, 0, width, height);
    glClearColor(clear.r, clear.g, clear.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Both sides of a face are drawn; the lit shader turns the normal towards the eye to match.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Draws into a part of the window, with x and y counted from the bottom left as GL does. Depth is
// cleared in every case, so the earlier view cannot hide this one; colour is cleared, tinted over
// or left alone.
void GlRenderer::BeginViewport(int x, int y, int w, int h, engine::Color clear, bool clearColour) {
    glViewport(x, y, w, h);
    // glClear ignores the viewport, so without the scissor the clear below would wipe the whole
    // window.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // For example, alpha 0.5 keeps the picture beneath and blends the colour over it, while alpha
    // 1 replaces it.
    bool seeThrough = clearColour && clear.a < 1.f;
    glClearColor(clear.r, clear.g, clear.b, 1.f);
    glClear(GL_DEPTH_BUFFER_BIT | (clearColour && !seeThrough ? GL_COLOR_BUFFER_BIT : 0));
    if (seeThrough) TintViewport(w, h, clear);
    // Needed after a tint, as Begin2D switches the depth test off.
    glEnable(GL_DEPTH_TEST);
}

// A see-through background (a minimap over the road): the colour laid over what is there.
void GlRenderer::TintViewport(int w, int h, engine::Color tint) {
    // The 2D shader divides by width_ and height_, so they take the viewport's size for this one
    // rectangle. With a 1280 wide window and a 320 wide viewport, the tint would otherwise fill
    // only a quarter of its width. The full size must be put back for EndViewport and later 2D
    // drawing.
    int fullW = width_, fullH = height_;
    width_ = w;
    height_ = h;
    Begin2D();
    Rect(0, 0, static_cast<float>(w), static_cast<float>(h), tint);
    width_ = fullW;
    height_ = fullH;
}

// Relies on the size from BeginFrame. The scissor has to go off, or later drawing and the next
// clear would stay cut to the small area.
void GlRenderer::EndViewport() {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
}

namespace {
// Content's colours are gamma-encoded; the shader lights in linear light.
engine::Vector3 Linear(engine::Color c, float scale = 1) {
    // The scale is applied after decoding, so an intensity of 2 doubles the light itself. A
    // channel of 0.5 decodes to about 0.22.
    return {std::pow(c.r, 2.2f) * scale, std::pow(c.g, 2.2f) * scale, std::pow(c.b, 2.2f) * scale};
}
// glUniform writes to the program in use, so `s` must have been made current first.
void Uniform3(const Shader& s, const char* name, engine::Vector3 v) {
    glUniform3f(s.Uniform(name), v.x, v.y, v.z);
}
// What lights a sprite: the sky's light and the sun's by its height, never more than their own
// colour (by day that is all of it) and never so little that sparks and flames go out at night.
engine::Vector3 SpriteLight(const WorldLight& light) {
    constexpr float kLeast = 0.3f;
    // sunDir is the way the light travels: straight down gives 1, and a sun at or below the
    // horizon gives 0.
    float sunHeight = std::max(-light.sunDir.normalized().y, 0.f);
    engine::Vector3 l =
        Linear(light.ambientSky, light.ambientIntensity * 2) + Linear(light.sunColor, sunHeight);
    // Each channel is clamped by itself, so a strongly coloured light still tints the sprites
    // within these limits.
    return {std::clamp(l.x, kLeast, 1.f), std::clamp(l.y, kLeast, 1.f),
            std::clamp(l.z, kLeast, 1.f)};
}
}  // namespace

// Call this for each view before its world draws, since the uniforms stay in the programs until
// they are set again. The values are also kept as members, from which SetFrameUniforms fills both
// lit shaders. A shadowMap of 0 turns shadows off.
void GlRenderer::SetCamera(const Mat4& view, const Mat4& projection, engine::Vector3 eye,
                           const WorldLight& light, const Mat4& shadowMatrix, GLuint shadowMap) {
    view_ = view;
    projection_ = projection;
    eye_ = eye;
    light_ = light;
    shadowMatrix_ = shadowMatrix;
    shadowMap_ = shadowMap;
    for (const Shader* s : {&lit_, &litInstanced_}) SetFrameUniforms(*s);
    // The sprite shader has its own uniforms and gets only the camera, haze and sprite light;
    // DrawSprites later relies on them being here.
    sprite_.Use();
    glUniformMatrix4fv(sprite_.Uniform("uView"), 1, GL_FALSE, view_.m);
    glUniformMatrix4fv(sprite_.Uniform("uProj"), 1, GL_FALSE, projection_.m);
    Uniform3(sprite_, "uFogColor", Linear(light_.fogColor));
    Uniform3(sprite_, "uEye", eye_);
    glUniform1f(sprite_.Uniform("uFogStart"), light_.fogStart);
    glUniform1f(sprite_.Uniform("uFogEnd"), light_.fogEnd);
    Uniform3(sprite_, "uSpriteLight", SpriteLight(light_));
}

void GlRenderer::SetFrameUniforms(const Shader& s) const {
    s.Use();
    glUniformMatrix4fv(s.Uniform("uView"), 1, GL_FALSE, view_.m);
    glUniformMatrix4fv(s.Uniform("uProj"), 1, GL_FALSE, projection_.m);
    // The shader's dot products take this as a unit vector; a longer one would brighten the sun.
    Uniform3(s, "uSunDir", light_.sunDir.normalized());
    Uniform3(s, "uSunColor", Linear(light_.sunColor));
    Uniform3(s, "uAmbientSky", Linear(light_.ambientSky, light_.ambientIntensity));
    Uniform3(s, "uAmbientGround", Linear(light_.ambientGround, light_.ambientIntensity));
    Uniform3(s, "uFogColor", Linear(light_.fogColor));
    Uniform3(s, "uEye", eye_);
    glUniform1f(s.Uniform("uShadowStrength"), light_.shadowStrength);
    glUniform1f(s.Uniform("uFogStart"), light_.fogStart);
    glUniform1f(s.Uniform("uFogEnd"), light_.fogEnd);
    glUniform1i(s.Uniform("uShadowOn"), shadowMap_ ? 1 : 0);
    SetLampUniforms(s);
    glUniformMatrix4fv(s.Uniform("uShadowMatrix"), 1, GL_FALSE, shadowMatrix_.m);
    // The shadow map lives on texture unit 1, so that the font on unit 0 does not displace it.
    glUniform1i(s.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // Back to unit 0, or a later texture bind would replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::SetLampUniforms(const Shader& s) const {
    // Lamps beyond the limit are dropped from the end of the list. The limit must not exceed 8,
    // the length of the arrays in kLitFragment.
    int n = std::min(light_.lampCount, WorldLight::kMaxLamps);
    glUniform1i(s.Uniform("uLampCount"), n);
    for (int i = 0; i < n; ++i) {
        const Lamp& lamp = light_.lamps[static_cast<size_t>(i)];
        // Elements of a uniform array are looked up by their full name, such as "uLampPos[2]".
        std::string at = "[" + std::to_string(i) + "]";
        Uniform3(s, ("uLampPos" + at).c_str(), lamp.position);
        Uniform3(s, ("uLampDir" + at).c_str(), lamp.direction.normalized());
        Uniform3(s, ("uLampColor" + at).c_str(), Linear(lamp.color, lamp.intensity));
        // Packed as the shader reads it: x is the range, y the cosine of the half cone.
        glUniform2f(s.Uniform(("uLampReach" + at).c_str()), lamp.range, lamp.cosCone);
    }
}

// The depth shaders reuse kLitVertex, which multiplies uProj by uView. The sun's combined matrix
// goes in as uView, leaving the projection nothing to add. No framebuffer or viewport is set here,
// so the caller chooses the target.
void GlRenderer::BeginDepthPass(const Mat4& sunViewProjection) {
    depthPass_ = true;
    for (const Shader* s : {&depth_, &depthInstanced_}) {
        s->Use();
        glUniformMatrix4fv(s->Uniform("uView"), 1, GL_FALSE, sunViewProjection.m);
        glUniformMatrix4fv(s->Uniform("uProj"), 1, GL_FALSE, Mat4{}.m);
    }
}

// Must follow the depth pass, or UseLit would go on choosing the depth shaders and DrawSprites
// would draw nothing.
void GlRenderer::EndDepthPass() {
    depthPass_ = false;
}

// Builds and uploads a shape the first time it is asked for, and returns the kept mesh from then
// on.
const GpuMesh& GlRenderer::Shape(desktop::Shape s) {
    auto& slot = shapes_[s];
    if (!slot) slot = std::make_unique<GpuMesh>(BuildShape(s));
    return *slot;
}

// Picks one of four programs by pass and by instancing, so the draw calls need not know which pass
// they are in.
const Shader& GlRenderer::UseLit(const Mat4& model, engine::Color color, bool lit, Ground ground,
                                 bool instanced) {
    const Shader& s =
        depthPass_ ? (instanced ? depthInstanced_ : depth_) : (instanced ? litInstanced_ : lit_);
    s.Use();
    // Counts for the plain programs; the instanced ones take the model matrix from attributes 3 to
    // 6.
    glUniformMatrix4fv(s.Uniform("uModel"), 1, GL_FALSE, model.m);
    // The depth programs write no colour, so the colour, lighting and pattern would have nowhere
    // to go.
    if (depthPass_) return s;
    glUniform1i(s.Uniform("uPattern"), static_cast<int>(ground));
    glUniform4f(s.Uniform("uColor"), color.r, color.g, color.b, color.a);
    glUniform1i(s.Uniform("uLit"), lit ? 1 : 0);
    return s;
}

// Safe to mix with other draws in any order, since UseLit selects its program again each time. The
// count assumes triangles, three vertices each.
void GlRenderer::DrawMesh(const GpuMesh& mesh, const Mat4& model, engine::Color color, bool lit,
                          Ground ground) {
    UseLit(model, color, lit, ground);
    mesh.Draw();
    CountDraw(mesh.count() / 3);
}

void GlRenderer::DrawInstanced(const GpuMesh& mesh, const std::vector<Mat4>& models,
                               engine::Color color) {
    if (models.empty()) return;
    // Instances share one colour and are lit, without a ground pattern; only their matrices
    // differ.
    UseLit(Mat4{}, color, true, Ground::Plain, true);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size() * sizeof(Mat4)),
                 models.data(), GL_STREAM_DRAW);
    mesh.DrawInstances(instanceVbo_, static_cast<GLsizei>(models.size()));
    // Counts as one draw: a mesh of 36 vertices with 100 matrices adds 1200 triangles. Widening
    // before the product keeps large crowds from overflowing an int.
    CountDraw(static_cast<long long>(mesh.count() / 3) * static_cast<long long>(models.size()));
}

// For geometry that is not kept as a GpuMesh: it is uploaded anew on each call, so fixed shapes
// are cheaper through DrawMesh.
void GlRenderer::DrawVertices(const std::vector<Vertex>& vertices, const Mat4& model,
                              engine::Color color, bool lit, GLenum mode) {
    if (vertices.empty()) return;
    UseLit(model, color, lit);
    glBindVertexArray(scratchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, scratchVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    // Lines and other modes count as a draw with no triangles.
    CountDraw(mode == GL_TRIANGLES ? static_cast<long long>(vertices.size() / 3) : 0);
}

void GlRenderer::DrawSprites(const std::vector<SpriteVertex>& vertices) {
    // Sprites stay out of the depth pass, so they cast no shadow.
    if (vertices.empty() || depthPass_) return;
    sprite_.Use();
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    // Soft rims would cut into the sprites behind them if they kept the depth they cover.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    // Depth writes must come back on, both for meshes drawn later and because glClear leaves the
    // depth buffer alone while they are off.
    glDepthMask(GL_TRUE);
    CountDraw(static_cast<long long>(vertices.size() / 3));
}

// The depth test stays off until BeginFrame or BeginViewport enables it, so 2D shapes cover one
// another in the order they are drawn.
void GlRenderer::Begin2D() {
    glDisable(GL_DEPTH_TEST);
    flat2d_.Use();
    glUniform2f(flat2d_.Uniform("uScreen"), static_cast<float>(width_),
                static_cast<float>(height_));
}

void GlRenderer::Upload2D(const std::vector<float>& data, bool textured, engine::Color color) {
    // Selected again on each call, so a 2D shape still draws correctly after a world draw has
    // switched programs.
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
    // Three vertices of four floats make a triangle: a rectangle's 24 floats are 6 vertices and 2
    // triangles.
    CountDraw(static_cast<long long>(data.size() / 12));
}

// Two triangles share the diagonal from the top left to the bottom right. The texture coordinates
// are zero, as the shape is untextured. An empty or fully transparent rectangle costs no draw,
// which suits a progress bar at zero.
void GlRenderer::Rect(float x, float y, float w, float h, engine::Color color) {
    if (w <= 0 || h <= 0 || color.a <= 0) return;
    std::vector<float> d = {x, y, 0, 0, x + w, y,     0, 0, x + w, y + h, 0, 0,
                            x, y, 0, 0, x + w, y + h, 0, 0, x,     y + h, 0, 0};
    Upload2D(d, false, color);
}

// Ten triangles fan out from the centre, each spanning two neighbouring corners of the outline.
void GlRenderer::Star(float cx, float cy, float radius, engine::Color color) {
    if (radius <= 0 || color.a <= 0) return;
    constexpr int kPoints = 5;
    constexpr float kInner = 0.45f;  // inner radius as a share of the outer one
    auto corner = [&](int i) {
        // Even corners are the tips and odd ones the notches: radius 10 puts the notches at 4.5.
        float r = i % 2 == 0 ? radius : radius * kInner;
        // Corners are 36 degrees apart. Corner 0 is at -90 degrees, which points up because y
        // grows downwards.
        float a = engine::Mathf::PI * (i / float(kPoints) - 0.5f);  // first point straight up
        return std::pair{cx + r * std::cos(a), cy + r * std::sin(a)};
    };
    std::vector<float> d;
    d.reserve(static_cast<size_t>(kPoints) * 2 * 12);
    // The last step asks for corner 10, a full turn on from corner 0, which closes the outline.
    for (int i = 0; i < kPoints * 2; ++i) {
        auto [x0, y0] = corner(i);
        auto [x1, y1] = corner(i + 1);
        float v[] = {cx, cy, 0, 0, x0, y0, 0, 0, x1, y1, 0, 0};
        d.insert(d.end(), std::begin(v), std::end(v));
    }
    Upload2D(d, false, color);
}

// Draws a whole line with one upload and one draw call. Callers centre it by taking TextWidth
// first, at the same size.
void GlRenderer::Text(std::string_view text, float x, float baseline, float size,
                      engine::Color color) {
    std::vector<GlyphQuad> quads;
    font_.Layout(text, x, baseline, size, quads);
    // Empty text or a font that is not loaded gives no quads.
    if (quads.empty()) return;
    std::vector<float> d;
    // Two triangles per glyph, so 6 vertices of 4 floats make 24.
    d.reserve(quads.size() * 24);
    for (auto& q : quads) {
        float v[] = {q.x0, q.y0, q.s0, q.t0, q.x1, q.y0, q.s1, q.t0, q.x1, q.y1, q.s1, q.t1,
                     q.x0, q.y0, q.s0, q.t0, q.x1, q.y1, q.s1, q.t1, q.x0, q.y1, q.s0, q.t1};
        d.insert(d.end(), std::begin(v), std::end(v));
    }
    Upload2D(d, true, color);
}

}  // namespace desktop
