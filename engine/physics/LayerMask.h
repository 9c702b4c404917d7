// Layers by name and masks of layers. Layer numbers run 0..31; the names come from a small table
// that the game may rename at start-up (SetLayerName). The built-in names are those the engine
// players know: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/TypeDecl.h"

namespace engine {

struct LayerMask {
    REFLECT_RECORD(LayerMask)
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    static constexpr int kLayerCount = 32;
    // -1 for a name that is not in the table.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // The mask of every named layer listed; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names.
    static void ResetLayerNames();
};

}  // namespace engine
