// What drawing costs, told once a second: `--stats` prints this line while the window runs.
// Frame time is the wall time from one frame's end to the next (simulation, drawing and showing
// it), averaged over the second; draw calls and triangles are the last frame's. The whole run's
// figures are kept beside it for the scenario's report.
#pragma once

#include <string>

namespace desktop {

// What drawing cost so far this frame: every draw call and the triangles it drew.
struct DrawStats {
    int drawCalls = 0;
    long long triangles = 0;
};

// What drawing cost over a whole run: the frames drawn, their mean length, and the most draw
// calls and triangles one frame took.
struct RunDrawStats {
    long long frames = 0;
    double msPerFrame = 0;
    int mostDrawCalls = 0;
    long long mostTriangles = 0;
};

class StatsLine {
  public:
    // Takes a frame that drew `stats` and took `seconds`; once a second's worth has gathered,
    // the line for it ("stats: 60 frames, 16.7 ms a frame, 212 draw calls, 84512 triangles"),
    // else empty.
    std::string Add(const DrawStats& stats, double seconds);
    // Every frame taken so far.
    RunDrawStats run() const;

  private:
    int frames_ = 0;
    double seconds_ = 0;
    long long runFrames_ = 0;
    double runSeconds_ = 0;
    int mostDrawCalls_ = 0;
    long long mostTriangles_ = 0;
};

}  // namespace desktop
