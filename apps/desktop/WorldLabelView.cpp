/*
 * Projects the current world's live labels to window pixels through the main camera and draws each
 * text twice, shadow first. No state is kept: place, size and fade are worked out from Time::time
 * in every call.
 */
#include "apps/desktop/WorldLabelView.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldLabels.h"

namespace desktop {
using namespace engine;

void WorldLabelView::Draw(GlRenderer& gl, int width, int height) {
    World* world = World::CurrentOrNull();
    const WorldLabels* labels = world ? world->FindService<WorldLabels>() : nullptr;
    const Camera* cam = Camera::main();
    if (!labels || !cam || width <= 0 || height <= 0) return;
    float aspect = static_cast<float>(width) / height;
    Mat4 viewProj =
        Mat4::Perspective(cam->fieldOfView, aspect, cam->nearClipPlane, cam->farClipPlane) *
        Mat4::View(cam->transform()->position(), cam->transform()->rotation());
    Vector3 eye = cam->transform()->position(), ahead = cam->transform()->forward();
    // Scales with the window's height: 46 at 720 rows, 69 at 1080.
    const float size = 46.f * static_cast<float>(height) / 720.f;
    const float now = Time::time;
    gl.Begin2D();
    for (const WorldLabels::Label& l : labels->labels()) {
        // An unused slot gets age 1, which the next test skips.
        float age = l.used ? l.Age(now) : 1.f;
        if (age < 0.f || age >= 1.f) continue;
        Vector3 at = l.Where(now);
        // Must come before the projection, whose divide would mirror such a point onto the screen.
        if (Vector3::Dot(at - eye, ahead) <= cam->nearClipPlane) continue;  // behind the eye
        Vector3 ndc = viewProj.TransformPoint(at);
        float x = (ndc.x * 0.5f + 0.5f) * width, y = (0.5f - ndc.y * 0.5f) * height;
        // Pops in a little larger, holds, then fades over its last 40 %.
        float fade = age < 0.6f ? 1.f : (1.f - age) / 0.4f;
        // 1.3 at age 0, 1.15 at 0.05, and 1 from 0.1 on.
        float grow = age < 0.1f ? 1.3f - 3.f * age : 1.f;
        float s = size * grow, w = gl.TextWidth(l.text.data(), s);
        Color shadow{0.f, 0.f, 0.f, 0.7f * fade}, c = l.color;
        c.a *= fade;
        gl.Text(l.text.data(), x - w / 2 + 2.f, y + 2.f, s, shadow);
        gl.Text(l.text.data(), x - w / 2, y, s, c);
    }
}

}  // namespace desktop
