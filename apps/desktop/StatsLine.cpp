#include "apps/desktop/StatsLine.h"

#include <cstdio>

namespace desktop {

std::string StatsLine::Add(const DrawStats& stats, double seconds) {
    ++frames_;
    seconds_ += seconds > 0 ? seconds : 0;
    if (seconds_ < 1.0) return {};
    char line[160];
    std::snprintf(line, sizeof line,
                  "stats: %d frames, %.1f ms a frame, %d draw calls, %lld triangles", frames_,
                  seconds_ * 1000.0 / frames_, stats.drawCalls, stats.triangles);
    frames_ = 0;
    seconds_ = 0;
    return line;
}

}  // namespace desktop
