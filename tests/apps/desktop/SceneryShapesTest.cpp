// The front end's pieces that need no window: the scenery's shapes stand on their origin within
// the radius culling takes them to have, and the stats line comes once a second with the
// second's average frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "apps/desktop/Primitives.h"
#include "apps/desktop/PropShapes.h"
#include "apps/desktop/StatsLine.h"

using namespace desktop;
using engine::PropKind;

TEST(SceneryShapes, EveryPropStandsOnItsOriginWithinItsCullingRadius) {
    for (PropKind kind : {PropKind::Tree, PropKind::Pine, PropKind::Bush, PropKind::Rock,
                          PropKind::Fence, PropKind::TyreStack, PropKind::HayBale, PropKind::Flag,
                          PropKind::Stand, PropKind::Arch}) {
        SCOPED_TRACE(engine::EnumName(kind));
        std::vector<Vertex> mesh = BuildProp(kind, PropPalette{});
        ASSERT_FALSE(mesh.empty());
        EXPECT_EQ(mesh.size() % 3, 0u);
        float lowest = 1e9f;
        for (const Vertex& v : mesh) {
            lowest = std::min(lowest, v.position.y);
            // Culled as a sphere of the radius around a point half the radius up.
            engine::Vector3 fromCentre = v.position - engine::Vector3{0, PropRadius(kind) / 2, 0};
            EXPECT_LE(fromCentre.magnitude(), PropRadius(kind) * 1.01f);
        }
        EXPECT_LT(lowest, 0.35f) << "stands on the ground";
        EXPECT_GT(lowest, -0.4f);
    }
}

TEST(StatsLine, OneLineASecondWithTheAverageFrame) {
    StatsLine stats;
    DrawStats frame{120, 45000};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(stats.Add(frame, 0.0625), "") << i;
    frame.drawCalls = 130;
    EXPECT_EQ(stats.Add(frame, 0.0625),
              "stats: 16 frames, 62.5 ms a frame, 130 draw calls, 45000 triangles");
    // The next second starts afresh.
    EXPECT_EQ(stats.Add(frame, 0.5), "");
    EXPECT_EQ(stats.Add(frame, 0.5),
              "stats: 2 frames, 500.0 ms a frame, 130 draw calls, 45000 triangles");
}

TEST(StatsLine, TheRunKeepsItsMeanFrameAndItsCostliestFrames) {
    StatsLine stats;
    EXPECT_EQ(stats.run().frames, 0);
    EXPECT_EQ(stats.run().msPerFrame, 0) << "no frame, no mean";
    // Over more than one second's line: the run's figures go on where each line starts afresh.
    const struct {
        DrawStats drawn;
        double seconds;
    } frames[] = {{{100, 9000}, 0.5}, {{240, 7000}, 0.25}, {{180, 52000}, 0.75}, {{90, 100}, 0.5}};
    for (const auto& f : frames) stats.Add(f.drawn, f.seconds);
    RunDrawStats run = stats.run();
    EXPECT_EQ(run.frames, 4);
    EXPECT_DOUBLE_EQ(run.msPerFrame, 500.0);
    EXPECT_EQ(run.mostDrawCalls, 240);
    EXPECT_EQ(run.mostTriangles, 52000) << "the costliest frame of each figure, not the last";
}

// A particle shows at once without popping in, thins out steadily and is gone at its end.
TEST(ParticleSprites, FadeInQuicklyThenThinOutToNothing) {
    const struct {
        float age, lifetime, lo, hi;
    } cases[] = {
        {0.f, 2.f, 0.f, 0.f},       // just born: not yet there
        {0.08f, 2.f, 0.45f, 0.5f},  // half faded in after 4 % of its life
        {0.16f, 2.f, 0.9f, 0.93f},  // fully in, thinning
        {1.f, 2.f, 0.5f, 0.5f},     // half its life: half there
        {2.f, 2.f, 0.f, 0.f},       // its end
        {3.f, 2.f, 0.f, 0.f},       // past its end
        {5.f, 0.f, 1.f, 1.f},       // no lifetime: never fades
    };
    for (const auto& c : cases) {
        float f = ParticleFade(c.age, c.lifetime);
        EXPECT_GE(f, c.lo) << c.age << " of " << c.lifetime;
        EXPECT_LE(f, c.hi) << c.age << " of " << c.lifetime;
    }
    std::vector<SpriteVertex> quad;
    AddSprite(quad, {1, 2, 3}, {0.5f, 0, 0}, {0, 0.25f, 0}, {1, 0, 0, 1});
    ASSERT_EQ(quad.size(), 6u);
    for (const SpriteVertex& v : quad) {
        // Each corner lies where its coordinate across the sprite says.
        EXPECT_FLOAT_EQ(v.position.x, 1 + 0.5f * v.corner.x);
        EXPECT_FLOAT_EQ(v.position.y, 2 + 0.25f * v.corner.y);
        EXPECT_FLOAT_EQ(std::abs(v.corner.x), 1.f);
        EXPECT_FLOAT_EQ(std::abs(v.corner.y), 1.f);
    }
}

// A mesh that cannot be drawn is shown as a box over where it would be, checkered so that it
// is seen at once and cannot pass for scenery.
TEST(Placeholder, ACheckeredBoxOverTheMeshsBounds) {
    const struct {
        engine::Vector3 centre, size, drawn;  // drawn: the box's size as built
    } cases[] = {{{0, 1, 0}, {2, 2, 4}, {2, 2, 4}},
                 {{5, 0, -3}, {0, 0, 0}, {0.1f, 0.1f, 0.1f}}};  // no size: still seen
    for (const auto& c : cases) {
        std::vector<Vertex> box = PlaceholderBox(c.centre, c.size);
        ASSERT_EQ(box.size(), 6u * 4 * 2 * 3) << "six faces of four squares";
        int magenta = 0, dark = 0;
        for (const Vertex& v : box) {
            engine::Vector3 d = v.position - c.centre;
            EXPECT_NEAR(std::max({std::abs(d.x) / c.drawn.x, std::abs(d.y) / c.drawn.y,
                                  std::abs(d.z) / c.drawn.z}),
                        0.5f, 1e-4f)
                << "on the box's surface";
            magenta += v.color == kPlaceholderMagenta;
            dark += v.color == kPlaceholderDark;
        }
        EXPECT_EQ(magenta, dark) << "a checker, half of each";
        EXPECT_EQ(magenta + dark, static_cast<int>(box.size()));
    }
}
