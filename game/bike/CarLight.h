// A vehicle lamp (head, brake, reverse, indicator, park, high beam or an external light) with a
// lens flare whose brightness follows the camera's distance and viewing angle and the light's
// intensity. The lamp is dark once enabled; whatever drives the light (the bike's brake lights)
// sets its intensity, and the flare follows it a few dozen times a second.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Projector.h"

class CarLight : public engine::Behaviour {
    REFLECT_TYPE(CarLight)
  public:
    enum class LightType {
        HeadLight = 0,
        BrakeLight = 1,
        ReverseLight = 2,
        Indicator = 3,
        ParkLight = 4,
        HighBeamHeadLight = 5,
        External = 6
    };

    engine::Handle<engine::Light> _light;
    engine::Handle<engine::Projector> projector;
    engine::Handle<engine::LensFlare> lensFlare;
    engine::Handle<engine::Camera> mainCamera;
    float flareBrightness = 1.5f;
    float finalFlareBrightness = 0.f;
    LightType lightType = LightType::HeadLight;
    float inertia = 1.f;
    std::string flare;  // the flare image a new lens flare gets
    float refreshRate = 30.f;
    float refreshTimer = 0.f;

    // The flare's brightness for a camera `distance` metres away seen `angle` degrees off the
    // lamp's axis, before the light's intensity; `previous` when the angle is exactly 0.
    float FlareBrightnessFor(float distance, float angle, float previous) const;

    // Eases the light's intensity towards `input`; the second form also sets range and cone.
    void Lighting(float input);
    void Lighting(float input, float range, float spotAngle);
    // Follows the light with the projector: off with it, otherwise tinted by the light and
    // with reach and cone by its range.
    void Projectors();
    // The rotation and flare checks again.
    void Reset();

    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    void RotationCheck();
    void FlareCheck();
    void UpdateFlare();
};
REFLECT_ENUM(CarLight::LightType, HeadLight, BrakeLight, ReverseLight, Indicator, ParkLight,
             HighBeamHeadLight, External)
