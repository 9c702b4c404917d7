#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

const Vector2 kRoot{1280.f, 720.f};

// A canvas with a 300 x 400 group in its middle (x 490..790, y 160..560, y up) holding four
// 50 x 40 items, the third one hidden.
struct Layout {
    World world;
    GameObject* group = nullptr;
    std::vector<RectTransform*> items;

    template <class G>
    G* Make() {
        world.CreateScene("UI");
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        group = GameObject::Create("List");
        group->transform()->SetParent(canvas->transform());
        group->AddComponent<RectTransform>()->sizeDelta = {300, 400};
        for (int i = 0; i < 4; ++i) {
            GameObject* item = GameObject::Create("Item" + std::to_string(i));
            item->transform()->SetParent(group->transform());
            RectTransform* r = item->AddComponent<RectTransform>();
            r->sizeDelta = {50, 40};
            items.push_back(r);
        }
        items[2]->gameObject()->SetActive(false);
        auto* g = group->AddComponent<G>();
        g->padding = {.left = 10, .right = 10, .top = 20, .bottom = 0};
        return g;
    }
    Rect At(int i) const { return items[static_cast<size_t>(i)]->WorldRect(kRoot); }
};

TEST(LayoutGroups, PlaceVisibleChildrenInsideThePaddingWithSpacing) {
    struct Case {
        const char* what;
        Rect first, second, fourth;  // the hidden third takes no place
    };
    Layout v;
    v.Make<VerticalLayoutGroup>()->spacing = 5;
    v.world.Frame(1.f / 60.f);
    // A column from the top (y 540 after the padding), spanning the free width of 280.
    Case column{"column", {500, 500, 280, 40}, {500, 455, 280, 40}, {500, 410, 280, 40}};

    Layout h;
    h.Make<HorizontalLayoutGroup>()->spacing = 5;
    h.world.Frame(1.f / 60.f);
    // A row from the left (x 500), spanning the free height of 380 down from y 540.
    Case row{"row", {500, 160, 50, 380}, {555, 160, 50, 380}, {610, 160, 50, 380}};

    Layout g;
    auto* grid = g.Make<GridLayoutGroup>();
    grid->cellSize = {120, 30};
    grid->spacing = {10, 6};
    g.world.Frame(1.f / 60.f);
    // Two 120-wide cells fit the free width of 280 with their spacing; the fourth starts row two.
    Case cells{"grid", {500, 510, 120, 30}, {630, 510, 120, 30}, {500, 474, 120, 30}};

    for (auto [layout, c] : {std::pair{&v, column}, std::pair{&h, row}, std::pair{&g, cells}}) {
        EXPECT_EQ(layout->At(0), c.first) << c.what;
        EXPECT_EQ(layout->At(1), c.second) << c.what;
        EXPECT_EQ(layout->At(3), c.fourth) << c.what;
    }

    // A child shown later takes its place in the same frame.
    v.items[2]->gameObject()->SetActive(true);
    v.world.Frame(1.f / 60.f);
    EXPECT_EQ(v.At(2), (Rect{500, 410, 280, 40}));
    EXPECT_EQ(v.At(3), (Rect{500, 365, 280, 40}));
    grid->constraintCount = 3;
    g.world.Frame(1.f / 60.f);
    EXPECT_EQ(g.At(3), (Rect{760, 510, 120, 30})) << "three a row when the count says so";
}

}  // namespace
