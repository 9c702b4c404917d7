/*
 * Generates vertices for solid shapes, placeholder boxes and soft sprites. Solid geometry ends up
 * in AddTriangle, which gives each corner its own copy of the face normal, so corner order decides
 * which way a surface is lit. BuildShape reaches it through AddQuad for flat-sided shapes and
 * through Revolve for round ones. Nothing is kept between calls: the functions append to the
 * caller's list or return a new one.
 */
#include "apps/desktop/Primitives.h"

#include <cmath>

namespace desktop {
using engine::Vector3;

void AddTriangle(std::vector<Vertex>& out, Vector3 a, Vector3 b, Vector3 c, engine::Color color) {
    // With a at the origin, b at (0, 0, 1) and c at (1, 0, 0) the normal is (0, 1, 0), facing up;
    // swapping b and c turns it down.
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    out.push_back({a, n, color});
    out.push_back({b, n, color});
    out.push_back({c, n, color});
}

void AddSprite(std::vector<SpriteVertex>& out, Vector3 centre, Vector3 right, Vector3 up,
               engine::Color color) {
    // The same pair of -1 or 1 places the corner and goes to the shader, so the fade stays lined
    // up with the geometry.
    const engine::Vector2 corners[] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (engine::Vector2 k : corners) out.push_back({centre + right * k.x + up * k.y, k, color});
}

std::vector<Vertex> PlaceholderBox(Vector3 centre, Vector3 size) {
    const Vector3 half = Vector3::Max(size, Vector3(0.1f, 0.1f, 0.1f)) * 0.5f;
    std::vector<Vertex> out;
    // Each face by its outward axis and two axes across it, in quarters.
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int a = 0; a < 3; ++a)
        for (float side : {-1.f, 1.f}) {
            Vector3 n = axes[a] * side, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            // Maps face coordinates in -1..1 onto the box; n, u and v are different axes, so each
            // component gets one term. For a size of (2, 4, 6) on the +x face, at(-1, 0) is centre
            // + (1, -2, 0).
            auto at = [&](float i, float j) {
                Vector3 p = n + u * i + v * j;
                return centre + Vector3(p.x * half.x, p.y * half.y, p.z * half.z);
            };
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) {
                    float i0 = i - 1.f, j0 = j - 1.f;
                    engine::Color c = (i + j) % 2 == 0 ? kPlaceholderMagenta : kPlaceholderDark;
                    AddTriangle(out, at(i0, j0), at(i0 + 1, j0), at(i0 + 1, j0 + 1), c);
                    AddTriangle(out, at(i0, j0), at(i0 + 1, j0 + 1), at(i0, j0 + 1), c);
                }
        }
    return out;
}

float ParticleFade(float age, float lifetime) {
    if (lifetime <= 0) return 1.f;
    constexpr float kFadeIn = 0.08f;  // of the lifetime
    float t = engine::Mathf::Clamp01(age / lifetime);
    // The thinning runs during the fade-in too, so the peak is 0.92, at 8% of the life. At age 0.4
    // of 10, t is 0.04, which gives 0.5 * 0.96 = 0.48. An age past the lifetime gives 0.
    return engine::Mathf::Clamp01(t / kFadeIn) * (1.f - t);
}

namespace {
void AddQuad(std::vector<Vertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    AddTriangle(out, a, b, c);
    AddTriangle(out, a, c, d);
}

// A surface of revolution around y from a profile of (radius, height) points, bottom to top.
void Revolve(std::vector<Vertex>& out, const std::vector<std::pair<float, float>>& profile,
             int segments) {
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        auto [r0, y0] = profile[i];
        auto [r1, y1] = profile[i + 1];
        for (int s = 0; s < segments; ++s) {
            float a0 = 2 * engine::Mathf::PI * s / segments;
            float a1 = 2 * engine::Mathf::PI * (s + 1) / segments;
            Vector3 p00{r0 * std::cos(a0), y0, r0 * std::sin(a0)};
            Vector3 p01{r0 * std::cos(a1), y0, r0 * std::sin(a1)};
            Vector3 p10{r1 * std::cos(a0), y1, r1 * std::sin(a0)};
            Vector3 p11{r1 * std::cos(a1), y1, r1 * std::sin(a1)};
            // Where a ring shrinks to a point, one of the two triangles has no area and so no
            // normal, and is left out. The limit is above 0 because the cosine of a rounded half
            // pi leaves a tiny remainder.
            if (r0 > 1e-5f) AddTriangle(out, p00, p10, p01);
            if (r1 > 1e-5f) AddTriangle(out, p01, p10, p11);
        }
    }
}
}  // namespace

std::vector<Vertex> BuildShape(Shape shape) {
    std::vector<Vertex> out;
    switch (shape) {
        case Shape::Box: {
            float h = 0.5f;
            Vector3 c[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                            {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
            AddQuad(out, c[0], c[3], c[2], c[1]);  // back (-z)
            AddQuad(out, c[4], c[5], c[6], c[7]);  // front (+z)
            AddQuad(out, c[0], c[4], c[7], c[3]);  // left
            AddQuad(out, c[1], c[2], c[6], c[5]);  // right
            AddQuad(out, c[3], c[7], c[6], c[2]);  // top
            AddQuad(out, c[0], c[1], c[5], c[4]);  // bottom
            break;
        }
        case Shape::Sphere: {
            std::vector<std::pair<float, float>> prof;
            for (int i = 0; i <= 12; ++i) {
                float a = -engine::Mathf::PI / 2 + engine::Mathf::PI * i / 12;
                prof.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
            }
            Revolve(out, prof, 20);
            break;
        }
        case Shape::Cylinder:
            Revolve(out, {{0.f, -1.f}, {0.5f, -1.f}, {0.5f, 1.f}, {0.f, 1.f}}, 20);
            break;
        case Shape::Capsule: {
            std::vector<std::pair<float, float>> prof;
            for (int i = 0; i <= 6; ++i) {
                float a = -engine::Mathf::PI / 2 + engine::Mathf::PI / 2 * i / 6;
                prof.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
            }
            // The lower half ends at height -0.5 and this one starts at 0.5 with the same radius,
            // so Revolve joins them with the straight side.
            for (int i = 0; i <= 6; ++i) {
                float a = engine::Mathf::PI / 2 * i / 6;
                prof.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            }
            Revolve(out, prof, 20);
            break;
        }
        case Shape::Plane:
            AddQuad(out, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
            break;
        case Shape::Quad:
            // One-sided: this winding gives a normal along -z.
            AddQuad(out, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
            break;
    }
    return out;
}

}  // namespace desktop
