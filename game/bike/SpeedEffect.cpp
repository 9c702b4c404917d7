/*
 * Drives blur, vignette and jet flame from one static flag. SetSpeedEffect changes the flag, and
 * Update moves the two screen effects a little each frame towards on or off. The flame object is
 * supplied from outside, by ShowJetIcon when it shows a jet.
 */
#include "game/bike/SpeedEffect.h"

#include "engine/core/Reflection.h"

using namespace engine;

void SpeedEffect::Awake() {
    instance = this;
}

void SpeedEffect::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SpeedEffect::Start() {
    showEffect = false;
}

void SpeedEffect::SetSpeedEffect(bool value) {
    showEffect = value;
    // The flame goes out at once, while blur and vignette are left for Update to fade.
    if (!value && JetEffects) JetEffects->SetActive(false);
}

void SpeedEffect::Update() {
    float dt = Time::deltaTime;
    if (showEffect) {
        if (JetEffects && !JetEffects->activeSelf()) JetEffects->SetActive(true);
        if (MotionBlur* m = motion.get()) {
            // Starting from zero keeps an old amount from flashing up. A boost that returns during
            // the fade-out finds the blur still enabled and carries on from its present amount.
            if (!m->enabled()) {
                m->SetEnabled(true);
                m->blurAmount = 0.f;
            }
            // The amount grows by 1 per second, so a limit of 0.6 takes about 0.6 s. The last step
            // may overshoot by less than one frame's time.
            if (m->blurAmount < motionLimit) m->blurAmount += dt;
        }
        if (engine::Vignette* v = Vignette.get()) {
            if (!v->enabled()) {
                v->SetEnabled(true);
                v->intensity = 0.f;
            }
            if (v->intensity < vignetteLimit) v->intensity += dt;
        }
        return;
    }
    if (engine::Vignette* v = Vignette.get(); v && v->enabled()) {
        // Fading out is three times as fast: 0.5 is gone in about 0.17 s. Disabling at zero also
        // makes the next boost start its fade afresh.
        v->intensity -= 3.f * dt;
        if (v->intensity <= 0.f) v->SetEnabled(false);
    }
    if (MotionBlur* m = motion.get(); m && m->enabled()) {
        m->blurAmount -= 3.f * dt;
        if (m->blurAmount <= 0.f) m->SetEnabled(false);
    }
    // Needed for a flag cleared without SetSpeedEffect, as Start does.
    if (JetEffects && JetEffects->activeSelf()) JetEffects->SetActive(false);
}

REGISTER_TYPE(SpeedEffect) {
    using C = SpeedEffect;
    t.Base<Behaviour>();
    t.Static("instance", &C::instance);
    t.Field("motion", &C::motion);
    t.Field("Vignette", &C::Vignette);
    t.Static("showEffect", &C::showEffect);
    t.Field("motionLimit", &C::motionLimit);
    t.Field("vignetteLimit", &C::vignetteLimit);
    t.Field("JetEffects", &C::JetEffects);
    t.Op("SetSpeedEffect", &C::SetSpeedEffect);
}
