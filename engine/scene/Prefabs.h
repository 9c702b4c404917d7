// Prefab files (content/prefabs/NAME.prefab.json, one OBJECT) as templates and their copies.
//
// A template is read once per world and kept out of the way: it lives in the world's template
// scene under an inactive holder, so it never wakes, Find does not see it, and it is in no loaded
// scene. Copies are made with engine::Instantiate, references inside the template pointing into
// the copy.
//
// In a scene file, {"prefab": "Bike", ...} places a copy. Keys beside "prefab" override the copy:
// "name", "id", "tag", "layer", "active", "position", "rotation", "scale" replace the root's
// values; each COMPONENT in "components" writes its fields into the copy's first component of
// that type on the root, or adds a new component when the root has none; "children" are added
// below the copy's root after its own children. References in the overrides name objects of the
// scene file, the copy's insides included ("Left/Muzzle").
//
// Inside a prefab file, reference paths start at the prefab's root ("Gun/Muzzle"); a root without
// a "name" takes the file's name. A prefab may refer to itself ({"prefab": "Gun"}: in a copy
// that points at the copy) but not place a copy of itself.
#pragma once

#include <string_view>

namespace engine {

class GameObject;
class Scene;
class Transform;

class Prefabs {
  public:
    // The template, loading the file on first use; null (errors reported) when it cannot load.
    static GameObject* Template(std::string_view name);
    // A woken copy named after the prefab's root (no "(Clone)"), in `scene` (default: the active
    // scene) or under `parent`. Null, with the errors reported, when the prefab cannot load.
    static GameObject* Instantiate(std::string_view name, Scene* scene = nullptr,
                                   Transform* parent = nullptr);
    // Forgets the current world's templates (they are destroyed); the next use reads the file
    // again.
    static void ClearCache();
};

}  // namespace engine
