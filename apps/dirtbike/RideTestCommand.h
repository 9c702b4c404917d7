// `dirtbike ride-test [--bike N]`: rides the lab's manoeuvres with every catalogue bike (or bike N)
// headless and prints the ride-feel table.
#pragma once

namespace dirtbike {

// argv[0] is "ride-test". Returns the exit status.
int RunRideTest(int argc, char** argv);

}  // namespace dirtbike
