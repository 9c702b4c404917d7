// Tyre marks on the ground: a fixed budget of marks reused ring-wise, each optionally joined to
// the one before it in its strip. A wheel keeps the index AddSkidMark returned and passes it back
// next time; -1 starts a new strip. The front end draws a quad from every joined mark's
// predecessor to it, fading with intensity.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

struct SkidMark {
    Vector3 position;
    Vector3 normal;
    // Edges of the strip at this mark; set once the strip's direction is known.
    Vector3 left;
    Vector3 right;
    float intensity = 0.f;  // 0..1, the mark's opacity
    int lastIndex = -1;     // the mark this one joins, or -1
    bool used = false;
};

class SkidMarks : public Behaviour {
    REFLECT_TYPE(SkidMarks)
  public:
    // Read once, when the strip starts (or at the first mark laid before that); Clear() reads
    // it again. The budget is taken up front, so a race that starts skidding allocates nothing.
    int maxMarks = 1024;
    float markWidth = 0.3f;
    // Raised off the ground along the normal so the strip never flickers into it.
    float groundOffset = 0.02f;
    // A mark closer than this to the one it would join is not laid; the old index comes back.
    float minDistance = 0.1f;
    Color color{0.1f, 0.08f, 0.06f, 1.f};

    // Lays a mark and returns its index; `lastIndex` >= 0 joins it to that mark. An intensity
    // of 0 or less lays nothing and returns -1 (the strip ends).
    int AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex);
    void Clear();
    void Start() override;

    const std::vector<SkidMark>& marks() const { return marks_; }
    // Marks laid so far, capped at the budget.
    int markCount() const { return count_; }
    // Where the next mark goes.
    int nextIndex() const { return next_; }
    // Goes up with every change, so a front end rebuilds its strip mesh only when needed.
    int version() const { return version_; }

  private:
    void Allocate();
    std::vector<SkidMark> marks_;
    // For each slot, the slot that joined it (so overwriting it can cut that link).
    std::vector<int> joinedBy_;
    int next_ = 0;
    int count_ = 0;
    int version_ = 0;
};

}  // namespace engine
