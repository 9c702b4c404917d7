/*
 * Works out the data and configuration directories and creates them on request. Each lookup tries
 * the override, then the matching XDG variable, then a default under the home directory. Results
 * are not cached, so a later SetDataDir or environment change takes effect on the next call.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppDir = "dirtbike";

std::optional<fs::path>& Override() {
    static std::optional<fs::path> dir;
    return dir;
}

// An absolute path from the environment, or nullopt when unset, empty or relative.
std::optional<fs::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    fs::path p(value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

fs::path Home() {
    if (auto home = AbsoluteEnv("HOME")) return *home;
    // The record belongs to the C library and a later call may overwrite it, so the directory is
    // copied into a path at once.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) {
        return fs::path(pw->pw_dir);
    }
    // No home at all (a bare service account): the working directory still works.
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? fs::path(".") : cwd;
}

}  // namespace

void Paths::SetDataDir(const fs::path& dir) {
    if (dir.empty()) {
        Override().reset();
    } else {
        Override() = dir;
    }
}

std::optional<fs::path> Paths::DataDirOverride() {
    return Override();
}

fs::path Paths::DataDir() {
    if (Override()) return *Override();
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return *xdg / kAppDir;
    return Home() / ".local" / "share" / kAppDir;
}

fs::path Paths::ConfigDir() {
    // Data and configuration share one root here, so the subdirectory keeps them apart.
    if (Override()) return *Override() / "config";
    if (auto xdg = AbsoluteEnv("XDG_CONFIG_HOME")) return *xdg / kAppDir;
    return Home() / ".config" / kAppDir;
}

std::optional<fs::path> Paths::EnsureDir(const fs::path& dir) {
    fs::path partial;
    // Walks from the root down, so parents exist before their children: "/a/b" is tried as "/",
    // "/a", "/a/b". An empty path skips the loop and is returned as it is.
    for (const fs::path& part : dir) {
        partial /= part;
        struct stat st {};
        // stat follows symbolic links, so a link to a directory is accepted.
        if (::stat(partial.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            Debug::LogError("Paths: {} is not a directory", partial.string());
            return std::nullopt;
        }
        // EEXIST is no failure: another process may have made the directory since the stat.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            Debug::LogError("Paths: cannot create {}: {}", partial.string(), std::strerror(errno));
            return std::nullopt;
        }
    }
    return dir;
}

std::optional<fs::path> Paths::EnsureDataDir() {
    return EnsureDir(DataDir());
}
std::optional<fs::path> Paths::EnsureConfigDir() {
    return EnsureDir(ConfigDir());
}

}  // namespace engine
