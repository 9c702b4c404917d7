/*
 * Checks that a named callback pump runs once per frame after LateUpdate, survives a scene unload
 * and belongs to a single world. Both pumps use the same name, in two worlds that live one after
 * the other.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/FrameEndPump.h"

using namespace engine;

TEST(FrameEndPump, OnePerNameAndWorldRunningAfterLateUpdateAcrossSceneLoads) {
    EXPECT_FALSE(FrameEndPump::Ensure("Pump", [](float) {})) << "no world, no pump";
    std::vector<std::string> order;
    {
        World world;
        Scene* level = world.CreateScene("Level");
        auto* p = GameObject::Create("P")->AddComponent<Probe>();
        p->label = "probe";
        ProbeLog().clear();
        int ticks = 0;
        EXPECT_TRUE(FrameEndPump::Ensure("Pump", [&](float) {
            ++ticks;
            ProbeLog().push_back("pump");
        }));
        // Adds 100 so that a replaced or doubled callback would show: the count after one frame
        // must be exactly 1.
        EXPECT_TRUE(FrameEndPump::Ensure("Pump", [&](float) { ticks += 100; }))
            << "the first stays";
        world.Frame(1.f / 60.f);
        EXPECT_EQ(ticks, 1);
        EXPECT_EQ(ProbeLog().back(), "pump") << "after LateUpdate";
        EXPECT_EQ(ProbeLog()[ProbeLog().size() - 2], "probe.LateUpdate");
        // The pump lives in the persistent scene: unloading the level keeps it running.
        world.SetActiveScene(world.CreateScene("Next"));
        // The new scene is made active first, so the world still has an active scene when the
        // level goes.
        world.UnloadScene(level);
        world.Frame(1.f / 60.f);
        EXPECT_EQ(ticks, 2);
    }
    // The first world ended with the block above, and its pump with it, so the name is free again.
    World second;
    second.CreateScene("Level");
    int ticks = 0;
    EXPECT_TRUE(FrameEndPump::Ensure("Pump", [&](float) { ++ticks; }));
    second.Frame(1.f / 60.f);
    EXPECT_EQ(ticks, 1) << "a new world gets a pump of its own";
}
