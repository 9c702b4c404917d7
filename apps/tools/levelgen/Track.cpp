/*
 * Turns a list of road segments into a chain of closely spaced samples, and answers questions
 * about the road from that chain. The constructor does the integration once; afterwards At
 * interpolates between neighbouring samples, and Centre, WidthAt, SurfaceAt, Right and Place build
 * on it. Pieces instead merges runs of samples into straight boxes for the scene. The samples must
 * stay sorted by distance, and there is at least one even for an empty track.
 */
#include "apps/tools/levelgen/Track.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

constexpr double kDeg = M_PI / 180.0;

}  // namespace

// Heading 0 points along +z and 90 along +x; positive pitch climbs.
Vec3 Forward(double heading, double pitch) {
    double h = heading * kDeg, p = pitch * kDeg;
    return {std::sin(h) * std::cos(p), std::sin(p), std::cos(h) * std::cos(p)};
}

// At right angles to Forward for the same angles; on a level road it is straight up.
Vec3 Up(double heading, double pitch) {
    double h = heading * kDeg, p = pitch * kDeg;
    return {-std::sin(h) * std::sin(p), std::cos(p), -std::cos(h) * std::sin(p)};
}

double LevelDescription::TrackLength() const {
    double total = 0;
    for (const Segment& s : track) total += s.length;
    return total;
}

Track::Track(const LevelDescription& level) {
    Sample cur;
    // The first sample already has the first segment's width and slope, so the road does not blend
    // in from something else at its start.
    cur.width =
        level.track.empty() || level.track[0].width <= 0 ? level.width : level.track[0].width;
    cur.pitch = level.track.empty() ? 0 : level.track[0].slope;
    samples_.push_back(cur);
    for (size_t k = 0; k < level.track.size(); ++k) {
        const Segment& seg = level.track[k];
        surfaces_.push_back(seg.surface);
        double width = seg.width > 0 ? seg.width : level.width;
        double fromPitch = cur.pitch, fromWidth = cur.width, fromHeading = cur.heading;
        // Slope and width change over the start of a segment. Capping the blend at half the length
        // lets even a short segment reach its own values.
        double blend = std::min(kBlend, seg.length / 2);
        // The step count is rounded and the step size then refitted, so the last step ends on the
        // segment's end.
        int steps = std::max(1, static_cast<int>(std::lround(seg.length / kStep)));
        double ds = seg.length / steps;
        for (int i = 1; i <= steps; ++i) {
            double s = i * ds;
            double t = blend > 0 ? std::min(1.0, s / blend) : 1.0;
            Sample next;
            next.segment = static_cast<int>(k);
            next.along = length_ + s;
            next.pitch = fromPitch + (seg.slope - fromPitch) * t;
            next.width = fromWidth + (width - fromWidth) * t;
            // `curve` is the turn over the whole segment, spread evenly: 90 over 60 m has turned
            // 45 after 30 m. The length must be above zero.
            next.heading = fromHeading + seg.curve * s / seg.length;
            // Advance along the mean direction of the step.
            Vec3 dir = Forward((cur.heading + next.heading) / 2, (cur.pitch + next.pitch) / 2);
            next.position = cur.position + dir * ds;
            samples_.push_back(next);
            cur = next;
        }
        length_ += seg.length;
    }
    // Keeps the surface lookup valid for a track without segments.
    if (surfaces_.empty()) surfaces_.push_back(Surface::Dirt);
}

Track::Sample Track::At(double along) const {
    // Distances off either end count as the end itself, so callers may ask for a point slightly
    // before the start or past the finish.
    along = std::clamp(along, 0.0, length_);
    auto it = std::lower_bound(samples_.begin(), samples_.end(), along,
                               [](const Sample& s, double a) { return s.along < a; });
    if (it == samples_.begin()) return samples_.front();
    if (it == samples_.end()) return samples_.back();
    const Sample& a = *(it - 1);
    const Sample& b = *it;
    // Between samples at 10 and 12, a distance of 11.5 gives t = 0.75.
    double t = b.along > a.along ? (along - a.along) / (b.along - a.along) : 0.0;
    Sample r;
    r.along = along;
    r.position = a.position + (b.position - a.position) * t;
    r.heading = a.heading + (b.heading - a.heading) * t;
    r.pitch = a.pitch + (b.pitch - a.pitch) * t;
    r.width = a.width + (b.width - a.width) * t;
    // Samples carry the segment they end, so the stretch up to `b` is b's; a distance exactly on a
    // joint still belongs to the earlier segment.
    r.segment = b.segment;
    return r;
}

Pose Track::Centre(double along) const {
    Sample s = At(along);
    return {s.position, s.heading, s.pitch};
}

double Track::WidthAt(double along) const {
    return At(along).width;
}

Surface Track::SurfaceAt(double along) const {
    return surfaces_[At(along).segment];
}

Vec3 Track::Right(double along) const {
    double h = At(along).heading * kDeg;
    return {std::cos(h), 0, -std::sin(h)};
}

// Side is measured level and lift straight up, whatever the slope.
Vec3 Track::Place(TrackPoint p, double lift) const {
    Sample s = At(p.along);
    double h = s.heading * kDeg;
    Vec3 right{std::cos(h), 0, -std::sin(h)};
    return s.position + right * p.side + Vec3{0, lift, 0};
}

std::vector<TrackPiece> Track::Pieces() const {
    std::vector<TrackPiece> out;
    auto emit = [&](size_t i0, size_t i1) {
        const Sample& a = samples_[i0];
        const Sample& b = samples_[i1];
        Vec3 chord = b.position - a.position;
        double flat = std::sqrt(chord.x * chord.x + chord.z * chord.z);
        TrackPiece p;
        p.length = std::sqrt(flat * flat + chord.y * chord.y);
        p.pose.position = a.position + chord * 0.5;
        p.pose.heading = std::atan2(chord.x, chord.z) / kDeg;
        p.pose.pitch = std::atan2(chord.y, flat) / kDeg;
        // The wider end counts, so a box is not narrower than the road it stands for.
        p.width = std::max(a.width, b.width);
        p.surface = surfaces_[b.segment];
        out.push_back(p);
    };
    size_t i0 = 0;
    for (size_t i = 1; i < samples_.size(); ++i) {
        const Sample& a = samples_[i0];
        const Sample& s = samples_[i];
        bool last = i + 1 == samples_.size();
        // Cutting where the segment changes keeps each piece to one surface.
        bool segmentEnds = !last && samples_[i + 1].segment != s.segment;
        double len = s.along - a.along;
        // Changes are measured from the piece's first sample, so gentle ones add up until a limit
        // is met. The last sample closes whatever is left.
        if (last || segmentEnds || std::abs(s.heading - a.heading) >= kPieceTurn ||
            std::abs(s.pitch - a.pitch) >= kPiecePitch || std::abs(s.width - a.width) >= 1.0 ||
            len >= kPieceLength) {
            emit(i0, i);
            // The next piece starts on the sample where this one ended, which leaves no gap along
            // the centre line.
            i0 = i;
        }
    }
    // Chords of a bend leave a wedge open on the outside of each joint. Each piece reaches past
    // both its ends far enough to cover its neighbour's corner out to the walls' outer faces.
    for (size_t i = 0; i < out.size(); ++i) {
        double turn = 0;
        if (i > 0) turn = std::max(turn, std::abs(out[i].pose.heading - out[i - 1].pose.heading));
        if (i + 1 < out.size())
            turn = std::max(turn, std::abs(out[i + 1].pose.heading - out[i].pose.heading));
        out[i].overlap = 2 * ((out[i].width / 2 + kEdge) * std::sin(turn * kDeg) + 0.15);
    }
    return out;
}

// Covers the centre line alone; the road's width is left to the caller.
Vec3 Track::BoundsMin() const {
    Vec3 m = samples_.front().position;
    for (const Sample& s : samples_)
        m = {std::min(m.x, s.position.x), std::min(m.y, s.position.y), std::min(m.z, s.position.z)};
    return m;
}

Vec3 Track::BoundsMax() const {
    Vec3 m = samples_.front().position;
    for (const Sample& s : samples_)
        m = {std::max(m.x, s.position.x), std::max(m.y, s.position.y), std::max(m.z, s.position.z)};
    return m;
}

}  // namespace levelgen
