/*
 * Lays two optional full-window passes over what is already drawn: the kept picture at partial
 * strength, then a tint that thickens towards the corners. Init builds one shader and one quad
 * that serve both, with uMode picking the pass. Draw reads the two components off the camera,
 * blends the kept picture in, has KeepFrame copy the result back into the texture, and only then
 * draws the tint. haveFrame_ and the stored size decide whether the kept picture may be used. Init
 * has to succeed before Draw, with the GL context current.
 */
#include "apps/desktop/SpeedEffectView.h"

#include "engine/render/Camera.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/Vignette.h"

namespace desktop {

namespace {
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() {
    vUv = aPos * 0.5 + 0.5;
    gl_Position = vec4(aPos, 0.0, 1.0);
})";

// uMode 0: the kept frame at uAmount; 1: the vignette, uAmount its intensity.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
out vec4 color;
uniform int uMode;
uniform float uAmount;
uniform float uSmoothness;
uniform float uAspect;
uniform vec3 uTint;
uniform sampler2D uFrame;
void main() {
    if (uMode == 0) {
        color = vec4(texture(uFrame, vUv).rgb, uAmount);
        return;
    }
    vec2 d = (vUv - 0.5) * vec2(uAspect, 1.0);
    float r = length(d) / length(vec2(uAspect, 1.0) * 0.5);
    float inner = clamp(1.0 - uSmoothness - 0.45, 0.05, 0.9);
    color = vec4(uTint, uAmount * smoothstep(inner, 1.0, r));
})";
}  // namespace

// The shader is built first, so a failure there leaves the ids below at 0 and the destructor skips
// them.
bool SpeedEffectView::Init(std::string& error) {
    if (!shader_.Build(kVertex, kFragment, error)) return false;
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    glGenTextures(1, &frame_);
    return true;
}

SpeedEffectView::~SpeedEffectView() {
    if (frame_) glDeleteTextures(1, &frame_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SpeedEffectView::Quad() {
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

// Copies the lower-left width x height pixels of the current read framebuffer into frame_. Storage
// is made anew only when the size changes, and it must exist before the copy, which does not
// allocate.
void SpeedEffectView::KeepFrame(int width, int height) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame_);
    if (width != frameW_ || height != frameH_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        frameW_ = width;
        frameH_ = height;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
}

void SpeedEffectView::Draw(const engine::Camera* main, int width, int height) {
    if (!main || width <= 0 || height <= 0) {
        haveFrame_ = false;
        return;
    }
    auto* blur = main->GetComponent<engine::MotionBlur>();
    auto* vignette = main->GetComponent<engine::Vignette>();
    float blending = blur && blur->isActiveAndEnabled() ? blur->frameBlending() : 0.f;
    float darkening = vignette && vignette->isActiveAndEnabled() ? vignette->intensity : 0.f;
    // With neither effect running the kept picture is dropped, so a stale one cannot flash up when
    // the blur returns.
    if (blending <= 0.f && darkening <= 0.f) {
        haveFrame_ = false;
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    glUniform1i(shader_.Uniform("uFrame"), 0);
    if (blending > 0.f) {
        // The blend gives blending * kept + (1 - blending) * current: at 0.6 the kept picture
        // weighs 0.6, and the one inside it 0.36. After a resize the sizes differ, so one frame
        // goes unblended.
        if (haveFrame_ && frameW_ == width && frameH_ == height) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, frame_);
            glUniform1i(shader_.Uniform("uMode"), 0);
            glUniform1f(shader_.Uniform("uAmount"), blending);
            Quad();
        }
        // The blended picture is what the next frame blends with: a trail that thins by the
        // same share every frame.
        KeepFrame(width, height);
        haveFrame_ = true;
    } else {
        haveFrame_ = false;
    }
    // Drawn after KeepFrame so that the tint stays out of the kept picture; otherwise it would be
    // blended in again each frame and build up.
    if (darkening > 0.f) {
        engine::Color c = vignette->color;
        glUniform1i(shader_.Uniform("uMode"), 1);
        glUniform1f(shader_.Uniform("uAmount"), darkening > 1.f ? 1.f : darkening);
        // A smoothness of 0.3 makes inner 1 - 0.3 - 0.45 = 0.25: the dark starts a quarter of the
        // way to the corner, where it is full.
        glUniform1f(shader_.Uniform("uSmoothness"), vignette->smoothness);
        glUniform1f(shader_.Uniform("uAspect"), static_cast<float>(width) / height);
        glUniform3f(shader_.Uniform("uTint"), c.r, c.g, c.b);
        Quad();
    }
    glEnable(GL_DEPTH_TEST);
}

}  // namespace desktop
