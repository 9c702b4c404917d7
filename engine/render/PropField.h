// Scenery in numbers: one object holds many copies of a few shapes (trees, rocks, fences, ...),
// each with its place, heading and size. The front end builds each shape once and draws all its
// copies in one batch, leaving out those its camera cannot see. Nothing here collides or runs
// code; what a bike can hit gets a collider of its own beside it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// The shapes of scenery the front end builds, each about its real size at scale 1, standing on
// its origin and facing +z.
enum class PropKind { Tree, Pine, Bush, Rock, Fence, TyreStack, HayBale, Flag, Stand, Arch };
REFLECT_ENUM(PropKind, Tree, Pine, Bush, Rock, Fence, TyreStack, HayBale, Flag, Stand, Arch)

struct Prop {
    REFLECT_RECORD(Prop)
    PropKind kind = PropKind::Tree;
    Vector3 position;
    float heading = 0;  // degrees about the vertical, clockwise seen from above
    Vector3 scale{1, 1, 1};
};

class PropField : public Behaviour {
    REFLECT_TYPE(PropField)
  public:
    // In world space.
    std::vector<Prop> props;

    static std::string CheckRanges(const PropField& f, std::string& field);
};

}  // namespace engine
