// Turns scene and prefab files into objects.
//
// Scene file: {"objects": [OBJECT, ...]}. OBJECT:
//   {"name": "Bike", "id": "bike", "tag": "Player", "layer": 8, "active": true,
//    "position": [x, y, z], "rotation": [ex, ey, ez] (Euler degrees) or [x, y, z, w],
//    "scale": [x, y, z], "components": [COMPONENT, ...], "children": [OBJECT, ...]}
// Only "name" is required; ids are unique within a file; layers run 0..31. Any other key is an
// error (with a "did you mean" when it looks like a typo). A prefab placement
// {"prefab": "Bike", ...same keys...} places a copy (see Prefabs.h for overrides). A file nests
// at most limits::kMaxDepth brackets deep and describes at most limits::kMaxObjectsPerFile
// objects (engine/core/Limits.h).
// COMPONENT: {"type": "BikeControl", "<field>": value, ...}, fields inline, "type" reserved.
// {"type": "Transform", ...} writes the object's own transform; "enabled": false switches a
// behaviour off (it still gets Awake, but no OnEnable).
// Values: see ValueType. References name objects of the same file: {"ref": "A/B/C"} (names from
// a root object of the file down; a prefab file's root is its first name; the first of equal
// names wins; a leading "/" is allowed) or {"ref": "#id"}; for a component-typed field the
// referenced object's component of the field's type. {"prefab": "Bullet"} is the template.
// Assets: "asset:FILE" (content/assets/FILE), "KIND:NAME" through AssetSchemes ("clip:Jump"),
// a bare "FILE" as "asset:FILE"; null for none.
//
// A file loads whole or not at all: objects are built inside World construction, every field is
// written once every object exists (so references may point forwards), and only when the whole
// file is free of errors do the new components wake (Awake, OnEnable) in file order. A file with
// any error leaves nothing behind: its objects are destroyed before any callback ran, and every
// error found is reported through ContentErrors. Files load into scenes of the current world.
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
    std::vector<GameObject*> roots;    // the file's root objects, in file order (empty on error)
    std::vector<ContentError> errors;  // also reported through ContentErrors
};

class SceneLoader {
  public:
    // content/scenes/NAME.scene.json into `scene`.
    static LoadResult LoadScene(std::string_view name, Scene& scene);
    static LoadResult LoadFile(const std::filesystem::path& file, Scene& scene);
    // `fileLabel` is what error messages call the text.
    static LoadResult LoadText(std::string_view text, const std::string& fileLabel, Scene& scene);
};

}  // namespace engine
