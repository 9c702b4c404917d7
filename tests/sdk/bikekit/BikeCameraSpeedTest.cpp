// The chase view shows speed: a wider view, a little lag while the bike gathers speed, a lean
// with the bike.
#include <gtest/gtest.h>

#include <cmath>

#include "FakeBike.h"
#include "engine/render/Camera.h"
#include "sdk/bikekit/BikeCamera.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

class SpeedCamera : public PlayerBikeTest {
  protected:
    void SetUp() override {
        PlayerBikeTest::SetUp();
        camera = engine::GameObject::Create("Camera")->AddComponent<sdk::BikeCamera>();
        camera->target = bike->transform();
    }
    sdk::BikeCamera* camera = nullptr;
};

}  // namespace

// Speed shows in the chase view: wider at speed, a little further back while the bike gathers
// speed, leaning the way the bike leans; standing still, the scene's own view.
TEST_F(SpeedCamera, WidensLagsAndLeansWithTheBike) {
    auto* lens = camera->gameObject()->AddComponent<engine::Camera>();
    lens->fieldOfView = 60.f;
    camera->SnapToTarget();
    auto ride = [&](int frames, float speed, float accel) {
        for (int i = 0; i < frames; ++i) {
            speed += accel / 60.f;
            bike->transform()->SetPosition(bike->transform()->position() +
                                           Vector3(0, 0, speed / 60.f));
            world.Frame(1.f / 60.f);
        }
        return speed;
    };
    ride(60, 0, 0);
    EXPECT_NEAR(lens->fieldOfView, 60.f, 0.01f) << "standing still";

    float speed = ride(150, 0, 8.f);  // gathering speed at 8 m/s²
    float behindAccelerating = bike->transform()->position().z - camera->transform()->position().z;
    ride(240, speed, 0);  // then holding it
    float behindSteady = bike->transform()->position().z - camera->transform()->position().z;
    EXPECT_GT(behindAccelerating, behindSteady + 0.5f) << "drops back while accelerating";
    EXPECT_LE(behindAccelerating, behindSteady + camera->maxLag + 0.05f);
    float share = speed / camera->fullSpeed;
    EXPECT_NEAR(lens->fieldOfView, 60.f + camera->speedFov * share * (2 - share), 0.3f);
    EXPECT_LT(lens->fieldOfView, 60.f + camera->speedFov + 0.01f);

    bike->transform()->SetRotation(Quaternion::Euler(0, 0, -25));
    ride(120, speed, 0);
    Vector3 bikeUp = bike->transform()->up(), camUp = camera->transform()->up();
    ASSERT_GT(std::abs(bikeUp.x), 0.3f);
    EXPECT_GT(camUp.x * bikeUp.x, 0.f) << "leans the bike's way";
    EXPECT_LT(std::abs(camUp.x), std::abs(bikeUp.x)) << "but less than the bike";
}
