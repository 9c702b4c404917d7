/*
 * Follows the fixture's fake bike with a BikeCamera and checks where the camera stands and looks.
 * SnapToTarget, SwitchView and the input handlers act at once, so those tests read the result
 * straight after the call. Ordinary following runs inside world.Frame, so the chase tests step the
 * world first. Expected positions take the bike to start at the origin facing +z.
 */
#include <gtest/gtest.h>

#include "FakeBike.h"
#include "sdk/bikekit/BikeCamera.h"

using namespace engine;
using sdk::BikeCamera;

namespace {

class Camera : public PlayerBikeTest {
  protected:
    void SetUp() override {
        PlayerBikeTest::SetUp();
        camera = GameObject::Create("Camera")->AddComponent<BikeCamera>();
        camera->target = bike->transform();
    }
    static void Near(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    BikeCamera* camera = nullptr;
};

}  // namespace

TEST_F(Camera, SnapsBehindItsTargetWhateverTheHeading) {
    EXPECT_EQ(BikeCamera::instance.get(), camera);
    // A heading of 90 degrees about y turns forward from +z to +x, so 5 m behind x = 10 is x = 5,
    // with the height of 2 added on y.
    bike->transform()->SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    camera->distance = 5.f;
    camera->height = 2.f;
    camera->SnapToTarget();
    Near(camera->transform()->position(), {5, 2, 0});
    // Looking towards the bike.
    Vector3 f = camera->transform()->forward();
    EXPECT_GT(f.x, 0.9f);
}

TEST_F(Camera, EasesTowardsTheChasePointEachFrame) {
    camera->transform()->SetPosition({0, 50, 0});
    const Vector3 chase{0, camera->height, -camera->distance};
    float before = Vector3::Distance(camera->transform()->position(), chase);
    world.Frame(1.f / 60.f);
    float after = Vector3::Distance(camera->transform()->position(), chase);
    EXPECT_LT(after, before);
    // One frame may close only part of the gap; reaching the chase point at once would be a snap.
    EXPECT_GT(after, 0.f);
}

TEST_F(Camera, LooksPastTheBikeAndKeepsUpWithIt) {
    camera->distance = 6.f;
    camera->height = 3.f;
    camera->lookAhead = 10.f;
    camera->SnapToTarget();
    // Aimed at a point 10 m past the bike, so the bike sits below the middle of the view.
    Vector3 f = camera->transform()->forward();
    Vector3 toBike = (bike->transform()->position() - camera->transform()->position()).normalized();
    // From {0, 3, -6} the line to the bike has y = -3/6.7, about -0.45, and the line to {0, 0, 10}
    // about -0.18.
    EXPECT_GT(f.y, toBike.y + 0.1f) << "the bike is below the view's centre";
    EXPECT_LT(f.y, 0.f) << "still looking down at the road";
    // Riding on at 30 m/s, the camera stays at its distance rather than falling behind.
    for (int i = 0; i < 120; ++i) {
        bike->transform()->SetPosition(bike->transform()->position() + Vector3(0, 0, 0.5f));
        world.Frame(1.f / 60.f);
    }
    float behind = bike->transform()->position().z - camera->transform()->position().z;
    EXPECT_NEAR(behind, 6.f, 0.2f);
}

TEST_F(Camera, SwitchViewCyclesThroughTheBikesViews) {
    GameObject* v = GameObject::Create("Helmet");
    v->transform()->SetParent(bike->transform());
    v->transform()->SetLocalPosition({0, 1.5f, 0.2f});
    bike->views.emplace_back(v->transform());
    // One view on the bike makes the index run 0, 1, 0, where 0 is the chase view.
    camera->SwitchView();
    EXPECT_EQ(camera->currentView, 1);
    Near(camera->transform()->position(), {0, 1.5f, 0.2f});
    camera->SwitchView();
    EXPECT_EQ(camera->currentView, 0);
}

TEST_F(Camera, HandlersDriveTheTargetBike) {
    camera->BikeAccelForward(0.75f);
    camera->BikeSteer(1.f);
    camera->_Jump();
    EXPECT_FLOAT_EQ(bike->accelFwd, 0.75f);
    EXPECT_FLOAT_EQ(bike->steerAmount, 1.f);
    EXPECT_EQ(bike->jumps, 1);
}
