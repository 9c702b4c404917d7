/*
 * Checks the camera's view of the world: which boxes its frustum planes let through, how viewport
 * points map to world points and back, and which camera counts as the main one. The fixture gives
 * each of its tests a new world with one camera at the origin looking along +z. Planes are a copy
 * of the view at the time of the call, so they are calculated again after the camera moves. The
 * last test needs no camera and checks a renderer's world bounds and the validation of a mesh.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {
class FrustumTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Create is given no world or scene, so the scene is made before the first object.
        world.CreateScene("S");
        cam = GameObject::Create("Cam")->AddComponent<Camera>();
        // With 90 degrees and a square view, half the width equals the distance: at z = 10 the
        // edges are at -10 and 10. The cases below count on this.
        cam->fieldOfView = 90.f;
        cam->aspect = 1.f;
        cam->nearClipPlane = 1.f;
        cam->farClipPlane = 100.f;
    }
    World world;
    Camera* cam = nullptr;
};

struct BoxCase {
    const char* what;
    Vector3 center;
    // Half the length of a side. Bounds takes the full size, so the tests pass twice this value.
    float extent;
    bool visible;
};
}  // namespace

TEST_F(FrustumTest, PerspectiveBoxesInsideOutsideAndStraddling) {
    // Looking along +z with a 90 degree view: at distance d the view is 2d across.
    const BoxCase cases[] = {
        {"ahead", {0, 0, 10}, 1, true},
        {"behind", {0, 0, -10}, 1, false},
        {"before the near plane", {0, 0, 0.2f}, 0.5f, false},
        {"across the near plane", {0, 0, 1}, 0.5f, true},
        {"beyond the far plane", {0, 0, 200}, 1, false},
        {"across the far plane", {0, 0, 100}, 1, true},
        {"off to the left", {-30, 0, 10}, 1, false},
        {"across the left edge", {-10.5f, 0, 10}, 1, true},
        {"off to the right", {30, 0, 10}, 1, false},
        {"above", {0, 30, 10}, 1, false},
        {"across the bottom edge", {0, -10.5f, 10}, 1, true},
        {"below", {0, -30, 10}, 1, false},
    };
    auto planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    for (const Plane& p : planes)
        EXPECT_GT(p.GetDistanceToPoint({0, 0, 10}), 0.f) << "normals face inwards";
    // A box counts as visible as soon as part of it is inside. The one at x = -10.5 with extent 1
    // reaches -9.5, past the edge at -10; the one at z = 0.2 with extent 0.5 ends at 0.7, short of
    // the near plane at 1.
    for (const auto& c : cases)
        EXPECT_EQ(TestPlanesAABB(planes, Bounds(c.center, Vector3::one() * (2 * c.extent))),
                  c.visible)
            << c.what;

    // Turned to look along +x, then moved: the planes follow the camera.
    cam->transform()->SetEulerAngles({0, 90, 0});
    cam->transform()->SetPosition({0, 0, 50});
    // The old array still describes the view along +z, so it has to be replaced.
    planes = CalculateFrustumPlanes(*cam);
    EXPECT_TRUE(TestPlanesAABB(planes, Bounds({10, 0, 50}, {2, 2, 2})));
    // Ten units to the side of a camera at z = 50 that now looks along +x, where the first view
    // would have seen it straight ahead.
    EXPECT_FALSE(TestPlanesAABB(planes, Bounds({0, 0, 60}, {2, 2, 2})));
    EXPECT_FALSE(TestPlanesAABB(planes, Bounds({-10, 0, 50}, {2, 2, 2})));
}

TEST_F(FrustumTest, OrthographicBoxes) {
    cam->orthographic = true;
    // This is half the height, so the view is 10 high, and the aspect of 2 makes it 20 wide at any
    // distance. A box at x = 9 with extent 0.5 ends at 9.5, inside the edge at 10.
    cam->orthographicSize = 5.f;
    cam->aspect = 2.f;  // 20 wide, 10 high
    const BoxCase cases[] = {
        {"inside near the right edge", {9, 0, 10}, 0.5f, true},
        {"past the right edge", {11, 0, 10}, 0.5f, false},
        {"across the top edge", {0, 5, 10}, 0.5f, true},
        {"over the top", {0, 6, 10}, 0.5f, false},
        {"far away but in view", {0, 0, 90}, 0.5f, true},
        {"behind", {0, 0, -5}, 0.5f, false},
    };
    auto planes = CalculateFrustumPlanes(*cam);
    for (const auto& c : cases)
        EXPECT_EQ(TestPlanesAABB(planes, Bounds(c.center, Vector3::one() * (2 * c.extent))),
                  c.visible)
            << c.what;
}

TEST_F(FrustumTest, ViewportPointsRoundTrip) {
    cam->transform()->SetPosition({1, 2, 3});
    cam->transform()->SetEulerAngles({10, 30, 0});
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        // This local point hides the fixture's World of the same name. The third viewport
        // component is the distance from the camera in world units, not a 0 to 1 depth.
        Vector3 world = cam->ViewportToWorldPoint({0.25f, 0.75f, 20.f});
        Vector3 back = cam->WorldToViewportPoint(world);
        EXPECT_NEAR(back.x, 0.25f, 1e-4);
        EXPECT_NEAR(back.y, 0.75f, 1e-4);
        EXPECT_NEAR(back.z, 20.f, 1e-3);
    }
    cam->orthographic = false;
    cam->transform()->SetPosition({0, 0, 0});
    cam->transform()->SetEulerAngles({0, 0, 0});
    // The view's right edge at distance 10 is x = 10 for a 90 degree view.
    EXPECT_NEAR(cam->WorldToViewportPoint({10, 0, 10}).x, 1.f, 1e-5);
}

TEST_F(FrustumTest, MainCameraIsTheFirstEnabledTaggedOne) {
    EXPECT_EQ(Camera::main(), nullptr) << "untagged";
    cam->gameObject()->tag = "MainCamera";
    auto* second = GameObject::Create("Second")->AddComponent<Camera>();
    second->gameObject()->tag = "MainCamera";
    // The lower depth puts this camera first in allCameras, yet main() still gives `cam`: depth
    // does not decide the main camera.
    second->depth = -1.f;
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    cam->SetEnabled(true);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{second, cam})) << "by depth";
    // An inactive object takes its camera out of the choice just as disabling the component does.
    second->gameObject()->SetActive(false);
    cam->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Renderer, WorldBoundsFollowThePlacement) {
    World world;
    world.CreateScene("S");
    auto* r = GameObject::Create("Crate")->AddComponent<MeshRenderer>();
    r->transform()->SetLocalScale({2, 1, 1});
    r->transform()->SetEulerAngles({0, 90, 0});
    r->transform()->SetPosition({5, 0, 0});
    // With no mesh given, the renderer measures as a unit cube. Scaled to 2 along x and turned 90
    // degrees about y, its long side lies along z, hence extents of 0.5 in x and 1 in z.
    Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 5.f, 1e-5);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5);
    EXPECT_NEAR(b.extents.z, 1.f, 1e-5);

    Mesh& m = r->EditableMesh();
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.triangles = {0, 1, 2};
    // Normals are worked out from the two lists, so both must be filled first.
    m.RecalculateNormals();
    EXPECT_NEAR(m.normals[0].z, -1.f, 1e-5) << "clockwise from the front faces the viewer at -z";
    std::string error;
    EXPECT_TRUE(m.Validate(error)) << error;
    // Three vertices allow the indices 0 to 2, so 3 points past the end.
    m.triangles = {0, 1, 3};
    EXPECT_FALSE(m.Validate(error));
}
