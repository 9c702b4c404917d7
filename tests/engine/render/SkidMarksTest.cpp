#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/SkidMarks.h"

using namespace engine;

namespace {
class SkidMarksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.CreateScene("S");
        skids = GameObject::Create("Skids")->AddComponent<SkidMarks>();
        skids->maxMarks = 4;
        skids->markWidth = 0.4f;
        skids->groundOffset = 0.f;
    }
    int Lay(float z, int last, float intensity = 1.f) {
        return skids->AddSkidMark({0, 0, z}, Vector3::up(), intensity, last);
    }
    const SkidMark& Mark(int i) const { return skids->marks()[static_cast<size_t>(i)]; }
    World world;
    SkidMarks* skids = nullptr;
};
}  // namespace

TEST_F(SkidMarksTest, StripsJoinAndLearnTheirEdges) {
    int a = Lay(0, -1);
    int b = Lay(1, a);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(Mark(a).lastIndex, -1);
    EXPECT_EQ(Mark(b).lastIndex, a);
    // Heading +z with y up, the left edge is at -x; the strip's first mark gets the same edges.
    EXPECT_NEAR(Mark(b).left.x, -0.2f, 1e-5);
    EXPECT_NEAR(Mark(b).right.x, 0.2f, 1e-5);
    EXPECT_NEAR(Mark(a).left.x, -0.2f, 1e-5);

    EXPECT_EQ(Lay(1.05f, b), b) << "too close to the last mark: nothing new";
    EXPECT_EQ(Lay(2, b, 0.f), -1) << "no grip lost, no mark";
    EXPECT_EQ(skids->markCount(), 2);
    EXPECT_FLOAT_EQ(Mark(Lay(3, b, 7.f)).intensity, 1.f) << "intensity is capped";
}

TEST_F(SkidMarksTest, TheBudgetIsReusedRingWise) {
    int last = -1;
    std::vector<int> indices;
    for (int i = 0; i < 6; ++i) indices.push_back(last = Lay(static_cast<float>(i), last));
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    EXPECT_EQ(skids->markCount(), 4);
    EXPECT_EQ(skids->nextIndex(), 2);
    EXPECT_FLOAT_EQ(Mark(0).position.z, 4.f);
    EXPECT_EQ(Mark(0).lastIndex, 3) << "the strip goes on across the wrap";
    EXPECT_EQ(Mark(1).lastIndex, 0);
    // Slot 2 held the mark that joined the one slot 1 replaced: that link is cut, so no quad is
    // drawn from the new mark back into the old strip.
    EXPECT_EQ(Mark(2).lastIndex, -1);
    EXPECT_EQ(Mark(3).lastIndex, 2);

    struct Case {
        const char* what;
        int last;
    } stale[] = {{"the slot about to be overwritten", 2}, {"out of range", 99}};
    for (const auto& c : stale) {
        int i = Lay(10, c.last);
        EXPECT_EQ(Mark(i).lastIndex, -1) << c.what;
    }
    skids->Clear();
    EXPECT_EQ(skids->markCount(), 0);
    EXPECT_EQ(Lay(0, 3), 0) << "a cleared mark cannot be joined";
    EXPECT_EQ(Mark(0).lastIndex, -1);
}
