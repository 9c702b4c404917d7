/*
 * Registers props and their fields for reflection and checks that each copy's scale is usable,
 * stopping at the first bad one.
 */
#include "engine/render/PropField.h"

#include <cmath>

#include "engine/core/Reflection.h"

namespace engine {

std::string PropField::CheckRanges(const PropField& f, std::string& field) {
    for (size_t i = 0; i < f.props.size(); ++i) {
        const Vector3& s = f.props[i].scale;
        // NaN is false in both comparisons below, so only the isfinite test turns it away.
        for (float v : {s.x, s.y, s.z})
            if (!std::isfinite(v) || v <= 0 || v > 100) {
                field = "props[" + std::to_string(i) + "].scale";
                return "each size must be above 0 and at most 100";
            }
    }
    return {};
}

REGISTER_TYPE(Prop) {
    FIELDS(kind, position, heading, scale);
}

REGISTER_TYPE(PropField) {
    t.Base<Behaviour>();
    FIELDS(props);
    t.Check(&PropField::CheckRanges);
}

}  // namespace engine
