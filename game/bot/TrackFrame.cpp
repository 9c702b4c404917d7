/*
 * Converts between world points and track coordinates with two parallel lists, the flat points and
 * the distance along at each, which only the constructor fills. Segment turns a distance into a
 * leg index; Direction and Point build on it, and Place uses it to bound its search for the
 * nearest leg. Each of the three handles a route of fewer than two points before calling it.
 */
#include "game/bot/TrackFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

using namespace engine;

namespace {

Vector3 Flat(Vector3 v) {
    return Vector3(v.x, 0.f, v.z);
}

// To the right of a flat direction, as seen from above.
Vector3 RightOf(Vector3 dir) {
    return Vector3(dir.z, 0.f, -dir.x);
}

}  // namespace

TrackFrame::TrackFrame(const Transform* route) {
    if (!route) return;
    for (int i = 0; i < route->childCount(); ++i) {
        Vector3 p = Flat(route->GetChild(i)->position());
        // A point on top of the one before adds no direction.
        if (!points_.empty() && (p - points_.back()).magnitude() < 0.05f) continue;
        // Measured from the last point kept, not the last child, so both lists stay in step and no
        // leg is shorter than 0.05 m; Place divides by that length.
        along_.push_back(points_.empty() ? 0.f : along_.back() + (p - points_.back()).magnitude());
        points_.push_back(p);
    }
}

// Needs at least two points, or the clamp's upper bound falls below 0. With points at 0, 50 and
// 120, 50 gives leg 1, -5 gives leg 0 and 130 stays on leg 1.
int TrackFrame::Segment(float along) const {
    auto it = std::upper_bound(along_.begin(), along_.end(), along);
    int i = static_cast<int>(it - along_.begin()) - 1;
    return std::clamp(i, 0, static_cast<int>(points_.size()) - 2);
}

TrackPlace TrackFrame::Place(Vector3 world, float near) const {
    if (empty()) return {};
    const Vector3 p = Flat(world);
    const int last = static_cast<int>(points_.size()) - 2;
    int from = 0, to = last;
    if (near >= 0.f) {
        from = Segment(near - 60.f);
        to = Segment(near + 120.f);
    }
    float best = std::numeric_limits<float>::infinity();
    TrackPlace place;
    for (int i = from; i <= to; ++i) {
        const Vector3 a = points_[i], leg = points_[i + 1] - a;
        const float length = leg.magnitude();
        const Vector3 dir = leg / length;
        float t = Vector3::Dot(p - a, dir);
        // The route runs on straight past its ends.
        if (i > 0) t = std::max(t, 0.f);
        if (i < last) t = std::min(t, length);
        const Vector3 foot = a + dir * t;
        const float d = (p - foot).magnitude();
        // On a tie the earlier leg wins.
        if (d < best) {
            best = d;
            place.along = along_[i] + t;
            place.side = Vector3::Dot(p - foot, RightOf(dir));
        }
    }
    return place;
}

Vector3 TrackFrame::Direction(float along) const {
    if (empty()) return Vector3(0.f, 0.f, 1.f);
    const int i = Segment(along);
    return (points_[i + 1] - points_[i]).normalized();
}

Vector3 TrackFrame::Point(float along, float side) const {
    if (empty()) return {};
    const int i = Segment(along);
    const Vector3 dir = Direction(along);
    // The distance into the leg may be negative before the start or exceed the last leg past the
    // end, which extends the route straight.
    return points_[i] + dir * (along - along_[i]) + RightOf(dir) * side;
}

float TrackFrame::SharpestTurn(float from, float to) const {
    float sharpest = 0.f;
    // Windows of 20 m start every 10 m and so overlap; the last may look beyond `to`. An empty
    // range gives 0.
    for (float s = from; s < to; s += 10.f) {
        const Vector3 a = Direction(s), b = Direction(s + 20.f);
        sharpest = std::max(sharpest, Vector3::Angle(a, b));
    }
    return sharpest;
}
