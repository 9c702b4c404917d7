/*
 * Keeps the bike's health as the fill of a bar from 1 down to 0 and reports a crash when it is
 * empty. ConsumeHealth turns units into fill through incOffset, recolours the bar and calls
 * BikeControl's Crash. From then on disable blocks further hits until RestoreHealth, which Revive
 * calls, fills the bar again.
 */
#include "game/bike/BikeHealth.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "game/bike/BikeControl.h"

using namespace engine;

void BikeHealth::Awake() {
    RegisterSingleton();
}

void BikeHealth::Start() {
    if (HealthBar && !barColors.empty()) HealthBar->color = barColors[0];
    if (totalHealth > 0.f) incOffset = 1.f / totalHealth;
}

// Without a bar the health reads as full.
float BikeHealth::fill() const {
    return HealthBar ? HealthBar->fillAmount : 1.f;
}

void BikeHealth::ConsumeHealth(float amount) {
    float now = Time::time;
    if (now > startTimeThreshold + 1.f) {
        if (disable) return;
        // The loaders write the level's health after the bar started; follow it.
        if (totalHealth > 0.f) incOffset = 1.f / totalHealth;
        if (HealthBar) {
            float f = HealthBar->fillAmount - incOffset * amount;
            // The last hit of a whole number of units must empty the bar despite rounding.
            if (f < 1e-4f) f = 0.f;
            HealthBar->fillAmount = f;
            // With totalHealth 4 each unit takes 0.25: the fill goes 0.75, then 0.5 (second
            // colour), 0.25 (third colour) and 0, which crashes the bike.
            if (f > 0.3f && f < 0.6f) {
                if (barColors.size() > 1) TweenColour(barColors[1], 0.5f);
            } else if (f < 0.3f) {
                if (barColors.size() > 2) TweenColour(barColors[2], 0.5f);
            }
            if (f <= 0.f) {
                // Set before Crash, so a further hit cannot report the same crash twice.
                disable = true;
                if (BikeControl::instance) BikeControl::instance->Crash();
            }
        }
    }
    // Ignored hits restart the second too: after a counted hit at 10.0, one at 10.5 is ignored and
    // so is one at 11.2.
    startTimeThreshold = now;
}

// Sets the cost of a unit but does not refill the bar. Zero health gives a cost of 0, avoiding a
// division by zero.
void BikeHealth::SetHealth(float health) {
    totalHealth = health;
    incOffset = health != 0.f ? 1.f / health : 0.f;
}

void BikeHealth::RestoreHealth() {
    disable = false;
    // A fade still running would paint over the full-health colour set below.
    if (tween_) StopCoroutine(tween_);
    tween_ = 0;
    if (HealthBar) {
        HealthBar->fillAmount = 1.f;
        if (!barColors.empty()) HealthBar->color = barColors[0];
    }
    // The hurdle that emptied the bar may still be touching: a second of grace.
    startTimeThreshold = Time::time;
}

void BikeHealth::Update() {
    // Development shortcut, kept to the editor: in the desktop game Space is the jump key.
    if (Application::isEditor() && Input::GetKeyDown(KeyCode::Space)) ConsumeHealth(1.f);
}

void BikeHealth::TweenColour(Color to, float seconds) {
    if (!HealthBar) return;
    if (tween_) StopCoroutine(tween_);
    // The values go in as parameters because a coroutine keeps its own copies of those, while
    // captures would die with the temporary lambda. The bar is tested again after each wait, as it
    // may be destroyed meanwhile.
    tween_ = StartCoroutine([](Handle<Image> bar, Color to, float seconds) -> Routine {
        Color from = bar->color;
        float t = 0.f;
        while (bar && t < seconds) {
            co_await NextFrame();
            t += Time::deltaTime;
            if (bar) bar->color = Color::Lerp(from, to, t / seconds);
        }
    }(HealthBar, to, seconds));
}

REGISTER_TYPE(BikeHealth) {
    t.Base<Behaviour>();
    t.Static("m_Instance", &BikeHealth::m_Instance);
    t.Field("HealthBar", &BikeHealth::HealthBar);
    t.Field("totalHealth", &BikeHealth::totalHealth);
    t.Field("incOffset", &BikeHealth::incOffset);
    t.Field("barColors", &BikeHealth::barColors);
    t.Field("disable", &BikeHealth::disable);
    t.Field("startTimeThreshold", &BikeHealth::startTimeThreshold);
    t.Op("ConsumeHealth", &BikeHealth::ConsumeHealth);
    t.Op("SetHealth", &BikeHealth::SetHealth);
    t.Op("RestoreHealth", &BikeHealth::RestoreHealth);
    t.Op("fill", &BikeHealth::fill);
}
