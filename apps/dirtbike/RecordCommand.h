// `dirtbike record --level N --out FILE`: rides level N of region 1 in its play scene and writes
// what the player's bike did, one sample per physics step from "Go" until the level is decided,
// as a ride file for a rival (content/rides, "ride:NAME" in a level). In a window the keyboard or
// gamepad rides; headless (or with --headless) the autopilot does.
#pragma once

namespace dirtbike {

// argv[0] is "record". Returns the exit status: 0 written, 1 the ride did not reach the finish
// (the level lost or never decided; nothing written), 2 usage or content errors.
int RunRecord(int argc, char** argv);

}  // namespace dirtbike
