/*
 * Assembles each prop from painted parts placed in metres around the prop's origin. BuildProp
 * picks the builder for a kind; Put bends a ready-made shape into a part, while Ball and Cone
 * write their own coarser triangles. Colours are baked into the vertices, and the palette reaches
 * only trees, pines, bushes and rocks, so a new palette means building those again. Later parts
 * are simply appended, overlapping the earlier ones where they meet.
 */
#include "apps/desktop/PropShapes.h"

#include <cmath>

namespace desktop {
using engine::Color;
using engine::PropKind;
using engine::Vector3;

namespace {
constexpr Color kBark{0.36f, 0.25f, 0.16f, 1}, kWood{0.62f, 0.5f, 0.34f, 1},
    kPaint{0.92f, 0.92f, 0.88f, 1}, kRubber{0.08f, 0.08f, 0.09f, 1}, kRed{0.82f, 0.14f, 0.1f, 1},
    kStraw{0.84f, 0.7f, 0.36f, 1}, kSteel{0.55f, 0.57f, 0.6f, 1}, kBanner{0.95f, 0.72f, 0.1f, 1};

// Channels are not clamped, so a factor above 1 on a bright colour can pass 1; alpha is kept.
Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// A primitive shape scaled, turned `tilt` radians about z (a cylinder lying down), moved to `at`
// and painted `colour`.
void Put(std::vector<Vertex>& out, Shape shape, Vector3 at, Vector3 size, Color colour,
         float tilt = 0) {
    float c = std::cos(tilt), s = std::sin(tilt);
    for (Vertex v : BuildShape(shape)) {
        // Scale, tilt, then move: the part turns about its own middle, and `size` counts along its
        // axes before the tilt. A cylinder is 2 high, so size.y is half its length.
        Vector3 p{v.position.x * size.x, v.position.y * size.y, v.position.z * size.z};
        // Normals are divided by the scale so that they stay square to a stretched face: (0.6,
        // 0.8, 0) under a size of (2, 1, 1) becomes (0.3, 0.8, 0) before normalizing. No component
        // of `size` may be 0.
        Vector3 n{v.normal.x / size.x, v.normal.y / size.y, v.normal.z / size.z};
        p = {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
        n = Vector3{n.x * c - n.y * s, n.x * s + n.y * c, n.z}.normalized();
        out.push_back({p + at, n, colour});
    }
}

// A ball of few faces (5 bands of 7), as low-poly scenery has them: a sphere of diameter 1
// scaled to `size` at `at`.
void Ball(std::vector<Vertex>& out, Vector3 at, Vector3 size, Color colour) {
    constexpr int kBands = 5, kSides = 7;
    auto point = [&](int band, int side) {
        float lat = -engine::Mathf::PI / 2 + engine::Mathf::PI * band / kBands;
        // Each ring is turned 0.4 radians past the one below, which staggers the facets. A point
        // depends only on its band and side, so neighbouring faces meet without gaps.
        float lon = 2 * engine::Mathf::PI * side / kSides + 0.4f * band;
        return at + Vector3{0.5f * size.x * std::cos(lat) * std::cos(lon),
                            0.5f * size.y * std::sin(lat),
                            0.5f * size.z * std::cos(lat) * std::sin(lon)};
    };
    for (int b = 0; b < kBands; ++b)
        for (int k = 0; k < kSides; ++k) {
            Vector3 p00 = point(b, k), p01 = point(b, k + 1), p10 = point(b + 1, k),
                    p11 = point(b + 1, k + 1);
            // The first and last rings are the poles, where one triangle of each pair would have
            // no area.
            if (b > 0) AddTriangle(out, p00, p10, p01, colour);
            if (b + 1 < kBands) AddTriangle(out, p01, p10, p11, colour);
        }
}

// A cone of `sides` faces from a ring of `radius` at `base` up to `height` above it.
void Cone(std::vector<Vertex>& out, Vector3 base, float radius, float height, int sides,
          Color colour) {
    Vector3 tip = base + Vector3{0, height, 0};
    for (int i = 0; i < sides; ++i) {
        float a0 = 2 * engine::Mathf::PI * i / sides, a1 = 2 * engine::Mathf::PI * (i + 1) / sides;
        Vector3 p0 = base + Vector3{radius * std::cos(a0), 0, radius * std::sin(a0)};
        Vector3 p1 = base + Vector3{radius * std::cos(a1), 0, radius * std::sin(a1)};
        AddTriangle(out, p0, tip, p1, colour);
        AddTriangle(out, p0, p1, base, Shade(colour, 0.7f));
    }
}

// The trunk ends at 3 m and the lower crown starts at 2.5 m, so the joint is hidden inside the
// leaves.
void Tree(std::vector<Vertex>& out, const PropPalette& p) {
    Put(out, Shape::Cylinder, {0, 1.5f, 0}, {0.45f, 1.5f, 0.45f}, kBark);
    Ball(out, {0, 4.2f, 0}, {4.2f, 3.4f, 4.2f}, p.foliage);
    Ball(out, {0.9f, 5.6f, 0.4f}, {2.6f, 2.4f, 2.6f}, Shade(p.foliage, 1.12f));
}

void Pine(std::vector<Vertex>& out, const PropPalette& p) {
    Put(out, Shape::Cylinder, {0, 1, 0}, {0.4f, 1, 0.4f}, kBark);
    Color dark = Shade(p.foliage, 0.75f);
    Cone(out, {0, 1.4f, 0}, 2.4f, 3.6f, 7, dark);
    Cone(out, {0, 3.4f, 0}, 1.9f, 3.2f, 7, dark);
    Cone(out, {0, 5.3f, 0}, 1.3f, 2.9f, 7, dark);
}

// The end posts are centred on the ends of the rails, so sections placed 4 m apart in a line share
// a post position.
void Fence(std::vector<Vertex>& out) {
    for (float z : {-2.f, 0.f, 2.f})
        Put(out, Shape::Box, {0, 0.55f, z}, {0.12f, 1.1f, 0.12f}, kWood);
    for (float y : {0.45f, 0.9f}) Put(out, Shape::Box, {0, y, 0}, {0.06f, 0.14f, 4.f}, kPaint);
}

void TyreStack(std::vector<Vertex>& out) {
    // Each tyre is 0.26 m tall and the step is 0.27 m, which leaves a 1 cm gap between them.
    for (int i = 0; i < 4; ++i)
        Put(out, Shape::Cylinder, {0, 0.14f + 0.27f * i, 0}, {0.75f, 0.13f, 0.75f},
            i == 1 ? kRed : kRubber);
}

void Flag(std::vector<Vertex>& out) {
    Put(out, Shape::Cylinder, {0, 2.5f, 0}, {0.1f, 2.5f, 0.1f}, kSteel);
    Vector3 a{0, 4.9f, 0}, b{0, 3.6f, 0}, c{0, 4.3f, 1.6f};
    // The cloth has no thickness, so it is drawn twice with opposite windings, one normal along +x
    // and one along -x.
    AddTriangle(out, a, c, b, kRed);
    AddTriangle(out, a, b, c, kRed);
}

void Stand(std::vector<Vertex>& out) {
    // Four rising rows, a crowd in many colours along each, a roof over them all.
    const Color crowd[] = {{0.85f, 0.2f, 0.2f, 1},
                           {0.2f, 0.4f, 0.85f, 1},
                           {0.95f, 0.85f, 0.2f, 1},
                           {0.95f, 0.95f, 0.95f, 1},
                           {0.25f, 0.7f, 0.3f, 1}};
    for (int row = 0; row < 4; ++row) {
        float h = 0.5f + 0.5f * row, x = 1.2f * row;
        Put(out, Shape::Box, {x, h / 2, 0}, {1.2f, h, 12}, Shade(kPaint, 0.8f));
        // Stepping by 3 through 5 colours uses each before one repeats: row 0 runs 0, 3, 1, 4, 2.
        // Adding the row shifts the pattern, so the seat behind differs too. Odd rows also sit 0.3
        // m along.
        for (int seat = 0; seat < 10; ++seat)
            Put(out, Shape::Box, {x, h + 0.35f, -5.4f + 1.2f * seat + 0.3f * (row % 2)},
                {0.45f, 0.7f, 0.45f}, crowd[(seat * 3 + row) % 5]);
    }
    for (float z : {-5.8f, 5.8f})
        Put(out, Shape::Box, {3.6f, 2.25f, z}, {0.15f, 4.5f, 0.15f}, kSteel);
    Put(out, Shape::Box, {2.f, 4.6f, 0}, {5.2f, 0.15f, 12.4f}, kRed);
}

void Arch(std::vector<Vertex>& out) {
    for (float x : {-10.f, 10.f}) Put(out, Shape::Box, {x, 3.5f, 0}, {1.f, 7.f, 1.f}, kRed);
    // The beam reaches the pillars' outer faces at 10.5 m either side and sinks 0.1 m into their
    // tops. The banner hanging below it leaves 5.9 m of clearance.
    Put(out, Shape::Box, {0, 7.5f, 0}, {21.f, 1.2f, 1.f}, kRed);
    Put(out, Shape::Box, {0, 6.4f, 0}, {14.f, 1.f, 0.4f}, kBanner);
}
}  // namespace

std::vector<Vertex> BuildProp(PropKind kind, const PropPalette& palette) {
    std::vector<Vertex> out;
    switch (kind) {
        case PropKind::Tree:
            Tree(out, palette);
            break;
        case PropKind::Pine:
            Pine(out, palette);
            break;
        case PropKind::Bush:
            // The ball reaches 0.2 m below the origin, so its rounded underside does not show
            // above flat ground.
            Ball(out, {0, 0.5f, 0}, {2.2f, 1.4f, 1.8f}, Shade(palette.foliage, 0.9f));
            break;
        case PropKind::Rock:
            Ball(out, {0, 0.3f, 0}, {2.2f, 1.3f, 1.7f}, palette.rock);
            Ball(out, {0.7f, 0.2f, 0.5f}, {1.2f, 0.9f, 1.1f}, Shade(palette.rock, 0.85f));
            break;
        case PropKind::Fence:
            Fence(out);
            break;
        case PropKind::TyreStack:
            TyreStack(out);
            break;
        case PropKind::HayBale:
            // A quarter turn lays the bale along x, 1.4 m long; its radius of 0.7 m equals the
            // height of its middle, so it rests on the ground.
            Put(out, Shape::Cylinder, {0, 0.7f, 0}, {1.4f, 0.7f, 1.4f}, kStraw,
                engine::Mathf::PI / 2);
            break;
        case PropKind::Flag:
            Flag(out);
            break;
        case PropKind::Stand:
            Stand(out);
            break;
        case PropKind::Arch:
            Arch(out);
            break;
    }
    return out;
}

// These are fixed numbers, not measured from the vertices, so a change to a prop's size has to be
// carried over here by hand.
float PropRadius(PropKind kind) {
    switch (kind) {
        case PropKind::Tree:
        case PropKind::Pine:
            return 8.f;
        case PropKind::Stand:
            return 9.5f;
        case PropKind::Arch:
            return 12.f;
        case PropKind::Flag:
            return 5.f;
        // A fence's farthest corner, for one, lies about 2.3 m from its origin.
        default:
            return 3.f;
    }
}

}  // namespace desktop
