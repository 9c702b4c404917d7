// Where the game's content (build list, scenes, prefabs, assets, clips, rides) is found, in the
// one place that decides it.
//
// Decisions:
// - Order: --content-dir when given, else the DIRTBIKE_CONTENT environment variable when set,
//   else next to the program: share/dirtbike beside the bin/ directory it was installed in, then
//   a "content" link beside the program (the build tree's link to the source content). So an
//   installed or moved game finds its own content, and a developer can point any build at another
//   content folder without moving files.
// - A folder named on purpose (option or variable) is used as it is when it is a directory, even
//   one without a build list (tests and tools make such folders); it is never passed over for the
//   next place, which would quietly play other content. A folder next to the program counts only
//   when it holds the build list.
// - When nothing is found, the message lists every place looked at and why each was passed over.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace dirtbike {

struct ContentLookup {
    std::optional<std::filesystem::path> dir;  // found: absolute, links resolved
    std::string error;                         // not found: where it looked, one place a line
};

// `option`: --content-dir; `variable`: DIRTBIKE_CONTENT (null or empty: unset); `program`: the
// running program's file.
ContentLookup FindContentDir(const std::optional<std::filesystem::path>& option,
                             const char* variable, const std::filesystem::path& program);

// The running program's file (/proc/self/exe), empty when the system does not say.
std::filesystem::path ProgramPath();

}  // namespace dirtbike
