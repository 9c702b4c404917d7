// The limits every reader of the game's files holds to, in one place: the scene, prefab, asset
// and build-list loaders, the scenario reader and the level generator refuse the same things the
// same way, so a tool never writes what the game will not load, and no file a player or an author
// can put in the content folder crashes, hangs or exhausts the machine.
//
//   nesting      JSON (and a script's [list] values) at most kMaxDepth brackets deep. Deeper text
//                is refused before it is parsed: the JSON library copies, compares and prints
//                nested values by recursion, and a few hundred thousand brackets would overflow
//                the stack long before any other check could see them.
//   numbers      an integer field takes a whole number within its type's range (a 32-bit `int`
//                field: -2^31..2^31-1), never a wrapped one; a float field a number within a
//                float's range (up to 3.4e38). Out of range is refused with the field named.
//   objects      a scene or prefab file describes at most kMaxObjectsPerFile objects (each entry
//                with a "name" or a "prefab" counts once; a prefab's copy is one entry).
//   fixed steps  a frame runs at most kMaxFixedStepsPerFrame physics steps. A time scale that asks
//                for more gets that many, the rest of the frame's time is dropped (the game runs
//                slower than asked), and the log says so once when the cap starts biting.
//   files        only regular files are read as content: a FIFO would block the load forever, a
//                device read without end, a directory fail half-way. They are refused by name.
//
// The game's own counts (racing cars in a level, samples in a recorded ride) live with the game
// types they count and follow the same rule: documented, and refused with a line naming the file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::limits {

inline constexpr int kMaxDepth = 256;
inline constexpr size_t kMaxObjectsPerFile = 50000;
inline constexpr int kMaxFixedStepsPerFrame = 500;
// The largest finite float; beyond it a float field would hold infinity.
inline constexpr double kMaxFloat = 3.4028234663852886e38;

// Empty when `text` nests at most kMaxDepth brackets deep; else "nested deeper than 256 levels
// at line L, column C". Brackets inside "strings" do not count; malformed text is left to the
// parser.
std::string CheckNesting(std::string_view text);

// The whole of `file` into `out`; false with `error` saying why ("file not found", "is a FIFO,
// not a regular file", "cannot read the file"), without the file's name (callers show it as
// their messages do).
bool ReadRegularFile(const std::filesystem::path& file, std::string& out, std::string& error);

}  // namespace engine::limits
