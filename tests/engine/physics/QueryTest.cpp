/*
 * Checks what rays and a sphere cast find in small scenes built on the spot, and when queries
 * notice that scenery has changed. Tables give the origin, direction and limits of a cast with the
 * object and distance expected, which follow from the sizes and positions set up beforehand. The
 * hierarchy tests change a transform, step the simulation, then cast along +z from the origin to
 * find the front face's new place. Their cases run in order on one scene, so a case starts from
 * what the earlier ones left behind.
 */
#include <functional>
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Reflection.h"

using namespace engine;

TEST_F(PhysicsTest, RaycastTable) {
    LayerMask::SetLayerName(9, "Water9");
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0.f, 0.f, 10.f});
    wall->AddComponent<BoxCollider>()->size = {4.f, 4.f, 1.f};  // front face at z = 9.5
    GameObject* zone = GameObject::Create("Zone");
    // The trigger stands between the origin and the wall on the same line, so whether triggers
    // count decides which of the two a ray along +z reports: Zone at 4.5 or Wall at 9.5.
    zone->transform()->SetPosition({0.f, 0.f, 5.f});
    auto* zc = zone->AddComponent<BoxCollider>();
    zc->size = {4.f, 4.f, 1.f};  // front face at z = 4.5
    zc->isTrigger = true;
    GameObject* pond = GameObject::Create("Pond");
    pond->layer = 9;
    // Pond and Hidden stand 10 m to either side, clear of the rays down the middle, so the layer
    // cases can aim at one sphere alone. A ray from z = 0 meets Pond's surface at 10 - 1 = 9.
    pond->transform()->SetPosition({10.f, 0.f, 10.f});
    pond->AddComponent<SphereCollider>()->radius = 1.f;
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->layer = 2;  // "Ignore Raycast"
    hidden->transform()->SetPosition({-10.f, 0.f, 10.f});
    hidden->AddComponent<SphereCollider>()->radius = 1.f;

    const int all = Physics::AllLayers;
    // One cast and its expected outcome; for a miss hit is null and distance is not looked at.
    struct Case {
        const char* what;
        Vector3 origin, dir;
        float maxDistance;
        int mask;
        QueryTriggerInteraction q;
        const char* hit;  // object name, or null for a miss
        float distance;
    } cases[] = {
        {"hits the trigger first",
         {0, 0, 0},
         {0, 0, 1},
         100.f,
         all,
         QueryTriggerInteraction::Collide,
         "Zone",
         4.5f},
        {"trigger ignored when asked",
         {0, 0, 0},
         {0, 0, 1},
         100.f,
         all,
         QueryTriggerInteraction::Ignore,
         "Wall",
         9.5f},
        {"global setting: triggers hit",
         {0, 0, 0},
         {0, 0, 1},
         100.f,
         all,
         QueryTriggerInteraction::UseGlobal,
         "Zone",
         4.5f},
        {"direction need not be unit",
         {0, 0, 0},
         {0, 0, 7},
         100.f,
         all,
         QueryTriggerInteraction::Ignore,
         "Wall",
         9.5f},
        {"miss beyond max distance",
         {0, 0, 0},
         {0, 0, 1},
         9.f,
         all,
         QueryTriggerInteraction::Ignore,
         nullptr,
         0},
        {"unlimited reach",
         {0, 0, -500},
         {0, 0, 1},
         Mathf::Infinity,
         all,
         QueryTriggerInteraction::Ignore,
         "Wall",
         509.5f},
        {"layer masked out",
         {10, 0, 0},
         {0, 0, 1},
         100.f,
         ~(1 << 9),
         QueryTriggerInteraction::Ignore,
         nullptr,
         0},
        {"layer in mask",
         {10, 0, 0},
         {0, 0, 1},
         100.f,
         1 << 9,
         QueryTriggerInteraction::Ignore,
         "Pond",
         9.f},
        {"default mask skips Ignore Raycast",
         {-10, 0, 0},
         {0, 0, 1},
         100.f,
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::Ignore,
         nullptr,
         0},
        {"starting inside a collider skips it",
         {10, 0.3f, 10},
         {0, 0, 1},
         100.f,
         1 << 9,
         QueryTriggerInteraction::Ignore,
         nullptr,
         0},
        {"pointing away",
         {0, 0, 0},
         {0, 0, -1},
         100.f,
         all,
         QueryTriggerInteraction::Collide,
         nullptr,
         0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.dir, hit, c.maxDistance, c.mask, c.q);
        EXPECT_EQ(got, c.hit != nullptr) << c.what;
        // The overload that reports no hit details must agree with the one that fills them in.
        EXPECT_EQ(Physics::Raycast(c.origin, c.dir, c.maxDistance, c.mask, c.q), got) << c.what;
        // After a miss there is no collider to read. Testing c.hit as well covers a hit where none
        // was expected: that has already failed above, and there is no name to compare it with.
        if (!got || !c.hit) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.hit) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        // The expected hits are met by rays along +z, on a box's front face or at the nearest
        // point of the sphere, so the normal points straight back along -z.
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f) << c.what;
        // Distance is measured in metres along the unit direction, not in multiples of dir: the
        // case with dir (0, 0, 7) still expects 9.5, and its point is found by normalizing first.
        EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + c.dir.normalized() * hit.distance), 0.f,
                    1e-3f);
        EXPECT_EQ(hit.transform, hit.collider->transform());
    }
    // Every collider along the ray, nearest first; and the buffer form.
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.f);
    // Zone and Wall lie on this ray; Pond and Hidden are off to the sides. The count is asserted
    // because the next lines index both entries.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, zc);
    EXPECT_EQ(hits[1].collider->gameObject(), wall);
    // Room for one hit while two colliders lie on the ray, so the call has to choose which to
    // keep.
    RaycastHit buf[1];
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buf, 1, 100.f), 1);
    EXPECT_EQ(buf[0].collider, zc) << "a full buffer keeps the nearest";
    // A sphere cast stops when the sphere's surface meets the wall.
    RaycastHit sh;
    // The distance is how far the sphere's centre travels: the wall's face is at 9.5 and the
    // radius is 0.5, which leaves 9. Triggers are ignored, or Zone would stop it sooner.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, sh, 100.f, all,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(sh.collider->gameObject(), wall);
    EXPECT_NEAR(sh.distance, 9.f, 0.02f);
}

TEST_F(PhysicsTest, RaysFindMeshesAndTerrainAndSeeMovedScenery) {
    GameObject* ramp = GameObject::Create("Ramp");
    auto* mc = ramp->AddComponent<MeshCollider>();
    mc->generator = {MeshShape::Ramp, {2.f, 1.f, 4.f}};  // y = z / 4 over z in [0, 4]
    RaycastHit hit;
    // Dropped at z = 2, the ray meets the ramp at y = 2 / 4 = 0.5.
    ASSERT_TRUE(Physics::Raycast({0.f, 5.f, 2.f}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, mc);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_GE(hit.triangleIndex, 0);

    GameObject* land = GameObject::Create("Land");
    land->transform()->SetPosition({100.f, 0.f, 0.f});
    auto* tc = land->AddComponent<TerrainCollider>();
    // A slope rising 1 m per sample along x, flat along z.
    std::vector<float> h;
    // Heights are stored row by row with x running fastest, so pushing i gives rows of 0, 1, 2, 3,
    // 4 that climb along x.
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) h.push_back(static_cast<float>(i));
    // Five samples 2 m apart cover 8 m, so the terrain reaches from x = 100 to 108 and from z = 0
    // to 8.
    tc->SetHeights(5, 5, 2.f, h);
    ASSERT_TRUE(Physics::Raycast({103.f, 10.f, 3.f}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, tc);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);  // x = 3 is 1.5 cells in
    float y = 0.f;
    // World x = 105 is 5 m in, or 2.5 cells, hence a height of 2.5; the y passed in plays no part
    // in the expected value.
    ASSERT_TRUE(tc->SampleHeight({105.f, 0.f, 7.f}, y));
    EXPECT_NEAR(y, 2.5f, 1e-3f);
    // x = 120 is past the terrain's edge at 108, so there is no height to give.
    EXPECT_FALSE(tc->SampleHeight({120.f, 0.f, 3.f}, y));

    // Scenery moved by code is seen where it is after the next step.
    land->transform()->SetPosition({100.f, -3.f, 0.f});
    Step();
    ASSERT_TRUE(Physics::Raycast({103.f, 10.f, 3.f}, Vector3::down(), hit));
    // The same spot on the slope was at 1.5; lowered by 3 it is at -1.5.
    EXPECT_NEAR(hit.point.y, -1.5f, 1e-3f);
    // Switched off: gone at the next step.
    tc->SetEnabled(false);
    Step();
    EXPECT_FALSE(Physics::Raycast({103.f, 10.f, 3.f}, Vector3::down(), hit));
}

TEST_F(PhysicsTest, RaysHitAHugeGroundBoxFromAnywhere) {
    // A 2000 m ground slab, 1 m thick, top at y = 0, and a wheel-sized box for scale.
    GameObject* g = Ground(1000.f, 0.f);
    GameObject* small = GameObject::Create("Small");
    small->transform()->SetPosition({0.f, 0.5f, 30.f});
    small->AddComponent<BoxCollider>()->size = {0.2f, 1.f, 0.2f};
    Step();
    // The slab reaches 1000 m either way from the origin, so x = 999 still hits and x = 1001
    // misses. The slanted ray falls 1 m per length of its direction and starts 2 m up, so it
    // travels twice that length, about 2.05 m. Small's near face is at 30 - 0.1 = 29.9.
    struct Case {
        Vector3 origin, dir;
        float maxDistance;
        const char* hit;
        float distance;
    } cases[] = {
        {{0.f, 1.f, 0.f}, {0, -1, 0}, 2.f, "Ground", 1.f},
        {{0.f, 0.05f, 0.f}, {0, -1, 0}, 0.5f, "Ground", 0.05f},
        {{0.f, 1.f, 0.f}, {0, -1, 0}, Mathf::Infinity, "Ground", 1.f},
        {{412.3f, 3.f, -771.9f}, {0, -1, 0}, 10.f, "Ground", 3.f},
        {{999.f, 0.3f, 999.f}, {0, -1, 0}, Mathf::Infinity, "Ground", 0.3f},
        {{-500.f, 2.f, 250.f},
         {0.2f, -1, 0.1f},
         50.f,
         "Ground",
         2.f * Vector3(0.2f, -1, 0.1f).magnitude()},
        {{0.f, 2000.f, 0.f}, {0, -1, 0}, 5000.f, "Ground", 2000.f},
        {{0.f, 0.5f, 0.f}, {0, 0, 1}, Mathf::Infinity, "Small", 29.9f},
        {{0.f, 1.f, 0.f}, {0, 1, 0}, Mathf::Infinity, nullptr, 0.f},
        {{1001.f, 1.f, 0.f}, {0, -1, 0}, 10.f, nullptr, 0.f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool any = Physics::Raycast(c.origin, c.dir, hit, c.maxDistance);
        std::string where = "from " + std::to_string(c.origin.x) + "," +
                            std::to_string(c.origin.y) + "," + std::to_string(c.origin.z);
        // Asserted rather than expected, because the lines below read the collider, which needs a
        // hit.
        ASSERT_EQ(any, c.hit != nullptr) << where;
        if (!c.hit) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.hit) << where;
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f) << where;
        // Downward rays land on the slab's top, whose normal is up. The level ray strikes the side
        // of Small, so it is left out.
        if (c.dir.y < 0.f) {
            EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f) << where;
        }
    }
    (void)g;
}

// A cast made only to look (a renderer's) sees the simulation as the last step left it and leaves
// it so: a wall added since is neither seen nor synced in by it; a game's cast syncs it in first.
TEST_F(PhysicsTest, ALookingCastLeavesTheSimulationAsTheLastStepLeftIt) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0.f, 0.f, 10.f});
    wall->AddComponent<BoxCollider>()->size = {4.f, 4.f, 1.f};
    // Kept as a lambda so the same cast can be repeated before and after the game's cast, with
    // nothing else differing.
    auto look = [] { return Physics::RaycastAllAsLastStepped({0, 0, 0}, {0, 0, 1}, 100.f); };
    EXPECT_TRUE(look().empty()) << "added since the last step";
    EXPECT_TRUE(look().empty()) << "looking did not sync it in";
    // This call is part of the test as well as a check: it brings the wall into the simulation
    // without a step, and the look after it depends on that.
    ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.f).size(), 1u);
    auto seen = look();
    ASSERT_EQ(seen.size(), 1u) << "synced in by the game's cast";
    EXPECT_EQ(seen[0].collider->gameObject(), wall);
    EXPECT_NEAR(seen[0].distance, 9.5f, 1e-3f);
}

// Scenery that does not move is not placed again each step; scenery that moves by any way, on
// its own object or anywhere above it, is where the next step's queries find it.
TEST_F(PhysicsTest, StillSceneryIsFoundWhereverItsHierarchyTakesIt) {
    GameObject* mount = GameObject::Create("Mount");
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({0.f, 0.f, 20.f});
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetParent(mount->transform(), false);
    wall->transform()->SetLocalPosition({0.f, 0.f, 10.f});
    wall->AddComponent<BoxCollider>()->size = {4.f, 4.f, 1.f};
    // Changes add up from case to case, so reordering them would change the distances. The front
    // face is half a metre nearer than the wall's centre: with Mount at 5 it is 5 + 10 - 0.5 =
    // 14.5, and under Other at 20 it is 29.5, the local position being kept.
    struct Case {
        const char* what;
        std::function<void()> change;
        float distance;  // along +z from the origin to the wall's front face
    } cases[] = {
        {"placed", [] {}, 9.5f},
        {"standing still", [] {}, 9.5f},
        {"its parent moves",
         [&] {
             mount->transform()->SetPosition({0.f, 0.f, 5.f});
         },
         14.5f},
        {"it moves to another parent",
         [&] { wall->transform()->SetParent(other->transform(), false); }, 29.5f},
        {"a script writes its field",
         [&] {
             // Writes the position through reflection instead of the setter, to show that this
             // route is noticed too. The wall is still under Other, so its face is at 20 - 10 -
             // 0.5 = 9.5.
             const FieldInfo* f = TypeOf<Transform>().FindField("localPosition");
             WriteField(static_cast<Object*>(wall->transform()), *f, Json::array({0, 0, -10}),
                        nullptr);
         },
         9.5f},
    };
    for (const Case& c : cases) {
        c.change();
        // The change is made before the step, since it is the step that has to pick it up for the
        // cast.
        Step();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 100.f)) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    }
}

// A part of a body is found where its body and its own place on the body take it, whichever of
// them moved, also when the body's object is scaled; taken off the body, it stays put.
TEST_F(PhysicsTest, APartOfABodyIsFoundWhereverItsBodyAndItsPlaceTakeIt) {
    GameObject* cart = GameObject::Create("Cart");
    auto* rb = cart->AddComponent<Rigidbody>();
    // A kinematic body is not pushed about by forces, so the cart stays where the cases put it.
    rb->isKinematic = true;
    rb->useGravity = false;
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(cart->transform(), false);
    GameObject* plate = GameObject::Create("Plate");
    plate->transform()->SetParent(arm->transform(), false);
    plate->transform()->SetLocalPosition({0.f, 0.f, 10.f});
    plate->AddComponent<BoxCollider>()->size = {4.f, 4.f, 1.f};
    // Run in order on one cart, with each change kept for the cases after it. The front face is at
    // cart + arm + plate - 0.5 until the cart is scaled: 5 + 2 + 10 - 0.5 = 16.5 once the arm has
    // moved.
    struct Case {
        const char* what;
        std::function<void()> change;
        float distance;  // along +z from the origin to the plate's front face
    } cases[] = {
        {"placed", [] {}, 9.5f},
        {"the body moves",
         [&] {
             cart->transform()->SetPosition({0.f, 0.f, 5.f});
         },
         14.5f},
        {"standing still", [] {}, 14.5f},
        {"the arm between moves on the body",
         [&] {
             arm->transform()->SetLocalPosition({0.f, 0.f, 2.f});
         },
         16.5f},
        {"the plate moves on the arm",
         [&] {
             plate->transform()->SetLocalPosition({0.f, 0.f, 4.f});
         },
         10.5f},
        {"the body grows",
         [&] {
             // Scaling stretches the offsets on the body and the plate's thickness, but not the
             // cart's own position: 5 + 2 * (2 + 4) - 1 = 16.
             cart->transform()->SetLocalScale({2.f, 2.f, 2.f});
         },
         16.f},
        {"the plate leaves the body where it is",
         [&] { plate->transform()->SetParent(nullptr, true); }, 16.f},
        {"the body moves without it",
         [&] {
             // The plate was detached with its world place kept, so the cart's move must leave its
             // face at 16.
             cart->transform()->SetPosition({0.f, 0.f, 50.f});
         },
         16.f},
    };
    for (const Case& c : cases) {
        c.change();
        Step();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 100.f)) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    }
}
