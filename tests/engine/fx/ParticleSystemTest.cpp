/*
 * Checks how many particles live at a given time, how systems play, pause, stop and are moved on
 * by hand, and which points a trail keeps. The fixture's system starts by itself and Run advances
 * the world in frames of 0.05 s. Most counts allow for one more or less, since a particle may be
 * born or die right at the edge of a frame. Where a test changes settings of a whole cycle, it
 * calls Simulate with zero time and restart, so that the cycle begins anew with them.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"

using namespace engine;

namespace {
class ParticleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.CreateScene("S");
        ps = Make("Dust");
    }
    // Two tests freeze game time and leave it frozen; the scale is static, so without this the
    // following tests would stand still.
    void TearDown() override { Time::timeScale = 1.f; }
    // Rate 10 a second, one-second lives: a steady ten once the first has died.
    ParticleSystem* Make(const char* name, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent);
        // The settings below come after the system has been added and may already be playing. No
        // time has passed yet, so they hold from the first particle on.
        auto* p = go->AddComponent<ParticleSystem>();
        p->main.startLifetime = 1.f;
        p->emission.rateOverTime = 10.f;
        return p;
    }
    void Run(float seconds) {
        // Adding one half rounds to the nearest count: a product that comes out as 5.9999 must
        // give 6 frames, not 5.
        int frames = static_cast<int>(seconds * 20.f + 0.5f);
        for (int i = 0; i < frames; ++i) world.Frame(0.05f);
    }
    World world;
    ParticleSystem* ps = nullptr;
};
}  // namespace

TEST_F(ParticleTest, CountGrowsWithEmissionAndSettlesWithLifetime) {
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    struct Case {
        float after;  // seconds since the last row
        // Times add up from row to row: 0.5 s gives 5, 0.8 s gives 8, and from 1 s on deaths
        // balance births at 10.
        int count;
    } cases[] = {{0.5f, 5}, {0.3f, 8}, {1.2f, 10}, {3.f, 10}};
    for (const auto& c : cases) {
        Run(c.after);
        EXPECT_NEAR(ps->particleCount(), c.count, 1) << "after +" << c.after;
    }
    for (const Particle& p : ps->particles()) {
        EXPECT_LT(p.age, p.lifetime);
        EXPECT_EQ(p.color, ps->main.startColor);
    }
}

TEST_F(ParticleTest, EmissionOffStopsGrowthAndTheRestDie) {
    Run(0.5f);
    int before = ps->particleCount();
    ps->emission.enabled = false;
    Run(0.3f);
    EXPECT_LE(ps->particleCount(), before);
    // Together with the 0.3 s before, this is longer than a life of one second, so even the
    // youngest particle has died.
    Run(1.f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "a looping system keeps playing without emission";
    ps->emission.enabled = true;
    Run(0.5f);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleTest, SimulateMovesChildrenOnWithoutRestarting) {
    ps->main.playOnAwake = false;
    auto* child = Make("Sparks", ps->transform());
    auto* grandchild = Make("Embers", child->transform());
    // Each system is stopped by itself and cleared, so that whatever runs afterwards was started
    // by the Play on the topmost one.
    for (auto* p : {ps, child, grandchild})
        p->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->Play();
    EXPECT_TRUE(grandchild->isPlaying()) << "play reaches every system below";

    ps->Simulate(0.5f);
    // The two calls add up to 0.75 s, or about 7 particles at ten a second. A restart in between
    // would leave only 0.25 s.
    ps->Simulate(0.25f);
    for (auto* p : {ps, child, grandchild}) {
        EXPECT_NEAR(p->time(), 0.75f, 1e-4) << p->gameObject()->name;
        EXPECT_NEAR(p->particleCount(), 7, 1) << p->gameObject()->name;
    }
    ps->Simulate(0.1f, false);
    EXPECT_NEAR(ps->time(), 0.85f, 1e-4);
    EXPECT_NEAR(child->time(), 0.75f, 1e-4) << "not without children";
    ps->Simulate(0.2f, true, true);
    EXPECT_NEAR(child->time(), 0.2f, 1e-4) << "restart starts over";

    // Frozen game time: only Simulate moves effects, and it leaves them running.
    Time::timeScale = 0.f;
    Run(1.f);
    EXPECT_NEAR(child->time(), 0.2f, 1e-4);
    // Goes on from the 0.2 s of the restart, which gives 0.5 s in the end.
    ps->Simulate(0.3f);
    EXPECT_FALSE(ps->isPaused());
    EXPECT_NEAR(child->time(), 0.5f, 1e-4);
}

TEST_F(ParticleTest, OneLongSimulateMatchesManyFrames) {
    auto* twin = Make("Twin");
    twin->shape.shapeType = ParticleSystemShapeType::Sphere;
    ps->shape.shapeType = ParticleSystemShapeType::Sphere;
    twin->Simulate(2.f);  // runs ahead by 2 s, then both follow frames
    Run(2.f);
    // The twin is 2 s ahead, but both are past their first second and hold a steady ten.
    EXPECT_NEAR(twin->particleCount(), ps->particleCount(), 1);

    // Same settings, same seed, same steps: the same particles.
    auto* a = Make("A");
    auto* b = Make("B");
    a->Simulate(1.5f, false, true);
    b->Simulate(1.5f, false, true);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[static_cast<size_t>(i)].position,
                  b->particles()[static_cast<size_t>(i)].position);
}

TEST_F(ParticleTest, OneCycleSystemsStopOnceTheirLastParticleDies) {
    ps->main.loop = false;
    ps->main.duration = 1.f;
    ps->main.startLifetime = 0.5f;
    ps->Simulate(0.f, true, true);
    // Emission ends at 1 s, and a particle born just before that lives until about 1.5 s. At 1.2 s
    // some are left; at 1.6 s none are, and only then does the system count as stopped.
    Run(1.2f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "its last particles still live";
    Run(0.4f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, StopLetsParticlesFinishUnlessCleared) {
    Run(0.5f);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    int left = ps->particleCount();
    EXPECT_GT(left, 0);
    Run(0.2f);
    EXPECT_LE(ps->particleCount(), left);
    // Being alive is not the same as playing: a stopped system stays alive for as long as it has
    // particles.
    EXPECT_TRUE(ps->IsAlive());
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    // Paused before any time has passed, so the count has to stay at zero.
    ps->Pause();
    Run(0.5f);
    EXPECT_EQ(ps->particleCount(), 0) << "paused";
    ps->Play();
    Run(0.5f);
    EXPECT_GT(ps->particleCount(), 0) << "play resumes a pause";
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0) << "switched off, cleared";
}

TEST_F(ParticleTest, PlayAfterStopKeepsLiveParticlesUpToTheCap) {
    // With lives of 5 s none of the roughly ten particles dies during the test, so a drop in their
    // number comes from the cap alone.
    ps->main.startLifetime = 5.f;
    Run(1.f);
    ps->Stop();
    ASSERT_GE(ps->particleCount(), 8);
    const float oldest = ps->particles().front().age;
    ps->main.maxParticles = 6;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->time(), 0.f) << "the cycle starts over";
    ASSERT_EQ(ps->particleCount(), 6) << "no more than the lowered cap";
    // The cut to the cap spares the front of the list, and the age is unchanged because no frame
    // has run.
    EXPECT_EQ(ps->particles().front().age, oldest) << "the live ones go on";

    // An effect made switched off (a wreck's explosion) plays when switched on.
    ps->gameObject()->SetActive(false);
    ps->main.maxParticles = 1000;
    ps->gameObject()->SetActive(true);
    Run(0.5f);
    EXPECT_TRUE(ps->isPlaying());
    // Switching off has cleared the old particles, so these five are all new: half a second at ten
    // a second.
    EXPECT_NEAR(ps->particleCount(), 5, 1);
}

TEST_F(ParticleTest, BurstsCapAndUnscaledTime) {
    ps->emission.rateOverTime = 0.f;
    ps->emission.bursts = {{0.f, 30}};
    ps->main.duration = 1.f;
    ps->main.startLifetime = 5.f;
    ps->main.maxParticles = 50;
    ps->Simulate(0.f, true, true);
    Run(0.1f);
    EXPECT_EQ(ps->particleCount(), 30);
    // Crosses the end of the one-second cycle, so the burst at 0 fires again. The first 30 still
    // live, and 30 + 30 is cut to 50.
    Run(1.f);
    EXPECT_EQ(ps->particleCount(), 50) << "the second burst fills up to maxParticles";

    auto* ui = Make("Confetti");
    ui->main.useUnscaledTime = true;
    Time::timeScale = 0.f;
    Run(0.5f);
    EXPECT_NEAR(ui->particleCount(), 5, 1);
}

TEST(TrailRenderer, DropsPointsAsItMovesAndForgetsOldOnes) {
    World world;
    world.CreateScene("S");
    auto* trail = GameObject::Create("Exhaust")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 10; ++i) {
        trail->transform()->SetPosition({0, 0, 0.25f * static_cast<float>(i)});
        world.Frame(0.1f);
    }
    // Points every other frame (0.5 apart), each kept for half a second.
    ASSERT_GE(trail->positionCount(), 2);
    EXPECT_LE(trail->positionCount(), 3);
    // The last position is 2.25, only 0.25 past the point at 2, so it has not become a point of
    // its own.
    EXPECT_FLOAT_EQ(trail->points().back().position.z, 2.f);
}
