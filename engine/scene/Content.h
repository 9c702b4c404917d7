// Where the game's data files live, and how their paths read in messages.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Content {
  public:
    // The content directory ("content/" of the repository unless told otherwise). Setting it
    // drops the build list, the asset cache and the prefab templates read from the old one.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // content/scenes/NAME.scene.json, content/prefabs/NAME.prefab.json, content/assets/FILE
    // (".json" is added when FILE has no extension), content/build.json.
    static std::filesystem::path ScenePath(std::string_view name);
    static std::filesystem::path PrefabPath(std::string_view name);
    static std::filesystem::path AssetPath(std::string_view file);
    static std::filesystem::path BuildListPath();

    // A path as messages show it: from the content directory's own name down
    // ("content/scenes/Garage.scene.json"); paths outside the root are shown whole.
    static std::string Display(const std::filesystem::path& file);
};

}  // namespace engine
