/*
 * Drives one lamp's lens flare from its light. Start and Reset settle the lamp's facing and make
 * sure a flare exists. Lighting moves the light's intensity, and Update periodically has
 * UpdateFlare turn camera distance, viewing angle and that intensity into the flare's brightness
 * and colour. Projectors is not part of that loop, so its caller has to repeat it for the
 * projector to keep up with the light.
 */
#include "game/bike/CarLight.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

void CarLight::Start() {
    if (!_light) _light = GetComponent<Light>();
    if (_light) _light->SetEnabled(true);
    if (!lensFlare) lensFlare = GetComponent<LensFlare>();
    if (lensFlare && _light && !_light->flare.empty()) _light->flare.clear();
    RotationCheck();
    FlareCheck();
}

void CarLight::OnEnable() {
    if (!_light) _light = GetComponent<Light>();
    if (_light) _light->intensity = 0.f;
}

void CarLight::Reset() {
    RotationCheck();
    FlareCheck();
}

// Front lamps face forward and rear lamps backward, however they were modelled.
void CarLight::RotationCheck() {
    Transform* t = transform();
    Transform* parent = t->parent();
    if (!parent) return;
    // The lamp's place in its parent's space decides front (z above 0) or rear. The quaternion's y
    // is 0 for an unturned lamp and 1 after a half turn, so a rear lamp at 0 is turned to 1 and a
    // repeated check leaves it alone.
    const float z = parent->InverseTransformPoint(t->position()).z;
    const float y = Mathf::Abs(t->localRotation().y);
    if (z > 0.f && y > 0.5f)
        t->SetLocalRotation(Quaternion::identity());
    else if (z <= 0.f && y < 0.5f)
        t->SetLocalRotation(t->localRotation() * Quaternion::AngleAxis(180.f, Vector3::up()));
}

void CarLight::FlareCheck() {
    if (!lensFlare) {
        lensFlare = gameObject()->AddComponent<LensFlare>();
        lensFlare->brightness = 0.f;
        lensFlare->color = Color::white();
        lensFlare->fadeSpeed = 20.f;
    }
    if (lensFlare->flare.empty()) lensFlare->flare = flare;
    if (_light) _light->flare.clear();
}

float CarLight::FlareBrightnessFor(float distance, float angle, float previous) const {
    if (angle == 0.f) return previous;
    // Right beside the lamp the flare would grow without bound, and seen from behind (past
    // 100 degrees) it would turn negative: it is held at 10 cm and at 0.
    const float d = Mathf::Max(distance, 0.1f);
    // At 4 m, 50 degrees and flareBrightness 1.5 this gives 1 * 1.5 * 0.5 / 3 = 0.25.
    const float b = (4.f / d) * flareBrightness * ((300.f - 3.f * angle) / 300.f) / 3.f;
    return Mathf::Max(b, 0.f);
}

void CarLight::Update() {
    if (!lensFlare) return;
    // With frames of 0.02 s and a rate of 30, the timer passes 0.033 on every second frame; the
    // excess is dropped.
    if (refreshTimer > 1.f / refreshRate) {
        refreshTimer = 0.f;
        UpdateFlare();
    }
    refreshTimer += Time::deltaTime;
}

void CarLight::UpdateFlare() {
    if (!mainCamera) mainCamera = Camera::main();
    Camera* cam = mainCamera.get();
    if (!cam) return;
    const Vector3 toCamera = cam->transform()->position() - transform()->position();
    // An external light flares alike from all sides. Its angle is 1 and not 0, because
    // FlareBrightnessFor answers 0 with the previous value.
    const float angle =
        lightType == LightType::External ? 1.f : Vector3::Angle(transform()->forward(), toCamera);
    // Stored without the intensity, so a value handed back as `previous` is not scaled by it
    // twice.
    finalFlareBrightness = FlareBrightnessFor(toCamera.magnitude(), angle, finalFlareBrightness);
    const float intensity = _light ? _light->intensity : 0.f;
    lensFlare->brightness = finalFlareBrightness * intensity;
    if (_light) lensFlare->color = _light->color;
}

void CarLight::Lighting(float input) {
    if (!_light) return;
    // At 0.02 s a frame and inertia 1 each call closes 0.4 of the gap: 0, 0.4, 0.64 towards 1. A
    // larger inertia is faster.
    _light->intensity = Mathf::Lerp(_light->intensity, input, Time::deltaTime * inertia * 20.f);
}

void CarLight::Lighting(float input, float range, float spotAngle) {
    Lighting(input);
    if (!_light) return;
    _light->range = range;
    _light->spotAngle = spotAngle;
}

void CarLight::Projectors() {
    Projector* p = projector.get();
    if (!p || !_light) return;
    if (!_light->enabled()) {
        p->SetEnabled(false);
        return;
    }
    p->SetEnabled(true);
    p->materialColor = _light->color * (_light->intensity / 5.f);
    // Range 125 gives t = 0.5, so reach 25 and cone 35: a longer range throws farther and
    // narrower.
    const float t = (_light->range - 50.f) / 150.f;
    p->farClipPlane = Mathf::Lerp(10.f, 40.f, t);
    p->fieldOfView = Mathf::Lerp(40.f, 30.f, t);
}

REGISTER_TYPE(CarLight) {
    t.Base<Behaviour>();
    FIELDS(_light, projector, lensFlare, mainCamera, flareBrightness, finalFlareBrightness,
           lightType, inertia, flare, refreshRate, refreshTimer);
    t.Op("Lighting", static_cast<void (CarLight::*)(float)>(&CarLight::Lighting));
    t.Op("Lighting", static_cast<void (CarLight::*)(float, float, float)>(&CarLight::Lighting));
    t.Op("Reset", &CarLight::Reset);
    t.Op("Projectors", &CarLight::Projectors);
}
