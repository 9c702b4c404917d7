// Turns scene and prefab files into objects.
//
// Scene file: {"objects": [OBJECT, ...]}. OBJECT:
//   {"name": "Bike", "id": "bike", "tag": "Player", "layer": 8, "active": true,
//    "position": [x, y, z], "rotation": [ex, ey, ez] (Euler degrees) or [x, y, z, w],
//    "scale": [x, y, z], "components": [COMPONENT, ...], "children": [OBJECT, ...]}
// or a prefab placement {"prefab": "Bike", ...same keys...} (see Prefabs.h for overrides).
// COMPONENT: {"type": "BikeControl", "<field>": value, ...}. References: {"ref": "A/B/C"} (a path
// of names from a root object of the same file) or {"ref": "#id"}; {"prefab": "Bullet"} for a
// template; assets as "asset:FILE" or "scheme:NAME"; null for none.
//
// A file loads whole or not at all: objects are built inside World construction, every field is
// written once every object exists (so references may point forwards), and only when the whole
// file is free of errors do the new components wake (Awake, OnEnable) in file order. A file with
// any error leaves nothing behind: its objects are destroyed before any callback ran, and every
// error found is reported through ContentErrors.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ContentError.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

struct LoadResult {
    bool ok = false;
    std::vector<GameObject*> roots;     // the file's root objects, in file order (empty on error)
    std::vector<ContentError> errors;   // also reported through ContentErrors
};

class SceneLoader {
public:
    // content/scenes/NAME.scene.json into `scene`.
    static LoadResult LoadScene(std::string_view name, Scene& scene);
    static LoadResult LoadFile(const std::filesystem::path& file, Scene& scene);
    // `fileLabel` is what error messages call the text.
    static LoadResult LoadText(std::string_view text, const std::string& fileLabel, Scene& scene);

    // Nesting allowed in any content file; deeper files are refused before parsing.
    static constexpr int kMaxDepth = 256;
};

}  // namespace engine
