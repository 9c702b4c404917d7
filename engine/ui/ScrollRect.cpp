/*
 * Keeps the content's position, the normalized position and the scrollbars in step. Start, Scroll
 * and the per-axis setters all end in SetNormalizedPosition, which does the clamping and the
 * moving. Both directions of the conversion rest on the slack, the amount by which the content
 * exceeds the viewport.
 */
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
        // Content 500 high in a viewport of 200 has a slack of 300: p.y = 1 gives position 0, and
        // 0.25 gives 225.
        if (vertical && slackY > 0.f) c->anchoredPosition.y = slackY * (1.f - p.y);
    }
    // An axis that is off keeps its stored value, whatever was asked for.
    if (!horizontal) p.x = normalizedPosition.x;
    if (!vertical) p.y = normalizedPosition.y;
    normalizedPosition = p;
    if (Scrollbar* h = horizontalScrollbar.get()) h->SetValueWithoutNotify(p.x);
    if (Scrollbar* s = verticalScrollbar.get()) s->SetValueWithoutNotify(p.y);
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

void ScrollRect::Start() {
    SetNormalizedPosition(normalizedPosition);
}

}  // namespace engine
