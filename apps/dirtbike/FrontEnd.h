// Which loop a run gets. The desktop window front end, when it is built in, registers its loop
// here (from its own wiring file in this app); until then every run is headless.
#pragma once

#include <functional>

#include "apps/dirtbike/Runner.h"

namespace dirtbike {

// Runs the game in a window with the given options; returns the exit status.
using WindowLoop = std::function<int(const RunOptions&)>;

void RegisterWindowLoop(WindowLoop loop);
bool HasWindowLoop();

// A display to open a window on (X11 or Wayland).
bool DisplayAvailable();

// The window loop when one is registered, --headless was not given and there is a display;
// otherwise the headless run with its report.
int RunDirtbike(const RunOptions& options);

}  // namespace dirtbike
