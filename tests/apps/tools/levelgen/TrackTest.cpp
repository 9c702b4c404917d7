// The road follows its segments: bends turn by their curve along a circular arc, climbs reach
// their slope, the ground pieces cover the centre line without gaps at the edges of bends, and
// their rotations mean what the engine makes of them.
#include <gtest/gtest.h>

#include <cmath>

#include "apps/tools/levelgen/SceneBuilder.h"
#include "apps/tools/levelgen/Track.h"
#include "engine/core/Math.h"

namespace levelgen {
namespace {

LevelDescription Road(std::vector<Segment> segments, double width = 16) {
    LevelDescription l;
    l.width = width;
    l.track = std::move(segments);
    return l;
}

double Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double Len(Vec3 a) {
    return std::sqrt(Dot(a, a));
}

TEST(Track, BendFollowsACircularArc) {
    // A quarter circle of radius 100 m to the right, after 50 m of straight.
    double arc = M_PI / 2 * 100;
    Track t(Road({{50, 0, 0}, {arc, 0, 90}}));
    Pose end = t.Centre(t.Length());
    EXPECT_NEAR(end.heading, 90, 1e-9);
    EXPECT_NEAR(end.position.x, 100, 0.05);
    EXPECT_NEAR(end.position.z, 150, 0.05);
    EXPECT_NEAR(end.position.y, 0, 1e-9);
    // Halfway round: 45 degrees, on the circle.
    Pose mid = t.Centre(50 + arc / 2);
    EXPECT_NEAR(mid.heading, 45, 1e-6);
    EXPECT_NEAR(std::hypot(mid.position.x - 100, mid.position.z - 50), 100, 0.05);
    // A point 5 m right of the centre line lies 5 m closer to the bend's centre.
    Vec3 inner = t.Place({50 + arc / 2, 5});
    EXPECT_NEAR(std::hypot(inner.x - 100, inner.z - 50), 95, 0.05);
}

TEST(Track, ClimbReachesItsSlopeAfterTheBlend) {
    Track t(Road({{40, 0, 0}, {200, 5, 0}}));
    EXPECT_NEAR(t.Centre(30).pitch, 0, 1e-9);
    EXPECT_NEAR(t.Centre(40 + Track::kBlend).pitch, 5, 1e-9);
    EXPECT_NEAR(t.Centre(40 + Track::kBlend / 2).pitch, 2.5, 1e-6);
    // Height: the blend climbs half as steeply on average.
    double expected = (200 - Track::kBlend / 2) * std::sin(5 * M_PI / 180);
    EXPECT_NEAR(t.Centre(240).position.y, expected, 0.05);
}

TEST(Track, PiecesCoverBendsWithoutGapsAtTheWalls) {
    const double width = 16;
    Track t(Road({{60, 0, 0}, {120, 0, 80}, {80, 4, -60}, {60, -3, 0}}, width));
    std::vector<TrackPiece> pieces = t.Pieces();
    ASSERT_GT(pieces.size(), 10u);
    double covered = 0;
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        const TrackPiece& a = pieces[i];
        const TrackPiece& b = pieces[i + 1];
        covered += a.length;
        EXPECT_LE(a.length, Track::kPieceLength + 1e-6);
        // The joint of the two chords, and its two edges at the walls: each must lie inside
        // both boxes along their length, so neither wheel nor car meets a slot.
        Vec3 fa = Forward(a.pose.heading, a.pose.pitch);
        Vec3 fb = Forward(b.pose.heading, b.pose.pitch);
        Vec3 joint = a.pose.position + fa * (a.length / 2);
        Vec3 right = {std::cos(a.pose.heading * M_PI / 180), 0,
                      -std::sin(a.pose.heading * M_PI / 180)};
        for (double side : {-1.0, 1.0}) {
            Vec3 edge = joint + right * (side * width / 2);
            EXPECT_LE(Dot(edge - a.pose.position, fa), (a.length + a.overlap) / 2 + 1e-6)
                << "piece " << i << " side " << side;
            EXPECT_GE(Dot(edge - b.pose.position, fb), -(b.length + b.overlap) / 2 - 1e-6)
                << "piece " << i + 1 << " side " << side;
        }
    }
    covered += pieces.back().length;
    EXPECT_NEAR(covered, t.Length(), 0.5);  // chords are a shade shorter than the arcs
}

TEST(Track, PieceRotationsMeanWhatTheEngineMakesOfThem) {
    // The scene writes a piece's rotation as Euler degrees (-pitch, heading, 0).
    for (double heading : {0.0, 30.0, -75.0, 160.0})
        for (double pitch : {0.0, 6.0, -4.0}) {
            engine::Quaternion q = engine::Quaternion::Euler(static_cast<float>(-pitch),
                                                             static_cast<float>(heading), 0.f);
            engine::Vector3 f = q * engine::Vector3::forward();
            engine::Vector3 u = q * engine::Vector3::up();
            Vec3 F = Forward(heading, pitch), U = Up(heading, pitch);
            EXPECT_NEAR(f.x, F.x, 1e-5);
            EXPECT_NEAR(f.y, F.y, 1e-5);
            EXPECT_NEAR(f.z, F.z, 1e-5);
            EXPECT_NEAR(u.x, U.x, 1e-5);
            EXPECT_NEAR(u.y, U.y, 1e-5);
            EXPECT_NEAR(u.z, U.z, 1e-5);
        }
}

TEST(Track, RoutePointsStayOnTheRoadAndCloseEnoughForBends) {
    const double width = 16;
    Track t(Road({{100, 0, 0}, {150, 2, 90}, {100, 0, -45}}, width));
    std::vector<TrackPoint> lane{{20, -3}, {200, 3}};
    std::vector<Vec3> points = RoutePoints(t, lane, 10, 330);
    ASSERT_GT(points.size(), 5u);
    EXPECT_NEAR(Len(points.front() - t.Place({10, -3})), 0, 1e-9);
    EXPECT_NEAR(Len(points.back() - t.Place({330, 3})), 0, 1e-9);
    for (size_t i = 0; i + 1 < points.size(); ++i)
        EXPECT_LE(Len(points[i + 1] - points[i]), 30.5) << "gap after point " << i;
    // In the 90-degree bend the points come at most 6 degrees of turn apart: 150 m / 15 turns.
    int inBend = 0;
    for (const Vec3& p : points)
        if (p.z > 100 && p.x < 95) ++inBend;
    EXPECT_GE(inBend, 12);
}

}  // namespace
}  // namespace levelgen
