// Small registered types and a throwaway content folder for the scene tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/World.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"

// Every callback a Widget gets, as "NAME.Callback".
std::vector<std::string>& WidgetLog();

class Catalog : public engine::Asset {
    REFLECT_TYPE(Catalog)
  public:
    int size = 0;
    std::vector<std::string> items;
    std::shared_ptr<Catalog> next;
    engine::Handle<engine::GameObject> prefab;
};

class Sheet : public engine::Asset {
    REFLECT_TYPE(Sheet)
  public:
    float width = 0;
};

class Widget : public engine::Behaviour {
    REFLECT_TYPE(Widget)
  public:
    int count = 0;
    float speed = 1.f;
    std::string label;
    engine::Handle<engine::GameObject> target;
    engine::Handle<Widget> buddy;
    engine::Handle<engine::Transform> anchor;
    std::vector<engine::Handle<engine::GameObject>> list;
    std::shared_ptr<Catalog> data;
    // What Awake saw: whether `buddy` was already set.
    bool buddySetAtAwake = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
};

// A component that only the typo table names.
class Plain : public engine::Behaviour {
    REFLECT_TYPE(Plain)
  public:
    int value = 0;
};

// A content folder in the temp directory, made the content root while it lives.
class TempContent {
  public:
    TempContent();
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;
    // Writes ROOT/relative, making folders as needed.
    void Write(const std::string& relative, const std::string& text) const;
    const std::filesystem::path& root() const { return root_; }
    // How messages name a file below the root ("<root name>/scenes/A.scene.json").
    std::string Label(const std::string& relative) const;

  private:
    std::filesystem::path root_;
};
