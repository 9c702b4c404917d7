/*
 * Checks how a RectTransform turns anchors, pivot, position and size into a rectangle, and that a
 * Text can be filled through reflection. The layout tests set the fields or offsets directly and
 * ask for the rectangle at once, without running a frame. The Text test goes through the type
 * registry instead, writing JSON values into fields found by name and then reading the component's
 * members.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
struct Layout {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in canvas space, root 200x100
};
}  // namespace

TEST(RectTransform, PlacesRectanglesByAnchorsPivotAndOffsets) {
    World world;
    world.CreateScene("S");
    auto* canvas = GameObject::Create("Canvas")->AddComponent<RectTransform>();
    auto* child = GameObject::Create("Panel");
    child->transform()->SetParent(canvas->transform());
    auto* rt = child->AddComponent<RectTransform>();

    // Stretched case: the anchors span 200x100, the size adds -20 to each side for 180x80, and
    // centring leaves a corner at 10,10. Corner case: the anchor point 200,100 moved by -5,-5 puts
    // the pivot at 195,95; with the pivot at the top right, the lower-left corner is 195 - 50 =
    // 145 and 95 - 10 = 85.
    const Layout cases[] = {
        // centred fixed size
        {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {40, 20}, {80, 40, 40, 20}},
        // lower-left anchored, pivot at its own lower-left, moved by 10,5
        {{0, 0}, {0, 0}, {0, 0}, {10, 5}, {30, 30}, {10, 5, 30, 30}},
        // stretched with a 10-unit margin all round
        {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {10, 10, 180, 80}},
        // top-right corner, pivot top-right
        {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 10}, {145, 85, 50, 10}},
    };
    for (const auto& c : cases) {
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        EXPECT_EQ(rt->WorldRect({200, 100}), c.expected) << c.expected.x << "," << c.expected.y;
    }
}

TEST(RectTransform, OffsetsMoveSizeAndPositionTogether) {
    World world;
    world.CreateScene("S");
    auto* rt = GameObject::Create("E")->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // The pivot is off centre across, so an offset setter that ignored it would put the edges in
    // the wrong place. Both offsets are read back after both calls, because setting the second
    // must not shift the first.
    rt->pivot = {0.25f, 0.5f};
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{-30, -40}));
    // Stretching a 100x100 parent: 100 - 10 - 30 wide, 100 - 20 - 40 high.
    Rect r = rt->RectIn({0, 0, 100, 100});
    EXPECT_EQ(r, (Rect{10, 20, 60, 40}));
}

TEST(Text, RegistersItsFieldsForSceneFiles) {
    const TypeInfo* t = TypeRegistry::Find("Text");
    ASSERT_NE(t, nullptr);
    World world;
    world.CreateScene("S");
    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    // The cast to Object* comes before the one to void*, since a void pointer keeps no type and
    // the address must be that of the Object base.
    void* self = static_cast<Object*>(text);
    EXPECT_EQ(WriteField(self, *t->FindField("text"), "Level 1", nullptr), "");
    EXPECT_EQ(WriteField(self, *t->FindField("fontSize"), 32, nullptr), "");
    EXPECT_EQ(WriteField(self, *t->FindField("alignment"), "MiddleCenter", nullptr), "");
    EXPECT_EQ(WriteField(self, *t->FindField("color"), Json::parse("[1,0,0,1]"), nullptr), "");
    EXPECT_EQ(text->text, "Level 1");
    EXPECT_EQ(text->fontSize, 32);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text->color, Color::red());
    // WriteField returns an empty string on success and an error text otherwise; "Middle" is not
    // accepted as an alignment.
    EXPECT_NE(WriteField(self, *t->FindField("alignment"), "Middle", nullptr), "");
}
