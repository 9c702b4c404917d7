/*
 * Lays tyre marks in a ring of slots and keeps the links between them consistent as slots are
 * reused. Each mark names the one before it, and joinedBy_ holds the reverse link, so replacing a
 * slot can cut its neighbours loose. Storage is made by Start or by the first mark, whichever
 * comes first.
 */
#include "engine/render/SkidMarks.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(SkidMarks) {
    t.Base<Behaviour>();
    FIELDS(maxMarks, markWidth, groundOffset, minDistance, color);
    t.Op("Clear", &SkidMarks::Clear);
    t.Op("markCount", &SkidMarks::markCount);
    t.Op("nextIndex", &SkidMarks::nextIndex);
}

void SkidMarks::Allocate() {
    // At least one slot, since the ring position is taken modulo this size.
    int n = maxMarks > 0 ? maxMarks : 1;
    marks_.assign(static_cast<size_t>(n), SkidMark{});
    joinedBy_.assign(static_cast<size_t>(n), -1);
    next_ = 0;
    count_ = 0;
}

void SkidMarks::Start() {
    // Marks laid before Start are kept.
    if (marks_.empty()) Allocate();
}

void SkidMarks::Clear() {
    Allocate();
    ++version_;
}

int SkidMarks::AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex) {
    if (intensity <= 0.f) return -1;
    if (marks_.empty()) Allocate();
    if (intensity > 1.f) intensity = 1.f;
    const int n = static_cast<int>(marks_.size());
    // A stale or unknown index starts a new strip rather than joining garbage; so does the slot
    // about to be overwritten (the whole ring went round since).
    if (lastIndex >= n || lastIndex == next_ ||
        (lastIndex >= 0 && !marks_[static_cast<size_t>(lastIndex)].used))
        lastIndex = -1;
    Vector3 up = normal.normalized();
    if (up == Vector3::zero()) up = Vector3::up();
    Vector3 at = pos + up * groundOffset;
    // Both points include the ground offset, so they compare fairly. A wheel that moved 0.04 with
    // a minDistance of 0.1 gets its old index back and the version stays the same.
    if (lastIndex >= 0 &&
        Vector3::Distance(at, marks_[static_cast<size_t>(lastIndex)].position) < minDistance)
        return lastIndex;

    const int index = next_;
    SkidMark& m = marks_[static_cast<size_t>(index)];
    // Whatever joined the mark being replaced now hangs free.
    if (int follower = joinedBy_[static_cast<size_t>(index)]; follower >= 0) {
        SkidMark& f = marks_[static_cast<size_t>(follower)];
        if (f.lastIndex == index) f.lastIndex = -1;
    }
    joinedBy_[static_cast<size_t>(index)] = -1;
    // The old mark's own back link must be cut before m is reset below. The test spares a link
    // that has since passed to another mark.
    if (m.lastIndex >= 0 && joinedBy_[static_cast<size_t>(m.lastIndex)] == index)
        joinedBy_[static_cast<size_t>(m.lastIndex)] = -1;

    m = SkidMark{};
    m.position = at;
    m.normal = up;
    m.intensity = intensity;
    m.lastIndex = lastIndex;
    m.used = true;
    // Without a direction the mark has no width; a second mark gives it one.
    m.left = m.right = at;
    if (lastIndex >= 0) {
        SkidMark& prev = marks_[static_cast<size_t>(lastIndex)];
        // Half the width to each side: a markWidth of 0.3 puts the edges 0.15 from the centre.
        Vector3 side = Vector3::Cross(at - prev.position, up).normalized() * (markWidth * 0.5f);
        m.left = at + side;
        m.right = at - side;
        // The first mark of a strip learns its edges from the second.
        if (prev.lastIndex < 0) {
            prev.left = prev.position + side;
            prev.right = prev.position - side;
        }
        joinedBy_[static_cast<size_t>(lastIndex)] = index;
    }
    next_ = (next_ + 1) % n;
    if (count_ < n) ++count_;
    ++version_;
    return index;
}

}  // namespace engine
