// How a surface looks: a named material with a tint. Held by value in renderers, so changing one
// renderer's colour never repaints another.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/TypeDecl.h"

namespace engine {

struct Material {
    REFLECT_RECORD(Material)
    std::string name = "Default";
    Color color = Color::white();
    std::string texture;  // empty: untextured
    bool operator==(const Material&) const = default;
};

}  // namespace engine
