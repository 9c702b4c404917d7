/*
 * Gathers what lights a frame and draws the parts of it that stand apart from the scene's meshes.
 * Settings and lights found in the world are turned into the sun, ambient, haze and lamp values
 * the renderer is given, and into the colours of the sky. The shadow map is aimed first, then its
 * Begin and End bracket the drawing of whatever casts shadows, and its matrix also answers which
 * spheres reach the covered area. The sky is one triangle over the whole viewport, with its colour
 * worked out per pixel from the view ray.
 */
#include "apps/desktop/Lighting.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Light.h"

namespace desktop {
using namespace engine;

namespace {
// `t` is not clamped, and the result is opaque whatever the alphas of `a` and `b`.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
}  // namespace

// The first enabled directional light found is the sun. With none, `light.sunDir` keeps what the
// caller put there, while colour and intensity come from the atmosphere alone.
void ReadWorldLight(const Color* cameraSky, WorldLight& light, SkyLook& sky) {
    static const Atmosphere defaults;
    const Atmosphere* found = Atmosphere::Find();
    const Atmosphere& a = found ? *found : defaults;
    float intensity = 1.f;
    Color sunColour = a.sunColor;
    for (Light* l : FindObjectsOfType<Light>())
        if (l->enabled() && l->type == Light::Type::Directional) {
            light.sunDir = l->transform()->forward();
            intensity = l->intensity;
            sunColour = {a.sunColor.r * l->color.r, a.sunColor.g * l->color.g,
                         a.sunColor.b * l->color.b, 1};
            break;
        }
    // The sun's colour scaled by the light's intensity, before the shader takes it to linear.
    float k = std::pow(Mathf::Clamp(intensity, 0.f, 3.f), 1 / 2.2f);
    // The shader raises colours to about 2.2, so the root taken in `k` makes intensity linear
    // there: 2 gives k = 1.37, which comes out as twice the light. Channels may exceed 1.
    light.sunColor = {sunColour.r * k, sunColour.g * k, sunColour.b * k, 1};
    light.ambientSky = a.ambientSky;
    light.ambientGround = a.ambientGround;
    light.ambientIntensity = a.ambientIntensity;
    light.shadowStrength = a.shadowStrength;
    light.fogStart = a.fogStart;
    light.fogEnd = a.fogEnd;
    sky.zenith = a.skyZenith;
    // A `skyTint` of 0 keeps the atmosphere's horizon and 1 takes the camera's colour whole; a
    // null `cameraSky` means no tint.
    sky.horizon = cameraSky ? Mix(a.skyHorizon, *cameraSky, a.skyTint) : a.skyHorizon;
    sky.sun = sunColour;
    sky.sunSize = a.sunSize;
    // Haze takes the tinted horizon colour, so distant things fade into the sky behind them.
    light.fogColor = sky.horizon;
}

// Zeroing the count first means the early return leaves no lamps lit. Entries of `lamps` past
// `lampCount` are left over from earlier calls and must not be read.
void ReadLamps(Vector3 eye, WorldLight& light) {
    light.lampCount = 0;
    if (!Atmosphere::LampsLitNow()) return;
    std::vector<std::pair<float, Lamp>> near;
    for (Light* l : FindObjectsOfType<Light>()) {
        if (!l->isActiveAndEnabled() || l->type == Light::Type::Directional ||
            l->intensity <= 0.01f || l->range <= 0)
            continue;
        Transform* t = l->transform();
        Lamp lamp;
        lamp.position = t->position();
        lamp.direction = t->forward();
        lamp.color = l->color;
        lamp.intensity = l->intensity;
        lamp.range = l->range;
        // A spot angle of 60 gives cos 30° = 0.87. Other lamps keep -1, which means all round.
        if (l->type == Light::Type::Spot)
            lamp.cosCone = std::cos(Mathf::Clamp(l->spotAngle, 1.f, 179.f) * Mathf::Deg2Rad / 2);
        near.push_back({(lamp.position - eye).sqrMagnitude(), lamp});
    }
    // partial_sort needs a middle within the range, hence the smaller count: 3 lamps keep 3, 12
    // keep the nearest 8. Squared distances order the same as real ones.
    size_t kept = std::min(near.size(), static_cast<size_t>(WorldLight::kMaxLamps));
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(kept), near.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < kept; ++i) light.lamps[i] = near[i].second;
    light.lampCount = static_cast<int>(kept);
}

bool ShadowMap::Init(std::string& error) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of a depth comparison rather than the depth, so the shader has
    // to read this through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so drawing and reading colour are turned off; GL 3.3 may
    // otherwise call the framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) error = "the shadow map's framebuffer is not complete";
    return complete;
}

void ShadowMap::Aim(Vector3 eye, Vector3 forward, Vector3 sunDir) {
    // Only the heading counts, so looking up or down does not shift the covered area. Looking
    // straight down leaves no heading, and a fixed one stands in.
    Vector3 ahead{forward.x, 0, forward.z};
    ahead = ahead.sqrMagnitude() > 1e-6f ? ahead.normalized() : Vector3::forward();
    middle_ = eye + ahead * kAhead;
    Vector3 dir = sunDir.normalized();
    // Snapped to whole texels along the sun's axes, so the shadows' edges do not crawl as the
    // camera moves.
    Quaternion rot =
        Quaternion::LookRotation(dir, std::abs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
    Vector3 r = rot * Vector3::right(), u = rot * Vector3::up();
    float texel = kCover / kSize;
    // With a texel of 0.5, a position of 7.8 along `r` becomes 7.5. The part along `dir` stays
    // unsnapped, as it moves no shadow edge sideways.
    float x = std::floor(Vector3::Dot(middle_, r) / texel) * texel;
    float y = std::floor(Vector3::Dot(middle_, u) / texel) * texel;
    Vector3 snapped = r * x + u * y + dir * Vector3::Dot(middle_, dir);
    constexpr float kDepth = 300.f;
    // The view starts half the depth back towards the sun, so casters up to 150 units either side
    // of the middle are kept.
    Mat4 view = Mat4::View(snapped - dir * (kDepth / 2), rot);
    float h = kCover / 2;
    viewProjection_ = Mat4::Ortho(-h, h, -h, h, 0.f, kDepth) * view;
}

// Tests a sphere against the square last set by Aim, in clip units where the half width is 1. If
// `kCover` were 100, a radius of 5 would give a margin of 0.1. Depth along the sun's direction is
// not tested.
bool ShadowMap::Covers(Vector3 centre, float radius) const {
    Vector3 q = viewProjection_.TransformPoint(centre);
    float margin = radius / (kCover / 2);
    return std::abs(q.x) <= 1 + margin && std::abs(q.y) <= 1 + margin;
}

void ShadowMap::Begin(GlRenderer& gl) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kSize, kSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Slopes facing away from the sun would shade themselves in speckles without the offset.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.f);
    gl.BeginDepthPass(viewProjection_);
}

// Begin replaced the viewport with the map's size, so the caller passes the size to go back to.
void ShadowMap::End(GlRenderer& gl, int width, int height) {
    gl.EndDepthPass();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

namespace {
// The corners (-1,-1), (3,-1) and (-1,3) come from the vertex number alone and cover the whole
// viewport.
const char* kSkyVertex = R"(#version 330 core
uniform vec3 uRight, uUp, uForward;
uniform vec2 uScale;
out vec3 vRay;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vRay = uForward + uRight * (p.x * uScale.x) + uUp * (p.y * uScale.y);
    gl_Position = vec4(p, 1.0, 1.0);
})";
// Works in linear light and encodes at the end. The power of 0.55 leaves the horizon colour
// quickly: at d.y = 0.5 the mix is already 0.68 zenith.
const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith, uHorizon, uSun, uToSun;
uniform float uSunCos;
out vec4 frag;
void main() {
    vec3 d = normalize(vRay);
    float up = clamp(d.y, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uZenith, pow(up, 0.55));
    // Below the horizon the haze thickens into the ground's distance.
    if (d.y < 0.0) sky = uHorizon * mix(1.0, 0.85, clamp(-d.y * 4.0, 0.0, 1.0));
    float toward = max(dot(d, uToSun), 0.0);
    sky += uSun * (0.35 * pow(toward, 12.0) + 0.5 * pow(toward, 200.0));
    float disc = smoothstep(uSunCos - 0.00015, uSunCos + 0.00015, toward);
    sky = mix(sky, uSun * 4.0, disc);
    frag = vec4(pow(sky, vec3(1.0 / 2.2)), 1.0);
})";
Vector3 Lin(Color c) {
    return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)};
}
void Set3(const Shader& s, const char* name, Vector3 v) {
    glUniform3f(s.Uniform(name), v.x, v.y, v.z);
}
}  // namespace

bool SkyDome::Init(std::string& error) {
    if (!shader_.Build(kSkyVertex, kSkyFragment, error)) return false;
    // Holds no attributes, but a core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &vao_);
    return true;
}

// Draw this before the scene: with the depth test off it paints over everything, and with depth
// writes off it hides nothing drawn later.
void SkyDome::Draw(GlRenderer& gl, const SkyLook& sky, Vector3 sunDir, Vector3 right, Vector3 up,
                   Vector3 forward, float tanHalfFov, float aspect) {
    shader_.Use();
    Set3(shader_, "uRight", right);
    Set3(shader_, "uUp", up);
    Set3(shader_, "uForward", forward);
    glUniform2f(shader_.Uniform("uScale"), tanHalfFov * aspect, tanHalfFov);
    Set3(shader_, "uZenith", Lin(sky.zenith));
    Set3(shader_, "uHorizon", Lin(sky.horizon));
    Set3(shader_, "uSun", Lin(sky.sun));
    // `sunDir` is the way the light travels, and the shader wants the way to the sun.
    Set3(shader_, "uToSun", -sunDir.normalized());
    // `sunSize` is the disc's full width in degrees, so half of it is the angle from centre to
    // edge.
    glUniform1f(shader_.Uniform("uSunCos"), std::cos(sky.sunSize * 0.5f * Mathf::Deg2Rad));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    gl.CountDraw(1);
}

}  // namespace desktop
