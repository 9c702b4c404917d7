#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(ScrollRect) {
    t.Base<Behaviour>();
    FIELDS(content, viewport, horizontal, vertical, inertia, decelerationRate, scrollSensitivity,
           horizontalScrollbar, verticalScrollbar, normalizedPosition);
    t.Op("SetNormalizedPosition", &ScrollRect::SetNormalizedPosition);
    t.Op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
    t.Op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    t.Op("Scroll", &ScrollRect::Scroll);
}

namespace {

// Whether the bar's value runs against the axis of normalizedPosition.
bool Reversed(const Scrollbar& bar, bool vertical) {
    return bar.direction ==
           (vertical ? Scrollbar::Direction::TopToBottom : Scrollbar::Direction::RightToLeft);
}

float BarValue(const Scrollbar& bar, bool vertical, float position) {
    return Reversed(bar, vertical) ? 1.f - position : position;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    p = {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (c && v) {
        Rect cr = c->rect(), vr = v->rect();
        float slackX = cr.width - vr.width, slackY = cr.height - vr.height;
        // The content's anchored position for the wanted view: further right shows more of the
        // right side (content moves left); 1 on y is the top.
        if (horizontal && slackX > 0.f) c->anchoredPosition.x = -slackX * p.x;
        if (vertical && slackY > 0.f) c->anchoredPosition.y = slackY * (1.f - p.y);
    }
    if (!horizontal) p.x = normalizedPosition.x;
    if (!vertical) p.y = normalizedPosition.y;
    normalizedPosition = p;
    if (Scrollbar* h = horizontalScrollbar.get())
        h->SetValueWithoutNotify(BarValue(*h, false, p.x));
    if (Scrollbar* s = verticalScrollbar.get()) s->SetValueWithoutNotify(BarValue(*s, true, p.y));
}

void ScrollRect::Scroll(Vector2 delta) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    Rect cr = c->rect(), vr = v->rect();
    float slackX = cr.width - vr.width, slackY = cr.height - vr.height;
    Vector2 p = normalizedPosition;
    // Dividing by the slack turns canvas units into a fraction: 30 units over a slack of 300 is
    // 0.1. The test also prevents a division by zero.
    if (slackX > 0.f) p.x -= delta.x * scrollSensitivity / slackX;
    if (slackY > 0.f) p.y += delta.y * scrollSensitivity / slackY;
    SetNormalizedPosition(p);
}

// A bar that moves moves the view, as long as both live and the bar is still this view's.
void ScrollRect::Follow(Scrollbar* bar, bool vertical) {
    if (!bar) return;
    Handle<ScrollRect> self(this);
    Handle<Scrollbar> from(bar);
    bar->onValueChanged.AddListener([self, from, vertical](float value) {
        ScrollRect* view = self.get();
        Scrollbar* b = from.get();
        if (!view || !b) return;
        if (b != (vertical ? view->verticalScrollbar : view->horizontalScrollbar).get()) return;
        float at = BarValue(*b, vertical, value);
        if (vertical)
            view->SetVerticalNormalizedPosition(at);
        else
            view->SetHorizontalNormalizedPosition(at);
    });
}

void ScrollRect::Awake() {
    Follow(horizontalScrollbar.get(), false);
    Follow(verticalScrollbar.get(), true);
    // The bars show the view's position from now on, so a bar set later to what it already
    // shows has nothing to move.
    SetNormalizedPosition(normalizedPosition);
}

// The content placed where the view stands, now that the screen's own Awake has laid it out.
void ScrollRect::Start() {
    SetNormalizedPosition(normalizedPosition);
}

}  // namespace engine
