#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "apps/desktop/Mixer.h"

using desktop::Mixer;
using desktop::Voice;

namespace {

constexpr int kRate = 1000;
const int kCeiling = static_cast<int>(Mixer::kCeiling * 32767.f) + 1;

int Peak(const std::vector<int16_t>& out, int channel) {
    int p = 0;
    for (size_t i = static_cast<size_t>(channel); i < out.size(); i += 2)
        p = std::max(p, std::abs(static_cast<int>(out[i])));
    return p;
}

}  // namespace

TEST(Mixer, VoicesRunOutLoopAndFollowPitch) {
    std::vector<float> half(100, 0.5f);
    std::vector<int16_t> out;
    Mixer mixer(100);
    // A one-shot near its end stops; a loop wraps round.
    Voice tail{&half, 100, 0.95, 1, 1, false};
    mixer.Mix({tail}, 10, out);
    ASSERT_EQ(out.size(), 20u) << "stereo frames";
    EXPECT_NE(out[0], 0);
    EXPECT_EQ(out[18], 0);
    tail.loop = true;
    mixer.Mix({tail}, 10, out);
    EXPECT_NE(out[18], 0);
    // Pitch 2 plays twice as fast: a 100-sample clip ends after 50 output frames.
    Voice fast{&half, 100, 0, 1, 2, false};
    mixer.Mix({fast}, 60, out);
    EXPECT_NE(out[2 * 45], 0);
    EXPECT_EQ(out[2 * 55], 0);
    // Muted (volume 0) adds nothing.
    Voice mute{&half, 100, 0, 0, 1, false};
    mixer.Mix({mute}, 5, out);
    EXPECT_EQ(out[0], 0);
}

// However much plays at once, no sample reaches the ceiling, and a quiet mix is left as it is.
TEST(Mixer, TheMasterBusNeverClips) {
    std::vector<float> full(kRate, 1.f), quiet(kRate, 0.1f);
    std::vector<int16_t> out;
    for (int voices : {1, 2, 8, 40}) {
        Mixer mixer(kRate);
        std::vector<Voice> v(static_cast<size_t>(voices), Voice{&full, kRate, 0, 1, 1, true});
        for (Voice& one : v) one.music = true;
        for (int frame = 0; frame < 5; ++frame) {
            mixer.Mix(v, kRate / 10, out);
            EXPECT_LT(Peak(out, 0), kCeiling) << voices << " voices";
            EXPECT_LT(Peak(out, 1), kCeiling) << voices << " voices";
        }
    }
    Mixer mixer(kRate);
    mixer.Mix({Voice{&quiet, kRate, 0, 1, 1, true, 0, true}}, 100, out);
    EXPECT_NEAR(out[0], 0.1 * 0.7 * 32767, 2) << "headroom only, no limiting";
    // After a loud burst the limiter lets go again.
    mixer.Mix({Voice{&full, kRate, 0, 4, 1, true, 0, true}}, 100, out);
    for (int i = 0; i < 5; ++i) mixer.Mix({Voice{&quiet, kRate, 0, 1, 1, true, 0, true}}, 500, out);
    EXPECT_NEAR(out.back(), 0.1 * 0.7 * 32767, 20);
}

TEST(Mixer, PanPlacesAVoiceBetweenTheEars) {
    std::vector<float> tone(kRate, 0.5f);
    std::vector<int16_t> out;
    Mixer mixer(kRate);
    struct Case {
        float pan;
        bool leftHeard, rightHeard, louderRight;
    } cases[] = {{-1, true, false, false}, {1, false, true, true}, {0.5f, true, true, true}};
    for (const Case& c : cases) {
        mixer.Mix({Voice{&tone, kRate, 0, 1, 1, true, c.pan, true}}, 50, out);
        EXPECT_EQ(Peak(out, 0) > 0, c.leftHeard) << c.pan;
        EXPECT_EQ(Peak(out, 1) > 0, c.rightHeard) << c.pan;
        EXPECT_EQ(Peak(out, 1) > Peak(out, 0), c.louderRight) << c.pan;
    }
    // Straight ahead is as loud in each ear as an unplaced sound.
    mixer.Mix({Voice{&tone, kRate, 0, 1, 1, true, 0, true}}, 50, out);
    EXPECT_EQ(out[0], out[1]);
    EXPECT_NEAR(out[0], 0.5 * 0.7 * 32767, 2);
}

// The player's volumes: the music bus and the effects bus apart, and ducking under an ad.
TEST(Mixer, BusVolumesAndDucking) {
    std::vector<float> tone(kRate, 0.5f);
    std::vector<int16_t> out;
    Voice music{&tone, kRate, 0, 1, 1, true, 0, true}, effect{&tone, kRate, 0, 1, 1, true};
    Mixer mixer(kRate);
    mixer.SetBusVolumes(0, 1);
    mixer.Mix({music}, 10, out);
    EXPECT_EQ(Peak(out, 0), 0) << "music off";
    mixer.Mix({effect}, 10, out);
    int effectAlone = Peak(out, 0);
    EXPECT_GT(effectAlone, 0);
    mixer.SetBusVolumes(1, 0.5f);
    mixer.Mix({effect}, 10, out);
    EXPECT_NEAR(Peak(out, 0), effectAlone / 2, 2);
    mixer.SetDucked(true);
    mixer.Mix({music}, kRate, out);
    EXPECT_LT(std::abs(out.back()), 0.5 * 0.7 * 32767 * 0.3) << "ducked after its glide";
}

#include <cmath>

#include "apps/desktop/SourceMixer.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

// A car passing a listener from left to right, as the front end mixes it: heard on the left as it
// comes, on the right as it goes, loudest near, higher as it closes in and lower as it leaves.
TEST(SourceMixer, ACarPassingLeftToRightPansLeftToRight) {
    engine::World world;
    world.CreateScene("S");
    engine::AudioListener::pause = false;
    auto* ear = engine::GameObject::Create("Camera");
    ear->AddComponent<engine::AudioListener>();  // at the origin, facing +z: +x is its right
    constexpr int kClipRate = 8000;
    std::vector<float> hum(kClipRate);
    for (size_t i = 0; i < hum.size(); ++i) hum[i] = 0.5f * std::sin(i * 2 * 3.14159265f / 40);
    auto* car = engine::GameObject::Create("Car")->AddComponent<engine::AudioSource>();
    car->clip = engine::AudioClip::Create("hum", hum, 1, kClipRate);
    car->loop = true;
    car->spatialBlend = 1;
    car->minDistance = 4;
    car->maxDistance = 80;
    car->transform()->SetPosition({-60, 0, 8});
    car->Play();

    desktop::SourceMixer mix(kClipRate);
    std::vector<int16_t> out;
    // Energy left and right in the coming, passing and going thirds of 4 s at 30 m/s.
    double left[3] = {}, right[3] = {};
    float doppler[3] = {};
    const int frames = 240;
    for (int f = 0; f < frames; ++f) {
        car->transform()->SetPosition({-60 + 30.f * f / 60.f, 0, 8});
        world.Frame(1.f / 60.f);
        mix.Mix(engine::AudioSource::ActiveSources(), kClipRate / 60, out);
        int third = f * 3 / frames;
        for (size_t i = 0; i + 1 < out.size(); i += 2) {
            left[third] += static_cast<double>(out[i]) * out[i];
            right[third] += static_cast<double>(out[i + 1]) * out[i + 1];
        }
        if (f % 80 == 40) doppler[third] = car->DopplerFactor();
    }
    EXPECT_GT(left[0], 4 * right[0]) << "coming from the left";
    EXPECT_GT(right[2], 4 * left[2]) << "going to the right";
    EXPECT_GT(left[1] + right[1], left[0] + right[0]) << "louder near than far";
    EXPECT_GT(doppler[0], 1.05f) << "higher as it closes in";
    EXPECT_LT(doppler[2], 0.95f) << "lower as it leaves";
}
