/*
 * Moves an object's local scale along the factor Tweener runs, with Begin reusing a tween already
 * on the object.
 */
#include "sdk/tween/TweenScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace sdk {

REGISTER_TYPE(TweenScale) {
    t.Base<Tweener>();
    FIELDS(from, to);
}

TweenScale* TweenScale::Begin(engine::GameObject* go, float duration, engine::Vector3 scale) {
    if (!go) return nullptr;
    TweenScale* tw = go->GetComponent<TweenScale>();
    if (!tw) tw = go->AddComponent<TweenScale>();
    tw->from = go->transform()->localScale();
    tw->to = scale;
    tw->duration = duration;
    tw->style = TweenStyle::Once;
    tw->PlayForward();
    // A reused tween may stand at another factor; this restarts it at 0, after `from` is set, so
    // the scale does not jump.
    tw->Sample(0.f);
    return tw;
}

void TweenScale::Apply(float value) {
    transform()->SetLocalScale(engine::Vector3::LerpUnclamped(from, to, value));
}

}  // namespace sdk
