/*
 * Walks each root canvas from parent to child, drawing as it goes and noting where everything
 * landed. Draw resets the lists of the frame and works out the canvas scale; DrawObject then
 * carries a Shown down the tree, turns each rectangle into window pixels, and fills drawn_ for
 * DrawnRect and hits_ for the mouse. HandleClick searches hits_ backwards, so it works on the
 * layout of the last Draw and finds nothing before the first one. Only pressed_ has to last from
 * one frame to the next, since a click may begin and end frames apart.
 */
#include "apps/desktop/UiView.h"

#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace desktop {
using namespace engine;

namespace {
Color Tint(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Moves each channel the share k of its way to white: 0.5 with k = 0.18 becomes 0.59. Alpha stays.
Color Lighter(Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}
// A disabled button loses most of its colour and some of its light.
Color Greyed(Color c) {
    // Pure red has a grey of 0.3 and comes out as (0.285, 0.135, 0.135).
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    auto mix = [&](float v) { return (v * 0.25f + grey * 0.75f) * 0.6f; };
    return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

// Canvas space has y up from the bottom-left; the screen has y down.
Rect ToPixels(const Rect& r, float scale, int height) {
    // At scale 2 in a window 600 high, a rectangle at y 10 and 20 tall gets its top at 600 - 30 *
    // 2 = 540 and is 40 tall.
    return {r.x * scale, height - (r.y + r.height) * scale, r.width * scale, r.height * scale};
}

void DrawText(GlRenderer& gl, const Text& t, const Rect& px, float scale) {
    std::string plain = StripMarkup(t.text);
    if (plain.empty()) return;
    float size = static_cast<float>(t.fontSize) * scale;
    // Lines of the label, each placed by the alignment.
    std::vector<std::string> lines;
    size_t start = 0;
    // Empty lines are kept, a last one after a trailing newline too, so they count towards the
    // height of the block.
    while (true) {
        size_t nl = plain.find('\n', start);
        lines.push_back(
            plain.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // The alignment counts along rows of three: 5 gives col 2 and row 1, which is right-aligned
    // and vertically centred.
    int a = static_cast<int>(t.alignment);
    int col = a % 3, row = a / 3;
    float lineH = size * 1.15f;
    float blockH = lineH * static_cast<float>(lines.size());
    float top =
        row == 0 ? px.y : (row == 1 ? px.y + (px.height - blockH) / 2 : px.y + px.height - blockH);
    for (size_t i = 0; i < lines.size(); ++i) {
        float w = gl.TextWidth(lines[i], size);
        float x = col == 0 ? px.x : (col == 1 ? px.x + (px.width - w) / 2 : px.x + px.width - w);
        float baseline = top + lineH * static_cast<float>(i) + size * 0.85f;
        gl.Text(lines[i], x, baseline, size, t.color);
    }
}
}  // namespace

void UiView::Draw(GlRenderer& gl, int width, int height, const MouseState& mouse, const Which& held,
                  const Which& hidden) {
    held_ = held;
    hidden_ = hidden;
    ghost_ = false;
    hits_.clear();
    drawn_.clear();
    focused_ = nullptr;
    // When several navigators have a selection, the last one visited wins.
    for (FocusNavigator* n : FindObjectsOfType<FocusNavigator>())
        if (n->enabled() && n->selected) focused_ = n->selected;
    gl.Begin2D();
    for (Canvas* c : Canvas::DrawOrder()) {
        // A nested canvas is drawn as a descendant of its root; taking it here as well would draw
        // it twice.
        if (!c->isRootCanvas()) continue;
        float scale = 1.f;
        if (auto* s = c->GetComponent<CanvasScaler>())
            scale = s->ScaleFor({static_cast<float>(width), static_cast<float>(height)});
        // The window size is divided by the scale next, so zero must not get through.
        if (scale <= 0) scale = 1.f;
        Vector2 root{width / scale, height / scale};
        focusedRect_.reset();
        DrawObject(gl, *c->gameObject(), scale, root, height, mouse, {});
        // Over everything on its canvas, so a child (a lock, a badge) never hides it.
        if (focusedRect_) DrawFocusFrame(gl, *focusedRect_, scale);
    }
}

// From an unscaled view with the pivot at x 100 and a scale of 1.2, sx becomes 1.2 and ox -20: 100
// stays at 100 and 150 moves to 160.
UiView::Shown UiView::Shown::ScaledAbout(Vector2 pivot, Vector3 scale) const {
    // p -> this(pivot + (p - pivot) * scale)
    return {sx * scale.x, sy * scale.y, sx * pivot.x * (1 - scale.x) + ox,
            sy * pivot.y * (1 - scale.y) + oy};
}

// Objects without a RectTransform draw nothing themselves, but their children are still visited.
void UiView::DrawObject(GlRenderer& gl, GameObject& go, float scale, Vector2 root, int height,
                        const MouseState& mouse, Shown shown) {
    if (!go.activeInHierarchy()) return;
    const bool outerGhost = ghost_;
    if (hidden_ && hidden_(&go)) ghost_ = true;
    // A hidden object only has its rectangle recorded, which keeps DrawnRect answering for it. It
    // draws nothing and adds nothing to hits_.
    if (auto* rt = go.GetComponent<RectTransform>(); rt && ghost_) {
        drawn_[&go] = ToPixels(shown.Of(rt->WorldRect(root)), scale, height);
    } else if (rt) {
        Rect laid = rt->WorldRect(root);
        // A root canvas keeps its own transform's scale out of it: the scaler sizes it.
        if (rt->parentRect()) {
            // shown is this call's own copy, so the scale reaches the children, on top of any
            // scale from further up, but not the siblings.
            Vector3 s = go.transform()->localScale();
            if (s.x != 1 || s.y != 1)
                shown = shown.ScaledAbout(
                    {laid.x + rt->pivot.x * laid.width, laid.y + rt->pivot.y * laid.height}, s);
        }
        Rect px = ToPixels(shown.Of(laid), scale, height);
        drawn_[&go] = px;
        bool over = px.Contains({mouse.x, mouse.y});
        auto* button = go.GetComponent<Button>();
        Look look = Look::Normal;
        if (button) {
            if (!button->IsInteractable())
                look = Look::Disabled;
            else if (over && mouse.down)
                look = Look::Pressed;
            else if (over)
                look = Look::Hover;
            // Disabled buttons are recorded too, so they still cover whatever button lies beneath
            // them.
            hits_.push_back({button, px});
            if (button == focused_.get()) focusedRect_ = px;
        }
        // The driving controls held by keys or a held mouse look pressed too.
        if (held_ && held_(&go)) look = Look::Pressed;
        auto* img = go.GetComponent<Image>();
        // A filled image on a button skips the raised face and is drawn as a plain bar further
        // down.
        if (button && img && img->enabled() && img->type != Image::Type::Filled) {
            DrawButtonFace(gl, px, img->color, look);
        } else if (img && img->enabled() && img->sprite == "star") {
            // The one built-in sprite: result screens light their stars with it.
            gl.Star(px.x + px.width / 2, px.y + px.height / 2, std::min(px.width, px.height) / 2,
                    img->color);
        } else if (img && img->enabled()) {
            Rect r = px;
            if (img->type == Image::Type::Filled) {
                float f = Mathf::Clamp01(img->fillAmount);
                // Radial fills are drawn as vertical ones: the amount reads the same.
                if (img->fillMethod == Image::FillMethod::Horizontal)
                    r.width *= f;
                else {
                    // Screen y grows downwards, so the top edge moves to keep the bottom fixed: y
                    // 100, height 50 and an amount of 0.4 give y 130 and height 20.
                    r.y += r.height * (1 - f);
                    r.height *= f;
                }
            }
            // Held, a control lights up (the driving controls are dark see-through faces).
            Color held = Lighter(img->color, 0.35f);
            held.a = std::min(1.f, img->color.a + 0.25f);
            gl.Rect(r.x, r.y, r.width, r.height, look == Look::Pressed ? held : img->color);
        }
        // Only a slider without children gets this simple bar; one with children is shown by the
        // objects under it.
        if (auto* s = go.GetComponent<Slider>();
            s && s->enabled() && go.transform()->childCount() == 0) {
            gl.Rect(px.x, px.y, px.width, px.height, {0.2f, 0.2f, 0.2f, 0.8f});
            gl.Rect(px.x, px.y, px.width * s->normalizedValue(), px.height,
                    {0.9f, 0.6f, 0.1f, 1.f});
        }
        if (auto* sb = go.GetComponent<Scrollbar>();
            sb && sb->enabled() && go.transform()->childCount() == 0) {
            gl.Rect(px.x, px.y, px.width, px.height, {0.2f, 0.2f, 0.2f, 0.6f});
            DrawScrollbarHandle(gl, *sb, px);
        }
        // Font size is a single number, so text follows the vertical scale only.
        if (auto* t = go.GetComponent<Text>(); t && t->enabled())
            DrawText(gl, *t, px, scale * shown.sy);
    }
    // Children come after their parent and so lie on top of it, and hits_ gets the same order.
    for (Transform* child : go.transform()->children())
        DrawObject(gl, *child->gameObject(), scale, root, height, mouse, shown);
    // Put back so that siblings of a hidden object are drawn again.
    ghost_ = outerGhost;
}

// The handle slides along the bar's direction: value 0 at the end the direction starts from.
void UiView::DrawScrollbarHandle(GlRenderer& gl, const Scrollbar& sb, const Rect& px) {
    using D = Scrollbar::Direction;
    const Color handle{0.85f, 0.85f, 0.85f, 0.9f};
    float size = Mathf::Clamp01(sb.size), value = Mathf::Clamp01(sb.value);
    if (sb.direction == D::TopToBottom || sb.direction == D::BottomToTop) {
        float h = px.height * size;
        // Screen y grows downwards.
        float along = sb.direction == D::TopToBottom ? value : 1.f - value;
        // The handle travels only the room it leaves free: a bar of 200 with size 0.25 has a
        // handle of 50, and value 0.5 puts it 75 along.
        gl.Rect(px.x, px.y + (px.height - h) * along, px.width, h, handle);
        return;
    }
    float w = px.width * size;
    float along = sb.direction == D::LeftToRight ? value : 1.f - value;
    gl.Rect(px.x + (px.width - w) * along, px.y, w, px.height, handle);
}

// A raised face: a darker lip below, a lighter band on top. Pressed, the face sinks onto its lip.
void UiView::DrawButtonFace(GlRenderer& gl, const Rect& px, Color base, Look look) {
    float lip = std::max(3.f, px.height * 0.07f);
    Color face = base;
    if (look == Look::Disabled) face = Greyed(base);
    if (look == Look::Hover) face = Lighter(base, 0.18f);
    if (look == Look::Pressed) face = Tint(base, 0.8f);
    // The top edge drops by the lip while the bottom edge stays, so the face keeps its height and
    // covers the lip.
    if (look == Look::Pressed) {
        gl.Rect(px.x, px.y + lip, px.width, px.height - lip, face);
        return;
    }
    gl.Rect(px.x, px.y + px.height - lip, px.width, lip, Tint(face, 0.55f));
    gl.Rect(px.x, px.y, px.width, px.height - lip, face);
    gl.Rect(px.x, px.y, px.width, (px.height - lip) * 0.42f,
            {1.f, 1.f, 1.f, look == Look::Disabled ? 0.04f : 0.12f});
}

// A bright frame a little outside the focused button, with a dark line inside so it reads on
// light and dark faces alike.
void UiView::DrawFocusFrame(GlRenderer& gl, const Rect& r, float scale) {
    // At scale 1 the frame is 4 thick with a gap of 5, so it starts 9 pixels outside the button.
    // The floors of 3 keep it visible at small scales.
    float t = std::max(3.f, 4.f * scale), gap = std::max(3.f, 5.f * scale);
    Rect o{r.x - gap - t, r.y - gap - t, r.width + 2 * (gap + t), r.height + 2 * (gap + t)};
    Color bright{1.f, 0.93f, 0.45f, 1.f}, dark{0.05f, 0.05f, 0.08f, 0.9f};
    auto frame = [&](const Rect& f, float w, Color c) {
        gl.Rect(f.x, f.y, f.width, w, c);
        gl.Rect(f.x, f.y + f.height - w, f.width, w, c);
        gl.Rect(f.x, f.y, w, f.height, c);
        gl.Rect(f.x + f.width - w, f.y, w, f.height, c);
    };
    frame(o, t, bright);
    frame({o.x + t, o.y + t, o.width - 2 * t, o.height - 2 * t}, 1.5f, dark);
}

std::optional<Rect> UiView::DrawnRect(const GameObject* go) const {
    auto it = drawn_.find(go);
    if (it == drawn_.end()) return std::nullopt;
    return it->second;
}

// A press needs the same button on top both when the mouse goes down and when it is released;
// leaving it and coming back in between does no harm. A click and release arriving in one call
// work too, because the click is handled first.
void UiView::HandleClick(const MouseState& mouse,
                         const std::function<void(const engine::GameObject&)>& pressing) {
    auto topmost = [&]() -> Button* {
        for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
            if (it->button && it->pixels.Contains({mouse.x, mouse.y})) return it->button.get();
        return nullptr;
    };
    if (mouse.clicked) pressed_ = topmost();
    if (!mouse.released) return;
    Button* b = topmost();
    bool press = b && b == pressed_.get();
    // Cleared on each release, even one that presses nothing, so an old press cannot pair up with
    // a later release.
    pressed_ = nullptr;
    if (!press) return;
    if (pressing) pressing(*b->gameObject());
    b->Press();
}

}  // namespace desktop
