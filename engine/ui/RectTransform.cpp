/*
 * Computes UI rectangles from anchors, pivot and offsets. WorldRect climbs to the topmost
 * RectTransform, which takes the root size, and on the way back RectIn places each rectangle
 * inside its parent's. Nothing is cached, so a changed field shows in the next query, at the cost
 * of a climb each time.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

REGISTER_TYPE(RectTransform) {
    t.Base<Component>();
    FIELDS(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
    t.Op("SetOffsetMin", &RectTransform::SetOffsetMin);
    t.Op("SetOffsetMax", &RectTransform::SetOffsetMax);
    // The derived corners read through value-returning operations.
    t.Op("offsetMin", &RectTransform::offsetMin);
    t.Op("offsetMax", &RectTransform::offsetMax);
    t.Static("rootSize", &RectTransform::rootSize);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - Mul(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Mul(sizeDelta, Vector2{1.f - pivot.x, 1.f - pivot.y});
}

// Moves the lower-left corner and leaves the other in place. With pivot 0.5, position 0 and size
// 100, setting x to -70 gives d = -20, size 120 and position -10, so the upper corner stays at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += Mul(d, Vector2{1.f - pivot.x, 1.f - pivot.y});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += Mul(d, pivot);
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform() ? transform()->parent() : nullptr;
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// With anchors 0 and 1 in a parent 200 wide, offsets 10 and -10 give x = 10 and width 190 - 10 =
// 180.
Rect RectTransform::RectIn(const Rect& parent) const {
    // Anchor corners inside the parent rectangle, then the offsets from them.
    float ax0 = parent.x + parent.width * anchorMin.x, ay0 = parent.y + parent.height * anchorMin.y;
    float ax1 = parent.x + parent.width * anchorMax.x, ay1 = parent.y + parent.height * anchorMax.y;
    Vector2 lo = offsetMin(), hi = offsetMax();
    return {ax0 + lo.x, ay0 + lo.y, (ax1 + hi.x) - (ax0 + lo.x), (ay1 + hi.y) - (ay0 + lo.y)};
}

Rect RectTransform::rect(Vector2 root) const {
    Rect r = WorldRect(root);
    return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Rect RectTransform::ParentRect(Vector2 root) const {
    if (RectTransform* p = parentRect()) return p->WorldRect(root);
    return {0, 0, root.x, root.y};
}

Rect RectTransform::WorldRect(Vector2 root) const {
    // The topmost rectangle (the canvas) spans the root area whatever its own offsets say.
    if (!parentRect()) return {0, 0, root.x, root.y};
    return RectIn(ParentRect(root));
}

}  // namespace engine
