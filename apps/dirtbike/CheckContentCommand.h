// `dirtbike check-content`: everything the game reads from its content folder, checked at once,
// so a content author hears of every mistake before a player meets one:
//   - every scene of the build list (content/build.json) and every prefab and asset loads;
//   - every region's level descriptions (content/levels/regionN/) read without error, the regions'
//     scenes differ, each region's level count is the region table's, its scene is in the build
//     list, and its committed play scene is what levelgen makes of them today;
//   - every ride file (content/rides) reads;
//   - the files the generator scripts write (scripts/garage-scene.py, scripts/make-rival-prefab)
//     are what the scripts write today (when the scripts sit beside the content, as in the source
//     tree; an installed game has none and says so);
//   - every JSON file of content/ is in the content writer's form (`contentfmt FILE` rewrites it).
// Every error is printed with its file; the exit status is 0 only when all hold, 1 when any does
// not, 2 for a usage error. Nothing is written to the content or to a profile.
#pragma once

namespace dirtbike {

// argv[0] is "check-content".
int RunCheckContent(int argc, char** argv);

}  // namespace dirtbike
