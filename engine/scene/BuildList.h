// The scenes of the build in order (content/build.json: {"scenes": ["Start", "MainMenu", ...]}).
// Index 0 is the start-up scene, 1 the main menu.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BuildList {
  public:
    // Reads ROOT/build.json. A missing file is an empty list (with a warning); a malformed one
    // is a content error and leaves the list empty. Returns false on error.
    static bool Load(const std::filesystem::path& contentRoot);
    // Read from Content::Root() on first use.
    static const std::vector<std::string>& Names();
    static int Count();
    // -1 when the name is not in the list.
    static int IndexOf(std::string_view name);
    // Empty when out of range.
    static std::string NameAt(int index);
    // Forget the list; the next use reads it again.
    static void Reset();
};

}  // namespace engine
