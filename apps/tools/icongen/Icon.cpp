#include "apps/tools/icongen/Icon.h"

#include <algorithm>
#include <cmath>

namespace icongen {
namespace {

struct P {
    float x, y;
};
P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
float Dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
float Length(P a) {
    return std::sqrt(Dot(a, a));
}

// Distances to the shapes, in units of the icon's width (0 to 1, y down); negative inside.
float Circle(P p, P c, float r) {
    return Length(p - c) - r;
}
float Ring(P p, P c, float r, float width) {
    return std::fabs(Length(p - c) - r) - width / 2;
}
float Capsule(P p, P a, P b, float width) {
    P ab = b - a, ap = p - a;
    float t = std::clamp(Dot(ap, ab) / Dot(ab, ab), 0.f, 1.f);
    return Length(ap - P{ab.x * t, ab.y * t}) - width / 2;
}
float RoundedSquare(P p, float margin, float radius) {
    P q{std::fabs(p.x - 0.5f) - (0.5f - margin - radius),
        std::fabs(p.y - 0.5f) - (0.5f - margin - radius)};
    P out{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return Length(out) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// The bike and its rider, upright, the rear wheel's ground contact at (0.30, 0.81).
float Bike(P p) {
    float d = Ring(p, {0.30f, 0.66f}, 0.135f, 0.075f);         // rear wheel
    d = std::min(d, Ring(p, {0.74f, 0.66f}, 0.135f, 0.075f));  // front wheel
    d = std::min(d, Circle(p, {0.30f, 0.66f}, 0.035f));        // hubs
    d = std::min(d, Circle(p, {0.74f, 0.66f}, 0.035f));
    d = std::min(d, Capsule(p, {0.30f, 0.66f}, {0.50f, 0.53f}, 0.05f));   // swingarm
    d = std::min(d, Circle(p, {0.50f, 0.55f}, 0.09f));                    // engine
    d = std::min(d, Capsule(p, {0.36f, 0.45f}, {0.62f, 0.43f}, 0.09f));   // seat and tank
    d = std::min(d, Capsule(p, {0.74f, 0.66f}, {0.64f, 0.34f}, 0.045f));  // fork
    d = std::min(d, Capsule(p, {0.62f, 0.33f}, {0.68f, 0.31f}, 0.04f));   // handlebar
    d = std::min(d, Capsule(p, {0.44f, 0.42f}, {0.52f, 0.24f}, 0.09f));   // rider's back
    d = std::min(d, Capsule(p, {0.52f, 0.27f}, {0.63f, 0.33f}, 0.045f));  // arm
    d = std::min(d, Capsule(p, {0.46f, 0.44f}, {0.56f, 0.52f}, 0.06f));   // leg
    d = std::min(d, Circle(p, {0.55f, 0.17f}, 0.065f));                   // helmet
    return d;
}

struct Rgba {
    float r, g, b, a;
};

Rgba Sample(P p) {
    if (RoundedSquare(p, 0.03f, 0.17f) > 0) return {0, 0, 0, 0};
    // Sky from amber at the top to a deep orange at the horizon.
    float t = std::clamp(p.y / 0.8f, 0.f, 1.f);
    Rgba c{255 - 20 * t, 190 - 100 * t, 70 - 40 * t, 255};
    if (p.y > 0.80f + 0.035f * std::sin(p.x * 7.f)) c = {96, 58, 32, 255};  // the hill
    // The whole bike leans back on its rear wheel.
    const float lean = -0.21f, cs = std::cos(lean), sn = std::sin(lean);
    P pivot{0.30f, 0.81f}, q = p - pivot;
    P upright{pivot.x + cs * q.x + sn * q.y, pivot.y - sn * q.x + cs * q.y};
    if (Bike({upright.x + 0.03f, upright.y - 0.02f}) < 0) c = {28, 26, 30, 255};
    return c;
}

}  // namespace

std::vector<uint8_t> DrawIcon(int size) {
    constexpr int kSub = 4;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    P p{(x + (sx + 0.5f) / kSub) / size, (y + (sy + 0.5f) / kSub) / size};
                    Rgba s = Sample(p);
                    r += s.r * s.a;
                    g += s.g * s.a;
                    b += s.b * s.a;
                    a += s.a;
                }
            uint8_t* px = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            // Colours weighted by coverage, so the rounded edge does not darken.
            px[0] = static_cast<uint8_t>(a > 0 ? r / a : 0);
            px[1] = static_cast<uint8_t>(a > 0 ? g / a : 0);
            px[2] = static_cast<uint8_t>(a > 0 ? b / a : 0);
            px[3] = static_cast<uint8_t>(a / (kSub * kSub));
        }
    return rgba;
}

}  // namespace icongen
