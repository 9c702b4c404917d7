// The world's scenes: the persistent scene, the hidden scene templates live in, the active scene,
// and unloading one with everything in it.
#include <algorithm>

#include "engine/core/World.h"

namespace engine {

// The first scene made while none is active becomes the active one. scenes_ owns it.
Scene* World::CreateScene(std::string name, int buildIndex, std::string path) {
    scenes_.push_back(
        std::unique_ptr<Scene>(new Scene(*this, std::move(name), buildIndex, std::move(path))));
    Scene* s = scenes_.back().get();
    if (!active_) active_ = s;
    return s;
}

// Made on first use and never put in active_ here. Once it is unloaded, the next call makes a new
// one.
Scene* World::templateScene() {
    if (!templates_) {
        scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, "Templates", -1, "")));
        templates_ = scenes_.back().get();
        templates_->hidden_ = true;
    }
    return templates_;
}

// Systems are told first, while the scene's objects still exist. The pointer is dead after the
// call, since scenes_ drops its owner.
void World::UnloadScene(Scene* scene) {
    if (!scene || scene == persistent_) return;
    for (WorldSystem* s : systems_) s->SceneUnloading(*scene);
    // By index: an OnDestroy may create objects.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        // Takes roots alone, and skips objects whose world_ is already null.
        if (go->scene_ != scene || go->transform_->parent_ || go->world_ == nullptr) continue;
        if (!go->destroyPending_) MarkForDestroy(go);
        TearDown(go);
    }
    std::erase(destroyQueue_, nullptr);
    // Reads world_ through each pointer, so null entries must be gone first and the objects must
    // still exist.
    std::erase_if(destroyQueue_, [](GameObject* g) { return g->world_ == nullptr; });
    CleanupFreed();
    scene->loaded_ = false;
    if (scene == templates_) templates_ = nullptr;
    std::erase_if(scenes_, [&](auto& s) { return s.get() == scene; });
    if (active_ == scene) {
        // The first visible scene left takes over; with none, active_ stays null and CreateScene
        // fills it.
        active_ = nullptr;
        for (auto& s : scenes_)
            if (s.get() != persistent_ && !s->hidden_) {
                active_ = s.get();
                break;
            }
    }
}

void World::SetActiveScene(Scene* s) {
    if (s && s != persistent_ && !s->hidden_) active_ = s;
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s.get() != persistent_ && !s->hidden_) out.push_back(s.get());
    return out;
}

// The first match wins. Unlike loadedScenes, this can return the persistent scene.
Scene* World::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name() == name && !s->hidden_) return s.get();
    return nullptr;
}

void World::MarkLevelLoaded() {
    levelLoadTime_ = time_;
    Time::timeSinceLevelLoad = 0.f;
}

}  // namespace engine
