// The road of a level in the world: the centre line integrated from the track segments, sampled
// every half metre, and the straight pieces (ground boxes with a wall on each side) that follow
// it. Axes as the game's: y up, z forward, x right; a heading of 0 looks along +z and grows to
// the right; the track starts at the origin heading along +z.
#pragma once

#include <vector>

#include "apps/tools/levelgen/LevelDescription.h"

namespace levelgen {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}

// Orientation of something lying on the road: heading and pitch in degrees (uphill positive).
struct Pose {
    Vec3 position;
    double heading = 0;
    double pitch = 0;
};

// One straight ground box and its walls. `position` is the centre of the road surface's top
// face; heading and pitch those of the chord it spans.
struct TrackPiece {
    Pose pose;
    double length = 0;   // chord length, before the overlap that closes joints in curves
    double overlap = 0;  // added to the length (half at each end) so bends have no gaps
    double width = 0;
    Surface surface = Surface::Dirt;
};

class Track {
  public:
    static constexpr double kStep = 0.5;  // sampling step along the centre line (m)
    // Over this many metres (at most half the segment) a segment's slope and width blend in.
    static constexpr double kBlend = 12.0;
    // What stands beside the road (the walls) reaches this far past its edges.
    static constexpr double kEdge = 0.6;

    explicit Track(const LevelDescription& level);

    double Length() const { return length_; }
    // The centre line at `along` (clamped to the track), pitch and heading there.
    Pose Centre(double along) const;
    double WidthAt(double along) const;
    Surface SurfaceAt(double along) const;
    // A point on the road surface, `lift` metres above it.
    Vec3 Place(TrackPoint p, double lift = 0) const;
    // Right of the road at `along`, horizontal.
    Vec3 Right(double along) const;
    // Ground pieces: a new piece starts at each segment and whenever the heading has turned
    // kPieceTurn degrees, the pitch kPiecePitch degrees, or the piece is kPieceLength long. Each
    // piece is a few objects the engine visits every step, so straights go in long pieces.
    static constexpr double kPieceTurn = 8.0;
    static constexpr double kPiecePitch = 1.5;
    static constexpr double kPieceLength = 100.0;
    std::vector<TrackPiece> Pieces() const;
    // Corners of the box around the centre line.
    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;

  private:
    struct Sample {
        Vec3 position;
        double along = 0, heading = 0, pitch = 0, width = 0;
        int segment = 0;
    };
    Sample At(double along) const;
    std::vector<Sample> samples_;
    std::vector<Surface> surfaces_;  // per segment
    double length_ = 0;
};

// Forward direction of a heading and pitch (degrees).
Vec3 Forward(double heading, double pitch);
// The road's up direction for a heading and pitch: perpendicular to Forward, in its vertical plane.
Vec3 Up(double heading, double pitch);

}  // namespace levelgen
