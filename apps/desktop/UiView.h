// Draws the UI canvases over the scene and turns mouse clicks into button presses. It reads the
// UI components and never writes them, except for pressing a button the player clicked.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "apps/desktop/GlRenderer.h"
#include "apps/desktop/Window.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Scrollbar;
}  // namespace engine

namespace desktop {

class UiView {
  public:
    // How the canvas units laid out by the rectangles are shown: an element's localScale (a
    // tween's pop or pulse) grows it and everything under it about its pivot.
    struct Shown {
        float sx = 1, sy = 1, ox = 0, oy = 0;
        engine::Rect Of(const engine::Rect& r) const {
            return {r.x * sx + ox, r.y * sy + oy, r.width * sx, r.height * sy};
        }
        Shown ScaledAbout(engine::Vector2 pivot, engine::Vector3 scale) const;
    };

    // Draws every enabled root canvas in sorting order; `mouse` gives hover and pressed looks, and
    // the button holding the keyboard and gamepad focus gets a frame.
    // `held` says which objects something else holds down (keys on the driving controls);
    // `hidden` which are laid out and hit as usual but not drawn, nor anything under them.
    using Which = std::function<bool(const engine::GameObject*)>;
    void Draw(GlRenderer& gl, int width, int height, const MouseState& mouse,
              const Which& held = {}, const Which& hidden = {});
    // The button under the mouse at the last Draw, pressed when the click is released over it.
    // `pressing` is told of the button just before it is pressed.
    void HandleClick(const MouseState& mouse,
                     const std::function<void(const engine::GameObject&)>& pressing = {});
    // Where an object of the UI was drawn at the last Draw, in pixels.
    std::optional<engine::Rect> DrawnRect(const engine::GameObject* go) const;

  private:
    enum class Look { Normal, Hover, Pressed, Disabled };
    struct Hit {
        engine::Handle<engine::Button> button;
        engine::Rect pixels;
    };
    void DrawObject(GlRenderer& gl, engine::GameObject& go, float scale, engine::Vector2 root,
                    int height, const MouseState& mouse, Shown shown);
    static void DrawButtonFace(GlRenderer& gl, const engine::Rect& px, engine::Color base,
                               Look look);
    static void DrawScrollbarHandle(GlRenderer& gl, const engine::Scrollbar& sb,
                                    const engine::Rect& px);
    static void DrawFocusFrame(GlRenderer& gl, const engine::Rect& px, float scale);
    Which held_, hidden_;
    // Inside a hidden object: laid out, not drawn.
    bool ghost_ = false;
    // The button with the keyboard and gamepad focus, and where it was drawn on this canvas.
    engine::Handle<engine::Button> focused_;
    std::optional<engine::Rect> focusedRect_;
    std::vector<Hit> hits_;  // in draw order; the last one is on top
    std::map<const engine::GameObject*, engine::Rect> drawn_;
    engine::Handle<engine::Button> pressed_;
};

}  // namespace desktop
