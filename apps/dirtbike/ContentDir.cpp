/*
 * Produces a ContentLookup that holds either a resolved folder or an error text: a folder given by
 * option or variable is settled by Named at once, while the places beside the program are tried in
 * turn as the text of failed places grows.
 */
#include "apps/dirtbike/ContentDir.h"

#include <vector>

namespace dirtbike {
namespace {

namespace fs = std::filesystem;

// canonical needs the path to exist and be reachable; when it fails, the path is still made
// absolute, with its links left in.
fs::path Resolved(const fs::path& dir) {
    std::error_code ec;
    fs::path real = fs::canonical(dir, ec);
    return ec ? fs::absolute(dir, ec) : real;
}

// A folder named on purpose: any directory will do.
ContentLookup Named(const fs::path& dir, const char* how) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return {Resolved(dir), ""};
    return {std::nullopt, "dirtbike: no game content at " + dir.string() + " (" + how + "): " +
                              (fs::exists(dir, ec) ? "not a directory" : "no such directory")};
}

}  // namespace

ContentLookup FindContentDir(const std::optional<fs::path>& option, const char* variable,
                             const fs::path& program) {
    if (option) return Named(*option, "--content-dir");
    if (variable && *variable) return Named(variable, "DIRTBIKE_CONTENT");

    std::vector<fs::path> places;
    if (!program.empty()) {
        fs::path beside = program.parent_path();
        // For /usr/bin/dirtbike these are /usr/bin/../share/dirtbike and /usr/bin/content; the
        // message shows the first as /usr/share/dirtbike. An empty program path leaves the list
        // empty.
        places = {beside / ".." / "share" / "dirtbike", beside / "content"};
    }
    std::string looked;
    for (const fs::path& dir : places) {
        std::error_code ec;
        if (fs::is_regular_file(dir / "build.json", ec)) return {Resolved(dir), ""};
        looked += "\n  " + dir.lexically_normal().string() +
                  (fs::is_directory(dir, ec) ? " (no build.json there)" : " (no such directory)");
    }
    if (places.empty()) looked = "\n  nowhere: the system does not say where the program is";
    return {std::nullopt,
            "dirtbike: the game's content is missing; looked in:" + looked +
                "\nReinstall the game, or name the content folder with --content-dir DIR or the "
                "DIRTBIKE_CONTENT environment variable."};
}

fs::path ProgramPath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

}  // namespace dirtbike
