// A transform keeps its world pose: every way a placement can change, on the object or anywhere
// above it, shows in the next query, and only those move its version on.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using namespace engine;

TEST(TransformPose, EveryChangeAboveShowsInTheNextQuery) {
    World world;
    world.CreateScene("Test", 0);
    Transform* root = GameObject::Create("Root")->transform();
    Transform* mid = GameObject::Create("Mid")->transform();
    Transform* leaf = GameObject::Create("Leaf")->transform();
    Transform* elsewhere = GameObject::Create("Elsewhere")->transform();
    elsewhere->SetLocalPosition({0.f, 10.f, 0.f});
    mid->SetParent(root, false);
    leaf->SetParent(mid, false);
    mid->SetLocalPosition({0.f, 0.f, 1.f});
    leaf->SetLocalPosition({0.f, 0.f, 1.f});
    ASSERT_EQ(leaf->position(), (Vector3{0.f, 0.f, 2.f}));

    // In turn, each on top of the ones before.
    struct Case {
        const char* what;
        std::function<void()> change;
        Vector3 leafAt;
        bool leafMoves;
    } cases[] = {
        {"the root moves",
         [&] {
             root->SetLocalPosition({5.f, 0.f, 0.f});
         },
         {5, 0, 2},
         true},
        {"the middle turns",
         [&] { mid->SetLocalRotation(Quaternion::Euler(0.f, 90.f, 0.f)); },
         {6, 0, 1},
         true},
        {"the root grows",
         [&] {
             root->SetLocalScale({2.f, 2.f, 2.f});
         },
         {7, 0, 2},
         true},
        {"a script writes the middle's field",
         [&] {
             const FieldInfo* f = TypeOf<Transform>().FindField("localPosition");
             ASSERT_NE(f, nullptr);
             EXPECT_EQ(WriteField(static_cast<Object*>(mid), *f, Json::array({0, 0, 3}), nullptr),
                       "");
         },
         {7, 0, 6},
         true},
        {"the middle goes to another parent",
         [&] { mid->SetParent(elsewhere, false); },
         {1, 10, 3},
         true},
        {"the old root moves, no longer above",
         [&] {
             root->SetLocalPosition({100.f, 0.f, 0.f});
         },
         {1, 10, 3},
         false},
        {"a sibling of the middle moves",
         [&] {
             Transform* sibling = GameObject::Create("Sibling")->transform();
             sibling->SetParent(elsewhere, false);
             sibling->SetLocalPosition({3.f, 0.f, 0.f});
         },
         {1, 10, 3},
         false},
    };
    for (const Case& c : cases) {
        const uint64_t before = leaf->version();
        c.change();
        const Vector3 at = leaf->position();
        EXPECT_NEAR(at.x, c.leafAt.x, 1e-5f) << c.what;
        EXPECT_NEAR(at.y, c.leafAt.y, 1e-5f) << c.what;
        EXPECT_NEAR(at.z, c.leafAt.z, 1e-5f) << c.what;
        EXPECT_EQ(leaf->version() != before, c.leafMoves) << c.what;
        // The stored pose is, to the bit, the one worked out through the parents now.
        EXPECT_EQ(at, leaf->parent()->TransformPoint(leaf->localPosition())) << c.what;
    }
}
