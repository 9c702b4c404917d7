// The front end's sound: the engine's sources played through OpenAL (SourcePlayer), then the
// master bus that keeps the mix under its ceiling. Everything renders through the loopback
// device, so what these hear is what the device and --audio-out get.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "apps/desktop/MasterBus.h"
#include "apps/desktop/SourcePlayer.h"
#include "bench/AllocationCounter.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

using desktop::MasterBus;
using desktop::SourcePlayer;

namespace {

constexpr int kRate = 8000;
constexpr float kFrame = 1.f / 60.f;

std::vector<float> Hum(float seconds, float level = 0.5f) {
    std::vector<float> hum(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < hum.size(); ++i)
        hum[i] = level * std::sin(static_cast<float>(i) * 2 * 3.14159265f / 40);
    return hum;
}

// Energy of the left and right channels of stereo frames.
struct Ears {
    double left = 0, right = 0;
    void Add(const std::vector<float>& frames) {
        for (size_t i = 0; i + 1 < frames.size(); i += 2) {
            left += static_cast<double>(frames[i]) * frames[i];
            right += static_cast<double>(frames[i + 1]) * frames[i + 1];
        }
    }
    double both() const { return left + right; }
};

// A scene with sources, run a frame at a time and heard through a player.
class SoundMix : public ::testing::Test {
  protected:
    void SetUp() override {
        world.CreateScene("S");
        engine::AudioListener::pause = false;
        ASSERT_TRUE(player.ok()) << player.problem();
    }
    engine::AudioSource* Source(const std::vector<float>& samples, bool loop = true) {
        auto* s = engine::GameObject::Create("Source")->AddComponent<engine::AudioSource>();
        s->clip = engine::AudioClip::Create("hum", samples, 1, kRate);
        s->loop = loop;
        return s;
    }
    engine::AudioListener* Ear() {
        return engine::GameObject::Create("Camera")->AddComponent<engine::AudioListener>();
    }
    // One frame of the world, then what it sounds like.
    const std::vector<float>& Frame() {
        world.Frame(kFrame);
        player.Render(engine::AudioSource::ActiveSources(), kRate / 60, out);
        return out;
    }
    Ears Listen(int frames) {
        Ears e;
        for (int i = 0; i < frames; ++i) e.Add(Frame());
        return e;
    }

    engine::World world;
    SourcePlayer player{kRate};
    std::vector<float> out;
};

}  // namespace

TEST_F(SoundMix, VoicesRunOutLoopAndFollowPitch) {
    struct Case {
        const char* what;
        float from, pitch;
        bool loop;
        int heardFrames;  // of 60 frames, about
    } cases[] = {
        {"a clip started near its end stops there", 0.75f, 1, false, 15},
        {"a loop goes round", 0.75f, 1, true, 60},
        {"pitch 2 plays a second's clip in half a second", 0, 2, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* s = Source(Hum(1), c.loop);
        s->pitch = c.pitch;
        s->time = c.from;
        s->Play();
        int heard = 0;
        for (int f = 0; f < 60; ++f) {
            Ears e;
            e.Add(Frame());
            heard += e.both() > 1e-6;
        }
        EXPECT_NEAR(heard, c.heardFrames, 2);
        s->SetEnabled(false);
    }
}

// Where a placed source is, as a listener facing +x hears it (its right is -z).
TEST_F(SoundMix, PlacedSourcesAreHeardFromTheirSide) {
    auto* ear = Ear();
    ear->transform()->SetPositionAndRotation({0, 0, 0}, engine::Quaternion::Euler(0, 90, 0));
    auto* s = Source(Hum(1));
    s->Play();
    struct Case {
        const char* what;
        engine::Vector3 at;
        float blend;
        int side;  // -1 louder left, 0 as loud both sides, 1 louder right
    } cases[] = {
        {"to the right", {0, 0, -10}, 1.f, 1},
        {"to the left", {0, 0, 10}, 1.f, -1},
        {"straight ahead", {10, 0, 0}, 1.f, 0},
        {"not placed, to the left", {0, 0, 10}, 0.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->transform()->SetPosition(c.at);
        s->spatialBlend = c.blend;
        Frame();  // the listener's and the source's new places reach OpenAL
        Ears e = Listen(10);
        ASSERT_GT(e.both(), 0);
        if (c.side == 0)
            EXPECT_NEAR(e.left / e.both(), 0.5, 0.02);
        else
            EXPECT_GT(c.side > 0 ? e.right : e.left, 4 * (c.side > 0 ? e.left : e.right));
    }
}

// The player hears from where the window looks: the main camera (a countdown's camera, say), not
// the engine's listener behind the bike; without a main camera, from the listener.
TEST_F(SoundMix, TheListenerStandsAtTheMainCamera) {
    auto* shown = engine::GameObject::Create("CountdownCamera");
    shown->tag = "MainCamera";
    shown->AddComponent<engine::Camera>();
    shown->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));  // facing -z: +x is left
    Ear();  // at the origin facing +z: +x is its right
    auto* s = Source(Hum(1));
    s->spatialBlend = 1;
    s->transform()->SetPosition({10, 0, 0});
    s->Play();
    struct Case {
        const char* what;
        bool cameraShown;
        bool heardLeft;
    } cases[] = {{"through the countdown's camera", true, true},
                 {"through the listener's eyes", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown->SetActive(c.cameraShown);
        Frame();
        Ears e = Listen(10);
        ASSERT_GT(e.both(), 0);
        EXPECT_GT(c.heardLeft ? e.left : e.right, 4 * (c.heardLeft ? e.right : e.left));
    }
}

// Rolloff as the source describes it: full inside minDistance, then minDistance / distance, held
// beyond maxDistance.
TEST_F(SoundMix, PlacedSourcesFadeWithDistance) {
    Ear();
    auto* s = Source(Hum(1));
    s->spatialBlend = 1;
    s->minDistance = 2;
    s->maxDistance = 40;
    s->Play();
    auto levelAt = [&](float z) {
        s->transform()->SetPosition({0, 0, z});
        Frame();
        return std::sqrt(Listen(10).both());
    };
    double near = levelAt(1);
    struct Case {
        float z;
        double amplitude;  // against inside minDistance
    } cases[] = {{2, 1}, {8, 0.25}, {40, 0.05}, {80, 0.05}};
    for (const Case& c : cases) EXPECT_NEAR(levelAt(c.z) / near, c.amplitude, 0.02) << c.z << " m";
}

// The player's volumes: the music bus (sources that play through pauses) and the effects bus.
TEST_F(SoundMix, BusVolumesSetTheMusicAndTheEffectsApart) {
    auto* music = Source(Hum(1));
    music->ignoreListenerPause = true;
    auto* effect = Source(Hum(1));
    // Each alone, as loud as it is heard; enabled, each plays on awake.
    auto levels = [&] {
        double heard[2];
        for (int which = 0; which < 2; ++which) {
            music->SetEnabled(false);
            effect->SetEnabled(false);
            (which == 0 ? music : effect)->SetEnabled(true);
            Frame();
            heard[which] = std::sqrt(Listen(10).both());
        }
        return std::pair{heard[0], heard[1]};
    };
    auto [musicFull, effectFull] = levels();
    ASSERT_GT(musicFull, 0);
    ASSERT_GT(effectFull, 0);
    struct Case {
        float music, effects;
    } cases[] = {{0, 1}, {1, 0}, {1, 0.5f}, {0.3f, 1}};
    for (const Case& c : cases) {
        player.SetBusVolumes(c.music, c.effects);
        auto [m, e] = levels();
        EXPECT_NEAR(m / musicFull, c.music, 0.02) << c.music << ", " << c.effects;
        EXPECT_NEAR(e / effectFull, c.effects, 0.02) << c.music << ", " << c.effects;
    }
}

// A car passing a listener from left to right: heard on the left as it comes, on the right as it
// goes, loudest near, higher as it closes in and lower as it leaves.
TEST_F(SoundMix, ACarPassingLeftToRightPansLeftToRight) {
    Ear();  // at the origin, facing +z: +x is its right
    auto* car = Source(Hum(1));
    car->spatialBlend = 1;
    car->minDistance = 4;
    car->maxDistance = 80;
    car->transform()->SetPosition({-60, 0, 8});
    car->Play();
    // The coming, passing and going thirds of 4 s at 30 m/s.
    Ears thirds[3];
    float doppler[3] = {};
    const int frames = 240;
    for (int f = 0; f < frames; ++f) {
        car->transform()->SetPosition({-60 + 30.f * f / 60.f, 0, 8});
        int third = f * 3 / frames;
        thirds[third].Add(Frame());
        if (f % 80 == 40) doppler[third] = car->DopplerFactor();
    }
    EXPECT_GT(thirds[0].left, 4 * thirds[0].right) << "coming from the left";
    EXPECT_GT(thirds[2].right, 4 * thirds[2].left) << "going to the right";
    EXPECT_GT(thirds[1].both(), thirds[0].both()) << "louder near than far";
    EXPECT_GT(doppler[0], 1.05f) << "higher as it closes in";
    EXPECT_LT(doppler[2], 0.95f) << "lower as it leaves";
}

// Once every clip has been heard, a frame allocates nothing: not the voices, not OpenAL's
// sources, not the render, however the sounds move, start and stop.
TEST_F(SoundMix, AWarmedFrameAllocatesNothing) {
    Ear();
    auto* car = Source(Hum(1));
    car->spatialBlend = 1;
    car->Play();
    auto* shots = Source(Hum(0.1f), false);
    auto shot = shots->clip;
    auto ride = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            car->transform()->SetPosition({-30 + 0.5f * static_cast<float>(f), 0, 5});
            car->pitch = 1 + 0.01f * static_cast<float>(f % 50);
            if (f % 10 == 0) shots->PlayOneShot(shot);
            Frame();
        }
    };
    ride(120);
    const long long before = Allocations();
    ride(120);
    EXPECT_EQ(Allocations() - before, 0);
}

namespace {

std::vector<float> Steady(float level, int frames) {
    return std::vector<float>(2 * static_cast<size_t>(frames), level);
}
int Peak(const std::vector<int16_t>& out) {
    int p = 0;
    for (int16_t x : out) p = std::max(p, std::abs(static_cast<int>(x)));
    return p;
}

}  // namespace

// However loud the render, no sample reaches the ceiling, and a quiet mix is left as it is.
TEST(MasterBus, NeverClips) {
    const int ceiling = static_cast<int>(MasterBus::kCeiling * 32767.f) + 1;
    std::vector<int16_t> out;
    for (float level : {1.f, 2.f, 8.f, 40.f}) {
        MasterBus bus(kRate);
        for (int frame = 0; frame < 5; ++frame) {
            bus.Process(Steady(level, kRate / 10), out);
            EXPECT_LT(Peak(out), ceiling) << level << " times full scale";
        }
    }
    MasterBus bus(kRate);
    bus.Process(Steady(0.1f, 100), out);
    EXPECT_NEAR(out[0], 0.1 * MasterBus::kHeadroom * 32767, 2) << "headroom only, no limiting";
    // After a loud burst the limiter lets go again.
    bus.Process(Steady(4, 100), out);
    for (int i = 0; i < 2; ++i) bus.Process(Steady(0.1f, kRate), out);
    EXPECT_NEAR(out.back(), 0.1 * MasterBus::kHeadroom * 32767, 20);
}

TEST(MasterBus, DucksUnderAnAdAndComesBack) {
    MasterBus bus(kRate);
    std::vector<int16_t> out;
    const double full = 0.5 * MasterBus::kHeadroom * 32767;
    bus.SetDucked(true);
    bus.Process(Steady(0.5f, kRate), out);
    EXPECT_LT(std::abs(out.back()), full * 0.3) << "ducked after its glide";
    EXPECT_GT(std::abs(out.front()), full * 0.9) << "glided into, not cut";
    bus.SetDucked(false);
    bus.Process(Steady(0.5f, kRate), out);
    EXPECT_NEAR(out.back(), full, 2);
}
