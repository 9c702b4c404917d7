// The front end's pieces that need no window: the scenery's shapes stand on their origin within
// the radius culling takes them to have, and the stats line comes once a second with the
// second's average frame.
#include <gtest/gtest.h>

#include <string>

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
