#include "apps/desktop/WeatherView.h"

#include <cmath>

#include "engine/render/Atmosphere.h"

namespace desktop {
using namespace engine;

namespace {
// Drops at full strength, and the box around the eye they fall in (metres across, and from
// below the eye to above it).
constexpr int kDrops = 2400;
constexpr float kRainBox = 36.f, kRainBelow = 4.f, kRainAbove = 14.f;
const Vector3 kRainFall{1.2f, -11.f, 0.4f};  // metres a second, leaning with the wind
constexpr float kStreak = 0.045f;            // seconds of fall a streak shows
constexpr float kNearest = 3.f;              // metres from the eye
constexpr int kMotes = 500;
constexpr float kDustBox = 44.f, kDustHeight = 7.f;
const Vector3 kDustWind{5.5f, 0.f, 1.5f};

// A number in [0, 1) from a drop's index and one of its coordinates.
float Hash(int i, int axis) {
    unsigned h = static_cast<unsigned>(i) * 747796405u + static_cast<unsigned>(axis) * 2891336453u;
    h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
    h = (h >> 22u) ^ h;
    return static_cast<float>(h & 0xffffffu) / 16777216.f;
}

// Where along an axis of `size` a point `at` stands in the box of that size around `centre`.
float Wrap(float at, float centre, float size) {
    float from = centre - size / 2;
    float d = std::fmod(at - from, size);
    if (d < 0) d += size;
    return from + d;
}
}  // namespace

void WeatherView::Draw(GlRenderer& gl, const Atmosphere& air, Vector3 eye, Quaternion rot,
                       float time) {
    if (air.weatherStrength <= 0.f) return;
    if (air.weather == Weather::Rain) Rain(gl, air.weatherStrength, eye, rot, time);
    if (air.weather == Weather::Dust) Dust(gl, air, eye, rot, time);
}

void WeatherView::Rain(GlRenderer& gl, float strength, Vector3 eye, Quaternion rot, float time) {
    streaks_.clear();
    const int drops = static_cast<int>(kDrops * strength);
    const float height = kRainBelow + kRainAbove;
    const Vector3 streak = kRainFall * kStreak;
    const Vector3 towardEye = -(rot * Vector3::forward());
    const Color top{0.78f, 0.82f, 0.9f, 0.f}, bottom{0.78f, 0.82f, 0.9f, 0.28f + 0.2f * strength};
    for (int i = 0; i < drops; ++i) {
        Vector3 start{Hash(i, 0) * kRainBox, Hash(i, 1) * height, Hash(i, 2) * kRainBox};
        Vector3 p = start + kRainFall * time;
        p = {Wrap(p.x, eye.x, kRainBox), Wrap(p.y, eye.y + (kRainAbove - kRainBelow) / 2, height),
             Wrap(p.z, eye.z, kRainBox)};
        // Right at the eye a drop would be a pole across the picture.
        if ((p - eye).sqrMagnitude() < kNearest * kNearest) continue;
        Vector3 tail = p - streak;
        // A thin quad along the streak, turned to the eye.
        Vector3 side = Vector3::Cross(streak, eye - p).normalized() * 0.012f;
        streaks_.push_back({tail - side, towardEye, top});
        streaks_.push_back({p - side, towardEye, bottom});
        streaks_.push_back({p + side, towardEye, bottom});
        streaks_.push_back({tail - side, towardEye, top});
        streaks_.push_back({p + side, towardEye, bottom});
        streaks_.push_back({tail + side, towardEye, top});
    }
    gl.DrawVertices(streaks_, Mat4{}, Color::white(), false);
}

void WeatherView::Dust(GlRenderer& gl, const Atmosphere& air, Vector3 eye, Quaternion rot,
                       float time) {
    motes_.clear();
    const int motes = static_cast<int>(kMotes * air.weatherStrength);
    const Vector3 right = rot * Vector3::right(), up = rot * Vector3::up();
    // Dust the colour of the high ground, paled by the haze it hangs in.
    Color tint = air.highGroundColor;
    tint = {(tint.r + air.skyHorizon.r) / 2, (tint.g + air.skyHorizon.g) / 2,
            (tint.b + air.skyHorizon.b) / 2, 0.16f + 0.18f * air.weatherStrength};
    for (int i = 0; i < motes; ++i) {
        Vector3 start{Hash(i, 0) * kDustBox, Hash(i, 1) * kDustHeight, Hash(i, 2) * kDustBox};
        float gust = 0.7f + 0.6f * Hash(i, 3);
        Vector3 p = start + kDustWind * (time * gust);
        p.y += 0.4f * std::sin(time * 0.9f + 6.28f * Hash(i, 4));
        p = {Wrap(p.x, eye.x, kDustBox), Wrap(p.y, eye.y + 1.f, kDustHeight),
             Wrap(p.z, eye.z, kDustBox)};
        float half = 0.6f + 1.4f * Hash(i, 5);
        AddSprite(motes_, p, right * half, up * half, tint);
    }
    gl.DrawSprites(motes_);
}

}  // namespace desktop
