/*
 * Finds a scene's roots by scanning the world's whole object list, leaving out parented and
 * destroyed objects.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& go : world_.objects())
        if (go->scene() == this && !go->transform()->parent() && !go->isDestroyed())
            out.push_back(go.get());
    return out;
}

}  // namespace engine
