// A loaded scene: a name, its place in the build list and the objects that belong to it.
#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
  public:
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // -1 for scenes not in the build list (the persistent scene, scenes made in code).
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    // The world's template scene: never active, not among the loaded scenes.
    bool isHidden() const { return hidden_; }
    // Root objects in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;

  private:
    friend class World;
    Scene(World& w, std::string name, int buildIndex, std::string path)
        : world_(w), name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}
    World& world_;
    std::string name_;
    std::string path_;
    int buildIndex_;
    bool loaded_ = true;
    bool hidden_ = false;
};

}  // namespace engine
