/*
 * Tests where user data and settings are stored and how those directories are created. An explicit
 * data directory wins, then the XDG variables, then fixed places below HOME. Both the override and
 * the environment are shared by the whole process, so a helper restores the variables and each
 * test clears the override at its end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or unsets environment variables for one test and puts them back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before the change, because the pointer from getenv may stop
        // being valid once setenv runs. Only the pointer to the name is kept, so the name must
        // outlive this object, as a string literal does.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            // A variable that did not exist before is removed again; setting it to empty would
            // leave a different environment behind.
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Paths, ResolvesOverrideThenXdgThenHome) {
    struct Case {
        std::optional<std::string> dataDir;
        std::optional<std::string> xdgData;
        std::optional<std::string> xdgConfig;
        std::string data;
        std::string config;
    };
    // A relative XDG path and an empty one both count as not set and fall back to HOME. With an
    // override, settings go to "config" below it, even when XDG_CONFIG_HOME is set.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "/home/rider/.local/share/dirtbike",
         "/home/rider/.config/dirtbike"},
        {std::nullopt, "/xdg/data", "/xdg/config", "/xdg/data/dirtbike", "/xdg/config/dirtbike"},
        {std::nullopt, "relative/data", "", "/home/rider/.local/share/dirtbike",
         "/home/rider/.config/dirtbike"},
        {"/tmp/profile", "/xdg/data", "/xdg/config", "/tmp/profile", "/tmp/profile/config"},
    };
    ScopedEnv home("HOME", "/home/rider");
    for (const Case& c : cases) {
        // Declared inside the loop, so each case starts from the original variables again.
        ScopedEnv data("XDG_DATA_HOME", c.xdgData);
        ScopedEnv config("XDG_CONFIG_HOME", c.xdgConfig);
        // An empty path means no override, which also clears the one from the case before.
        Paths::SetDataDir(c.dataDir ? fs::path(*c.dataDir) : fs::path());
        EXPECT_EQ(Paths::DataDir(), fs::path(c.data));
        EXPECT_EQ(Paths::ConfigDir(), fs::path(c.config));
    }
    Paths::SetDataDir({});
    EXPECT_FALSE(Paths::DataDirOverride());
}

TEST(Paths, EnsureDataDirCreatesNestedDirectories) {
    // The process id keeps test runs at the same time out of each other's directories.
    fs::path root = fs::temp_directory_path() / ("dirtbike-paths-" + std::to_string(getpid()));
    fs::remove_all(root);
    // Neither the root nor "a" exists yet, so the whole chain has to be created in one call.
    Paths::SetDataDir(root / "a" / "b");
    auto made = Paths::EnsureDataDir();
    ASSERT_TRUE(made);
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
    EXPECT_TRUE(Paths::EnsureConfigDir());
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "config"));

    // A file in the way is reported, not clobbered.
    Paths::SetDataDir(root / "a" / "b" / "config" / "file");
    {
        std::FILE* f = std::fopen((root / "a" / "b" / "config" / "file").c_str(), "w");
        std::fclose(f);
    }
    // The data directory now names an existing regular file, so creation must fail and leave that
    // file in place.
    EXPECT_FALSE(Paths::EnsureDataDir());
    EXPECT_TRUE(fs::is_regular_file(root / "a" / "b" / "config" / "file"));

    // The override is cleared before the tree is deleted, so that later tests do not point at a
    // directory that is gone.
    Paths::SetDataDir({});
    fs::remove_all(root);
}

}  // namespace
}  // namespace engine
