// A UI element's localScale as the window shows it: the element grows about its pivot, and its
// children grow with it about the same point, each scale on top of its parents'.
#include <gtest/gtest.h>

#include "apps/desktop/UiView.h"

using desktop::UiView;
using engine::Rect;

namespace {

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.width, want.width);
    EXPECT_FLOAT_EQ(got.height, want.height);
}

TEST(UiShown, ScaleGrowsAnElementAndItsChildrenAboutItsPivot) {
    // A 100 x 100 icon at (100, 100) with its pivot in the middle, and a 20 x 20 flame in its
    // lower-left corner.
    Rect icon{100, 100, 100, 100}, flame{100, 100, 20, 20};
    struct Case {
        engine::Vector3 scale;
        Rect icon, flame;
    } cases[] = {
        {{1, 1, 1}, icon, flame},
        {{1.5f, 1.5f, 1}, {75, 75, 150, 150}, {75, 75, 30, 30}},
        {{0.5f, 2, 1}, {125, 50, 50, 200}, {125, 50, 10, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale.x << " x " << c.scale.y);
        UiView::Shown shown = UiView::Shown{}.ScaledAbout({150, 150}, c.scale);
        ExpectRect(shown.Of(icon), c.icon);
        ExpectRect(shown.Of(flame), c.flame);
    }
}

TEST(UiShown, AChildsScaleComesOnTopOfItsParents) {
    // The parent doubles about (0, 0); the child, laid out at 10-20, doubles again about its
    // centre (15, 15): 7.5-22.5 in the parent's units, 15-45 on screen.
    UiView::Shown parent = UiView::Shown{}.ScaledAbout({0, 0}, {2, 2, 1});
    UiView::Shown child = parent.ScaledAbout({15, 15}, {1.5f, 1.5f, 1});
    ExpectRect(child.Of({10, 10, 10, 10}), {15, 15, 30, 30});
}

}  // namespace
