#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Where this profile's files live. With a data-dir override (--data-dir) everything goes below
// it, configuration in <data-dir>/config, so a test or scenario never touches the real profile.
// Otherwise the XDG base directories: $XDG_DATA_HOME/dirtbike (else ~/.local/share/dirtbike)
// and $XDG_CONFIG_HOME/dirtbike (else ~/.config/dirtbike). Relative XDG values are ignored, as
// the XDG rules say.
class Paths {
  public:
    // Empty path: no override.
    static void SetDataDir(const std::filesystem::path& dir);
    static std::optional<std::filesystem::path> DataDirOverride();

    static std::filesystem::path DataDir();
    static std::filesystem::path ConfigDir();

    // Create the directory (and missing parents, new ones private to the user) when needed.
    // nullopt, with the path and reason in the debug log, when it cannot be created.
    static std::optional<std::filesystem::path> EnsureDataDir();
    static std::optional<std::filesystem::path> EnsureConfigDir();

    static std::optional<std::filesystem::path> EnsureDir(const std::filesystem::path& dir);
};

}  // namespace engine
