// The bike's lamps: the flare fading with the camera's distance and angle off the lamp's axis
// and with the light's intensity, rear lamps turned to face backwards, and head lamps lit while
// the sun stands low.
#include <gtest/gtest.h>

#include <cmath>

#include "BikeFixture.h"
#include "engine/render/Atmosphere.h"
#include "game/bike/CarLight.h"
#include "game/bike/Headlamps.h"

using namespace engine;

namespace {

// The tests hand no camera to the lamp, so it has to find this one by itself as the main camera.
Camera* MainCameraAt(Vector3 p) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(p);
    return go->AddComponent<Camera>();
}

// The Light goes on first, so that it is already there when CarLight is added.
CarLight* Lamp(Vector3 at, CarLight::LightType type = CarLight::LightType::HeadLight) {
    GameObject* go = GameObject::Create("Lamp");
    go->transform()->SetPosition(at);
    go->AddComponent<Light>();
    auto* lamp = go->AddComponent<CarLight>();
    lamp->lightType = type;
    return lamp;
}

// Gives a point level with the origin, turned away from the +z axis, along which an unrotated lamp
// shines: 2 m at 90 degrees is (2, 0, 0).
Vector3 OffAxis(float distance, float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    return {distance * std::sin(r), 0.f, distance * std::cos(r)};
}

}  // namespace

TEST_F(BikeTest, TheLampFlareFallsOffWithDistanceAngleAndIntensity) {
    // At 4 m and 50 degrees the formula gives 1 * 1.5 * (150 / 300) / 3 = 0.25. At 140 degrees the
    // angle term is 300 - 420, below zero, and the result is held at 0. The External lamp is
    // reckoned at 1 degree wherever the camera stands: 1.5 * 0.99 / 3 = 0.495.
    struct Case {
        float distance, degrees, intensity;
        CarLight::LightType type;
        float flare;  // expected lens flare brightness
    } cases[] = {
        // (4 / d) * 1.5 * ((300 - 3a) / 300) / 3 * intensity
        {2.f, 10.f, 1.f, CarLight::LightType::HeadLight, 0.9f},
        {4.f, 10.f, 1.f, CarLight::LightType::HeadLight, 0.45f},
        {8.f, 10.f, 1.f, CarLight::LightType::HeadLight, 0.225f},
        {4.f, 50.f, 1.f, CarLight::LightType::HeadLight, 0.25f},
        {4.f, 90.f, 1.f, CarLight::LightType::HeadLight, 0.05f},
        {4.f, 140.f, 1.f, CarLight::LightType::HeadLight, 0.f},  // from behind: dark, not negative
        {4.f, 10.f, 4.f, CarLight::LightType::HeadLight, 1.8f},
        {4.f, 10.f, 0.f, CarLight::LightType::HeadLight, 0.f},     // dark lamp, no flare
        {4.f, 150.f, 1.f, CarLight::LightType::External, 0.495f},  // seen at 1 degree wherever
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " m, " << c.degrees << " deg");
        Camera* cam = MainCameraAt(OffAxis(c.distance, c.degrees));
        CarLight* lamp = Lamp({0, 0, 0}, c.type);
        Step();
        ASSERT_TRUE(lamp->lensFlare) << "a flare is added when the lamp has none";
        EXPECT_EQ(lamp->_light->intensity, 0.f) << "dark once enabled";
        // Has to come after the first step, because the lamp sets its light to 0 when it starts
        // and would overwrite an earlier value.
        lamp->_light->intensity = c.intensity;
        lamp->_light->color = {1.f, 0.f, 0.f, 1.f};
        Step(4);
        EXPECT_NEAR(lamp->lensFlare->brightness, c.flare, 1e-4f);
        EXPECT_EQ(lamp->lensFlare->color, lamp->_light->color);
        // Both objects go before the next row, and the step lets the destruction take effect;
        // otherwise the next lamp could measure against this row's camera.
        Destroy(cam->gameObject());
        Destroy(lamp->gameObject());
        Step();
    }
}

TEST_F(BikeTest, RearLampsFaceBackwardsAndFrontLampsForwards) {
    struct Case {
        float z, yaw, facing;  // placed along the parent, modelled yaw, resulting forward z
    } cases[] = {{-0.8f, 0.f, -1.f}, {-0.8f, 180.f, -1.f}, {0.8f, 180.f, 1.f}, {0.8f, 0.f, 1.f}};
    MainCameraAt({0, 2, -5});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "z " << c.z << " yaw " << c.yaw);
        GameObject* bike = GameObject::Create("Bike");
        GameObject* go = GameObject::Create("Lamp");
        go->transform()->SetParent(bike->transform(), false);
        go->transform()->SetLocalPosition({0.f, 1.f, c.z});
        go->transform()->SetLocalRotation(Quaternion::Euler(0.f, c.yaw, 0.f));
        go->AddComponent<Light>();
        go->AddComponent<CarLight>();
        Step();
        EXPECT_NEAR(go->transform()->forward().z, c.facing, 1e-4f);
        Destroy(bike);
        Step();
    }
}

TEST_F(BikeTest, TheProjectorFollowsTheLampsRangeAndLight) {
    // Between ranges 50 and 200 the far plane is a fifth of the range and the field of view falls
    // from 40 to 30: range 125 gives 25 and 40 - 75 / 15 = 35. The tint is the light's colour
    // times intensity / 5, so 2.5 gives 0.5 and 10 gives 2, with no cap at 1.
    struct Case {
        bool lightOn;
        float range, intensity;
        float farClip, fov, tint;  // tint: the projector colour's red
    } cases[] = {
        {true, 50.f, 5.f, 10.f, 40.f, 1.f},
        {true, 125.f, 2.5f, 25.f, 35.f, 0.5f},
        {true, 200.f, 10.f, 40.f, 30.f, 2.f},
        {true, 20.f, 0.f, 10.f, 40.f, 0.f},  // below the range scale: held at its end
        {false, 125.f, 5.f, 0.f, 0.f, 0.f},
    };
    MainCameraAt({0, 2, -5});
    CarLight* lamp = Lamp({0, 0, 0});
    auto* projector = lamp->gameObject()->AddComponent<Projector>();
    lamp->projector = projector;
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "range " << c.range << (c.lightOn ? "" : " off"));
        lamp->_light->SetEnabled(c.lightOn);
        lamp->_light->range = c.range;
        lamp->_light->intensity = c.intensity;
        lamp->_light->color = {1.f, 0.5f, 0.f, 1.f};
        // Called directly, without a step, so the projector is compared with exactly the values
        // set above.
        lamp->Projectors();
        EXPECT_EQ(projector->enabled(), c.lightOn);
        // With the light off only the disabled projector matters; the zeros in that row are not
        // compared.
        if (!c.lightOn) continue;
        EXPECT_NEAR(projector->farClipPlane, c.farClip, 1e-4f);
        EXPECT_NEAR(projector->fieldOfView, c.fov, 1e-4f);
        EXPECT_NEAR(projector->materialColor.r, c.tint, 1e-5f);
        // The light's green is half its red, so the projector must show the same ratio; a tint
        // built from intensity alone would fail here.
        EXPECT_NEAR(projector->materialColor.g, c.tint * 0.5f, 1e-5f);
    }
}

// A vehicle with a head lamp and a brake lamp under its Headlamps, in a scene whose sun stands
// `sunHeight` degrees up (or none) and whose Atmosphere lights lamps below `lampsBelow` degrees:
// the head lamp comes up to its brightness at dusk and by night and stays dark by day; the brake
// lamp is left to what drives it; a vehicle whose lamps are put out (a wreck) goes dark.
TEST_F(BikeTest, HeadLampsShineWhileTheSunIsLowAndNotByDay) {
    const struct {
        bool sun;
        float sunHeight, lampsBelow;
        bool lit;
    } cases[] = {{true, 50, 10, false}, {true, 5, 10, true},   {true, -30, 10, true},
                 {true, 30, 40, true},  {true, 5, -10, false}, {false, 0, 10, false},
                 {false, 0, 75, true}};  // no sun: the high one a scene without a light has
    MainCameraAt({0, 2, -5});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sun " << c.sunHeight << ", below " << c.lampsBelow);
        GameObject* sun = GameObject::Create("Sun");
        if (c.sun) sun->AddComponent<Light>();  // directional
        sun->transform()->SetRotation(Quaternion::Euler(c.sunHeight, -30, 0));
        GameObject* air = GameObject::Create("Atmosphere");
        air->AddComponent<Atmosphere>()->lampsBelowSunHeight = c.lampsBelow;
        GameObject* car = GameObject::Create("Car");
        CarLight *head = Lamp({0, 0.8f, 2}),
                 *brake = Lamp({0, 0.8f, -2}, CarLight::LightType::BrakeLight);
        head->transform()->SetParent(car->transform(), true);
        brake->transform()->SetParent(car->transform(), true);
        for (CarLight* l : {head, brake}) l->GetComponent<Light>()->type = Light::Type::Spot;
        auto* lamps = car->AddComponent<Headlamps>();
        Step(60);
        EXPECT_EQ(lamps->lampCount(), 1) << "the head lamp only";
        EXPECT_EQ(lamps->lit, c.lit);
        EXPECT_NEAR(head->_light->intensity, c.lit ? lamps->brightness : 0.f, 1e-3f);
        EXPECT_EQ(brake->_light->intensity, 0.f) << "not the head lamps' to drive";
        lamps->lit = false;
        Step(60);
        EXPECT_NEAR(head->_light->intensity, 0.f, 1e-3f) << "put out";
        for (GameObject* go : {sun, air, car}) Destroy(go);
        Step();
    }
}
