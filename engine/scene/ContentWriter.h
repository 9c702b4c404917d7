// Writes content files (scenes, prefabs, assets) the way people read them: two-space indents, one
// key a line, and short values of plain parts on one line: a position is `[0, 1.5, 20]` rather
// than five lines, a component without settings `{"type": "BoxCollider"}`, a waypoint one line.
// Reading the text back gives the same document.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Reflection.h"

namespace engine {

std::string WriteContentText(const Json& doc);

}  // namespace engine
