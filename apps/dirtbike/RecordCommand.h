// `dirtbike record --level N --out FILE`: rides level N of a region (--region R, default 1) in
// its play scene and writes what the player's bike did, one sample per physics step from "Go"
// until the level is decided, as a ride file for a rival (content/rides, "ride:NAME" in a level).
// In a window the keyboard or gamepad rides; headless (or with --headless) the autopilot does.
//
// The regions are the ones the content holds (content/levels/regionN/region.json); a region or
// level that is not there is refused, naming the ones that are. The level's tutorials are put
// away before the ride (--tutorials skip, the default): a rival's ride has no lessons in it, and
// the autopilot cannot answer a tutorial's panel. --tutorials show keeps them, in a window only.
#pragma once

namespace dirtbike {

// argv[0] is "record". Returns the exit status: 0 written, 1 the ride did not reach the finish
// (the level lost or never decided; nothing written), 2 usage or content errors.
int RunRecord(int argc, char** argv);

}  // namespace dirtbike
