/*
 * Sums frame times into two sets of totals, one emptied whenever a line is made and one kept for
 * run().
 */
#include "apps/desktop/StatsLine.h"

#include <algorithm>
#include <cstdio>

namespace desktop {

std::string StatsLine::Add(const DrawStats& stats, double seconds) {
    // A zero, negative or NaN time still counts as a frame but adds no time.
    double took = seconds > 0 ? seconds : 0;
    ++frames_;
    seconds_ += took;
    ++runFrames_;
    runSeconds_ += took;
    mostDrawCalls_ = std::max(mostDrawCalls_, stats.drawCalls);
    mostTriangles_ = std::max(mostTriangles_, stats.triangles);
    if (seconds_ < 1.0) return {};
    char line[160];
    // 60 frames adding up to 1.002 s give 16.7 ms a frame.
    std::snprintf(line, sizeof line,
                  "stats: %d frames, %.1f ms a frame, %d draw calls, %lld triangles", frames_,
                  seconds_ * 1000.0 / frames_, stats.drawCalls, stats.triangles);
    frames_ = 0;
    seconds_ = 0;
    return line;
}

RunDrawStats StatsLine::run() const {
    RunDrawStats r;
    r.frames = runFrames_;
    r.msPerFrame = runFrames_ > 0 ? runSeconds_ * 1000.0 / static_cast<double>(runFrames_) : 0;
    r.mostDrawCalls = mostDrawCalls_;
    r.mostTriangles = mostTriangles_;
    return r;
}

}  // namespace desktop
