/*
 * Checks how a scroll view turns a normalized position into a content offset and keeps its
 * scrollbar in step, and how canvases are ordered and scaled. Both scroll tests build the same
 * tree, a view 100 high over content 300 high, so the expected offsets are fractions of the 200
 * that stay hidden. The first sets the position and reads the result at once, with no frame run;
 * the second goes through the bar and needs frames, because the view's start-up is part of what it
 * checks.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {
RectTransform* MakeRect(const char* name, Transform* parent, Vector2 size) {
    auto* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    return rt;
}
}  // namespace

TEST(ScrollRect, NormalizedPositionPlacesTheContent) {
    World world;
    world.CreateScene("S");
    auto* canvas = MakeRect("Canvas", nullptr, {0, 0});
    auto* view = MakeRect("List", canvas->transform(), {100, 100});
    auto* content = MakeRect("Content", view->transform(), {100, 300});
    // With anchors and pivot at the top centre, anchoredPosition.y is 0 when the tops meet and
    // grows as the content moves up.
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1.f};
    auto* bar = GameObject::Create("Bar")->AddComponent<Scrollbar>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->verticalScrollbar = bar;

    struct Case {
        Vector2 asked;
        float contentY, normalizedY;
    } cases[] = {
        {{0, 1}, 0.f, 1.f},    // the top of the list
        {{0, 0}, 200.f, 0.f},  // its bottom: moved up by the 200 that do not fit
        {{0, 0.5f}, 100.f, 0.5f},
        {{0, 1.5f}, 0.f, 1.f},  // clamped
    };
    // The offset is (1 - y) * 200 after y is clamped to 0..1, so 0.5 gives 100 and 1.5 counts as 1
    // and gives 0.
    for (const auto& c : cases) {
        scroll->SetNormalizedPosition(c.asked);
        EXPECT_FLOAT_EQ(content->anchoredPosition.y, c.contentY) << c.asked.y;
        EXPECT_FLOAT_EQ(scroll->normalizedPosition.y, c.normalizedY);
        EXPECT_FLOAT_EQ(bar->value, c.normalizedY);
        EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.f) << "fits across: never moves";
    }
    // The last case left the content at the top, so a view that still scrolled vertically would
    // move it to 200 here.
    scroll->vertical = false;
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.f) << "vertical scrolling is off";
}

// A screen that sets the bar while it starts (before or after the view's own start) keeps what it
// set, and the content goes there; a top-to-bottom bar reads 0 at the top of the list.
TEST(ScrollRect, AScrollbarSetWhileTheScreenStartsMovesTheView) {
    for (bool barFirst : {true, false}) {
        SCOPED_TRACE(barFirst ? "bar set before the view starts" : "bar set after");
        World world;
        world.CreateScene("S");
        world.BeginConstruction();  // as a scene loads: every component wakes once all exist
        auto* canvas = MakeRect("Canvas", nullptr, {0, 0});
        auto* view = MakeRect("List", canvas->transform(), {100, 100});
        auto* content = MakeRect("Content", view->transform(), {100, 300});
        content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1.f};
        auto* bar = GameObject::Create("Bar")->AddComponent<Scrollbar>();
        // This direction turns the bar round: its value is 1 minus the normalized position, so
        // 0.25 on the bar means 0.75 for the view and 0.25 * 200 = 50 for the content.
        bar->direction = Scrollbar::Direction::TopToBottom;
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->verticalScrollbar = bar;
        world.EndConstruction();
        EXPECT_FLOAT_EQ(bar->value, 0.f) << "the view starts at its top";

        if (barFirst) bar->SetValue(0.25f);
        world.Frame(1.f / 60.f);  // the view's Start
        if (!barFirst) bar->SetValue(0.25f);
        world.Frame(1.f / 60.f);
        EXPECT_FLOAT_EQ(bar->value, 0.25f);
        EXPECT_FLOAT_EQ(scroll->normalizedPosition.y, 0.75f);
        EXPECT_FLOAT_EQ(content->anchoredPosition.y, 50.f)
            << "a quarter of the 200 that do not fit";

        scroll->SetVerticalNormalizedPosition(0.f);
        EXPECT_FLOAT_EQ(bar->value, 1.f) << "the bottom of the list is the bar's end";
    }
}

TEST(Canvas, DrawOrderAndScaling) {
    World world;
    world.CreateScene("S");
    auto* hud = GameObject::Create("Hud")->AddComponent<Canvas>();
    auto* popup = GameObject::Create("Popup")->AddComponent<Canvas>();
    auto* back = GameObject::Create("Back")->AddComponent<Canvas>();
    hud->sortingOrder = 1;
    popup->sortingOrder = 5;
    back->sortingOrder = 1;
    // Lower sortingOrder comes first, and hud stays ahead of back, made after it with the same
    // order. Inactive canvases are left out.
    EXPECT_EQ(Canvas::DrawOrder(), (std::vector<Canvas*>{hud, back, popup}));
    popup->gameObject()->SetActive(false);
    EXPECT_EQ(Canvas::DrawOrder(), (std::vector<Canvas*>{hud, back}));

    auto* scaler = hud->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    struct Case {
        float match;
        Vector2 screen;
        float scale;
    } cases[] = {{0.f, {1600, 600}, 2.f},
                 {1.f, {1600, 600}, 1.f},
                 {0.5f, {1600, 1200}, 2.f},
                 {0.5f, {3200, 600}, 2.f}};
    // Match 0 uses the width ratio (1600 / 800 = 2) and match 1 the height ratio (600 / 600 = 1).
    // Halfway takes the geometric mean: ratios 4 and 1 give 2, where a plain average would give
    // 2.5.
    for (const auto& c : cases) {
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ScaleFor(c.screen), c.scale, 1e-5);
    }
}
