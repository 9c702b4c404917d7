/*
 * Blends a colour between two ends and writes it to the component that Target finds. Begin sets up
 * the ends and starts the run; Apply does the blending.
 */
#include "sdk/tween/TweenColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sdk {

REGISTER_TYPE(TweenColor) {
    t.Base<Tweener>();
    FIELDS(from, to);
}

engine::Color* TweenColor::Target() const {
    if (auto* image = GetComponent<engine::Image>()) return &image->color;
    if (auto* text = GetComponent<engine::Text>()) return &text->color;
    return nullptr;
}

TweenColor* TweenColor::Begin(engine::GameObject* go, float duration, engine::Color color) {
    if (!go) return nullptr;
    TweenColor* tw = go->GetComponent<TweenColor>();
    // Reusing the component keeps a second Begin from adding a rival tween that writes the same
    // colour.
    if (!tw) tw = go->AddComponent<TweenColor>();
    if (engine::Color* c = tw->Target()) tw->from = *c;
    tw->to = color;
    tw->duration = duration;
    tw->style = TweenStyle::Once;
    tw->PlayForward();
    tw->Sample(0.f);
    return tw;
}

// `value` is not clamped here: a channel going from 0.2 to 0.6 gets 0.4 at 0.5, and 0.8 at 1.5.
void TweenColor::Apply(float value) {
    // Nothing to colour is not an error: the tween simply has no effect.
    if (engine::Color* c = Target()) {
        *c = {from.r + (to.r - from.r) * value, from.g + (to.g - from.g) * value,
              from.b + (to.b - from.b) * value, from.a + (to.a - from.a) * value};
    }
}

}  // namespace sdk
