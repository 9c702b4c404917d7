/*
 * Steps a world in frames of 1/60 s and checks when routines and delayed calls resume, when they
 * stop and where their memory comes from. A routine runs at once up to its first wait; after that
 * it moves on only inside Frame, so the tests count frames to the exact one in which something
 * must happen. Results come back through local variables held by reference, which therefore have
 * to outlive the routines.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/RoutineFrames.h"

using namespace engine;

namespace {
class Routines : public ::testing::Test {
  protected:
    void SetUp() override {
        world.CreateScene("Test", 0);
        probe = GameObject::Create("R")->AddComponent<Probe>();
    }
    // 60 frames make one second, 30 make half a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.f / 60.f);
    }
    World world;
    Probe* probe = nullptr;
};

// The reference stays in the suspended routine, so the caller's flag must live until it ends or is
// stopped.
Routine Waiter(bool realtime, float seconds, bool& done) {
    if (realtime)
        co_await WaitRealtime(seconds);
    else
        co_await Wait(seconds);
    done = true;
}
}  // namespace

TEST_F(Routines, TimeScaleZeroStallsGameTimeButNotRealTime) {
    bool game = false, real = false;
    Time::timeScale = 0.f;
    probe->StartCoroutine(Waiter(false, 1.f, game));
    probe->StartCoroutine(Waiter(true, 1.f, real));
    Frames(59);
    EXPECT_FALSE(real);
    Frames(1);
    EXPECT_TRUE(real);
    // Together 180 frames, three real seconds, pass without moving game time.
    Frames(120);
    EXPECT_FALSE(game);
    // Game time starts to count only now, so the wait needs its full 60 frames from here.
    Time::timeScale = 1.f;
    Frames(60);
    EXPECT_TRUE(game);
}

TEST_F(Routines, WaitsNestingAndStop) {
    std::vector<std::string> steps;
    bool go = false;
    auto child = [](std::vector<std::string>& s) -> Routine {
        s.push_back("child start");
        co_await NextFrame();
        s.push_back("child end");
    };
    // This lambda captures go and child by reference and is itself used after each wait; it has a
    // name so that it outlives the routine it starts.
    auto parent = [&](std::vector<std::string>& s) -> Routine {
        s.push_back("start");
        co_await child(s);
        s.push_back("after child");
        co_await WaitUntil([&] { return go; });
        s.push_back("until");
        co_await Wait(0.5f);
        s.push_back("waited");
    };
    probe->StartCoroutine(parent(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "child start"})) << "runs at once";
    Frames(1);
    EXPECT_EQ(steps.back(), "child end");
    // The parent goes on one frame after its child has ended, not in the same one.
    Frames(1);
    EXPECT_EQ(steps.back(), "after child");
    Frames(5);
    EXPECT_EQ(steps.back(), "after child");
    go = true;
    Frames(1);
    EXPECT_EQ(steps.back(), "until");
    // Wait(0.5f) takes 30 frames: 29 are too few, the next one ends it.
    Frames(29);
    EXPECT_EQ(steps.back(), "until");
    Frames(1);
    EXPECT_EQ(steps.back(), "waited");

    int n = 0;
    auto id = probe->StartCoroutine([](int& c) -> Routine {
        while (true) {
            ++c;
            co_await NextFrame();
        }
    }(n));
    Frames(3);
    probe->StopCoroutine(id);
    Frames(3);
    // One count at the start and one in each of three frames make 4; the frames after the stop add
    // none.
    EXPECT_EQ(n, 4);
}

TEST_F(Routines, RoutineThatStopsItselfAndEndsWithItsObject) {
    int n = 0;
    probe->StartCoroutine([](Probe* p, int& c) -> Routine {
        ++c;
        // The routine is stopped while its own code is running. It still gets as far as the
        // co_await, but is never resumed, so the second count does not happen.
        p->StopAllCoroutines();
        co_await NextFrame();
        ++c;
    }(probe, n));
    Frames(2);
    EXPECT_EQ(n, 1);
    probe->StartCoroutine([](int& c) -> Routine {
        while (true) {
            // The wait comes before the count, so n is still 1 when the object is destroyed and
            // would grow if the routine ran once more.
            co_await NextFrame();
            ++c;
        }
    }(n));
    Destroy(probe->gameObject());
    Frames(3);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Routines, NamedDelayedCallsAndCancel) {
    probe->Invoke("Hit", 1.f);
    EXPECT_TRUE(probe->IsInvoking("Hit"));
    Frames(59);
    EXPECT_EQ(probe->hits, 0);
    Frames(1);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_FALSE(probe->IsInvoking());

    probe->InvokeRepeating("Hit", 0.5f, 0.5f);
    // The calls fall due at 0.5 s and 1 s, which adds 2 to the 1 from before.
    Frames(60);
    EXPECT_EQ(probe->hits, 3);
    probe->CancelInvoke("Hit");
    Frames(60);
    EXPECT_EQ(probe->hits, 3);

    // An unknown name is turned down at once and leaves no call pending.
    probe->Invoke("NoSuchOperation", 0.1f);
    EXPECT_FALSE(probe->IsInvoking());
}

namespace {
// Blocks free for routine frames, all sizes together.
int FreeFrameBlocks() {
    // Summed over the sizes because the size of a routine's frame is up to the compiler, so the
    // test cannot know which kind of block is taken.
    int n = 0;
    for (size_t size : routine_frames::kBlockSizes) n += routine_frames::FreeBlocks(size);
    return n;
}
}  // namespace

TEST_F(Routines, FramesComeFromKeptBlocksAndGoBackWhenTheRoutineEnds) {
    bool warm = false;
    probe->StartCoroutine(Waiter(false, 0.01f, warm));  // the pool made ahead
    Frames(2);
    ASSERT_TRUE(warm);
    const int free = FreeFrameBlocks();
    // More at once than the blocks made ahead of any size: the pool makes more, all of them run.
    constexpr int kAtOnce = 3 * routine_frames::kBlocksAhead;
    bool done[kAtOnce] = {};
    for (bool& d : done) probe->StartCoroutine(Waiter(false, 0.1f, d));
    // Each wait of 0.1 s takes about 6 frames, so all the routines are alive together before the
    // first one ends.
    Frames(10);
    for (bool d : done) EXPECT_TRUE(d);
    // At least as many, not equal: blocks added for the rush stay in the pool.
    EXPECT_GE(FreeFrameBlocks(), free) << "every block came back for the next routines";
    bool again = false;
    const int before = FreeFrameBlocks();
    probe->StartCoroutine(Waiter(true, 0.05f, again));
    EXPECT_EQ(FreeFrameBlocks(), before - 1) << "a routine started again reuses a block";
    Frames(5);
    EXPECT_TRUE(again);
    EXPECT_EQ(FreeFrameBlocks(), before);
}
