// Where the game finds its content: the option, then the variable, then beside the program
// (installed share/dirtbike, or the build tree's link), and what it says when there is none.
#include <gtest/gtest.h>

#include "apps/dirtbike/ContentDir.h"
#include "tests/support/ScratchDir.h"

using dirtbike::FindContentDir;
namespace fs = std::filesystem;

namespace {

// An installed tree: prefix/bin/dirtbike, prefix/share/dirtbike/build.json; and a second content
// folder elsewhere.
class ContentDirTest : public ::testing::Test {
  protected:
    // The program is an empty file because only its path matters to the lookup; nothing runs it.
    // Each content folder is made of little more than its build.json.
    void SetUp() override {
        scratch.Write("prefix/bin/dirtbike", "");
        scratch.Write("prefix/share/dirtbike/build.json", "{}");
        scratch.Write("other/build.json", "{}");
    }
    fs::path Program() const { return scratch / "prefix/bin/dirtbike"; }
    // fs::canonical resolves symlinks, so the comparison holds even where the temp directory is
    // reached through one. It throws if the folder does not exist.
    fs::path Installed() const { return fs::canonical(scratch / "prefix/share/dirtbike"); }
    fs::path Other() const { return fs::canonical(scratch / "other"); }
    ScratchDir scratch;
};

}  // namespace

// An empty variable counts as unset, just like a null one. In the last lookup the variable names a
// folder that was never made, yet the option still wins without an error.
TEST_F(ContentDirTest, OptionBeatsVariableBeatsTheProgramsOwn) {
    std::string other = (scratch / "other").string();
    EXPECT_EQ(FindContentDir(std::nullopt, nullptr, Program()).dir, Installed());
    EXPECT_EQ(FindContentDir(std::nullopt, "", Program()).dir, Installed());
    EXPECT_EQ(FindContentDir(std::nullopt, other.c_str(), Program()).dir, Other());
    EXPECT_EQ(FindContentDir(scratch / "other", (scratch / "nope").c_str(), Program()).dir,
              Other());
}

TEST_F(ContentDirTest, TheBuildTreesLinkBesideTheProgram) {
    scratch.Write("build/apps/dirtbike/dirtbike", "");
    // The expected result is the folder the link points to, not the path of the link.
    fs::create_directory_symlink(scratch / "other", scratch / "build/apps/dirtbike/content");
    EXPECT_EQ(FindContentDir(std::nullopt, nullptr, scratch / "build/apps/dirtbike/dirtbike").dir,
              Other());
}

// A folder named on purpose is never passed over for another one: that would play other content.
TEST_F(ContentDirTest, ANamedFolderThatIsMissingIsAnError) {
    struct Case {
        std::optional<fs::path> option;
        const char* variable;
        std::string says;
    };
    std::string missing = (scratch / "missing").string();
    std::string file = (scratch / "prefix/bin/dirtbike").string();
    // The installed content from SetUp is still in place, so falling back to it would succeed and
    // set `dir`; the lookup must stop at the named path instead. The last case names a path that
    // exists but is a file, which has its own message.
    for (const Case& c : {Case{scratch / "missing", nullptr, missing + " (--content-dir): no such"},
                          Case{std::nullopt, missing.c_str(), missing + " (DIRTBIKE_CONTENT): no"},
                          Case{fs::path(file), nullptr, file + " (--content-dir): not a dir"}}) {
        dirtbike::ContentLookup found = FindContentDir(c.option, c.variable, Program());
        EXPECT_FALSE(found.dir) << c.says;
        EXPECT_NE(found.error.find(c.says), std::string::npos) << found.error;
    }
}

TEST_F(ContentDirTest, NothingFoundSaysWhereItLooked) {
    // Only build.json goes and its folder stays, so the two places give different reasons:
    // share/dirtbike exists without the file, while bin/content was never there.
    fs::remove(scratch / "prefix/share/dirtbike/build.json");
    dirtbike::ContentLookup found = FindContentDir(std::nullopt, nullptr, Program());
    // Stops here if a folder was found, as the checks on the error text below would then mean
    // nothing.
    ASSERT_FALSE(found.dir);
    fs::path prefix = scratch / "prefix";
    EXPECT_NE(found.error.find((prefix / "share/dirtbike").string() + " (no build.json there)"),
              std::string::npos)
        << found.error;
    EXPECT_NE(found.error.find((prefix / "bin/content").string() + " (no such directory)"),
              std::string::npos)
        << found.error;
    EXPECT_NE(found.error.find("--content-dir"), std::string::npos) << found.error;
}
