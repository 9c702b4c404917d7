// The main camera's screen effects drawn over the scene, before the UI: its motion blur as frame
// blending (each frame keeps the blur's frameBlending() of the picture before it) and its vignette
// (screen corners darkened to its intensity, the dark reaching in by its smoothness). Both only
// while their component is enabled; the speed effect switches and fades them while boosting.
#pragma once

#include <string>

#include "apps/desktop/Gl.h"
#include "apps/desktop/Shader.h"

namespace engine {
class Camera;
}

namespace desktop {

class SpeedEffectView {
  public:
    bool Init(std::string& error);
    ~SpeedEffectView();
    // Over what is drawn in the window (width x height pixels) now.
    void Draw(const engine::Camera* main, int width, int height);

  private:
    void Quad();
    void KeepFrame(int width, int height);
    Shader shader_;
    GLuint vao_ = 0, vbo_ = 0, frame_ = 0;
    int frameW_ = 0, frameH_ = 0;
    // The kept picture is the one before this frame (the blur ran on the last frame too).
    bool haveFrame_ = false;
};

}  // namespace desktop
