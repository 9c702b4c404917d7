#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// A clip of `seconds` at 1 kHz.
std::shared_ptr<AudioClip> Tone(float seconds, const char* name = "tone") {
    // One sample per millisecond, so the clip length equals the seconds asked for. The constant
    // value does not matter to the timing.
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 1000.f), 0.25f),
                             1, 1000);
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.CreateScene("S");
        AudioListener::pause = false;
        AudioListener::volume = 1.f;
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->clip = Tone(1.f);
    }
    void TearDown() override {
        AudioListener::pause = false;
        Time::timeScale = 1.f;
    }
    // Whole frames of 50 ms; the timeline moves at their end.
    void Run(float seconds) {
        int frames = static_cast<int>(std::lround(seconds / 0.05f));
        for (int i = 0; i < frames; ++i) world.Frame(0.05f);
    }

    World world;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioTest, PlaybackRunsOutLoopsAndScalesWithPitch) {
    enum Mode { Clip, OneShot };
    struct Case {
        const char* what;
        Mode mode;
        bool loop;
        float pitch;
        float after;
        bool playing;
        float time;  // main clip position; < 0 when not checked
    } cases[] = {
        {"clip before its end", Clip, false, 1.f, 0.9f, true, 0.9f},
        {"clip after its end", Clip, false, 1.f, 1.1f, false, 0.f},
        {"looping clip wraps", Clip, true, 1.f, 2.5f, true, 0.5f},
        {"pitch 2 before half", Clip, false, 2.f, 0.45f, true, 0.9f},
        {"pitch 2 after half", Clip, false, 2.f, 0.55f, false, 0.f},
        {"negative pitch counts as its size", Clip, false, -2.f, 0.55f, false, -1.f},
        {"one-shot before its end", OneShot, false, 1.f, 0.9f, true, -1.f},
        {"one-shot after its end", OneShot, false, 1.f, 1.1f, false, -1.f},
        {"one-shot ignores loop", OneShot, true, 1.f, 1.1f, false, -1.f},
        {"one-shot at pitch 2", OneShot, false, 2.f, 0.55f, false, -1.f},
    };
    for (const auto& c : cases) {
        // Clears the loop, clip or one-shot left by the previous case and rewinds, so every case
        // starts at 0.
        source->Stop();
        source->loop = c.loop;
        source->pitch = c.pitch;
        if (c.mode == Clip)
            source->Play();
        else
            source->PlayOneShot(source->clip);
        EXPECT_TRUE(source->isPlaying()) << c.what;
        // The clip moves by time times the size of the pitch: at pitch 2, 0.45 s reaches 0.9 and
        // still plays, while 0.55 s would reach 1.1 and has ended.
        Run(c.after);
        EXPECT_EQ(source->isPlaying(), c.playing) << c.what;
        if (c.time >= 0) {
            EXPECT_NEAR(source->time, c.time, 1e-3) << c.what;
        }
    }
}

TEST_F(AudioTest, OverlappingOneShotsAllCount) {
    auto shot = Tone(1.f, "shot");
    for (int i = 0; i < 4; ++i) {
        source->PlayOneShot(shot, 0.5f);
        Run(0.2f);
    }
    // The shots began at 0, 0.2, 0.4 and 0.6 s and it is now 0.8 s, so they stand at 0.8, 0.6, 0.4
    // and 0.2.
    EXPECT_EQ(source->oneShotCount(), 4);
    std::vector<AudioVoice> voices;
    source->CollectVoices(voices);
    ASSERT_EQ(voices.size(), 4u);
    EXPECT_NEAR(voices[0].position, 0.8, 1e-4) << "oldest first";
    EXPECT_NEAR(voices[3].position, 0.2, 1e-4);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
    Run(0.3f);  // the first ends at 1.0 s
    EXPECT_EQ(source->oneShotCount(), 3);
    // Now at 1.7 s, past the end of the last shot at 1.6 s.
    Run(0.6f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioTest, AFullOneShotTableDropsTheShotNearestItsEnd) {
    auto shot = Tone(1.f, "shot");
    source->PlayOneShot(shot);
    Run(0.5f);
    // Starts kMaxOneShots + 2 more shots, three too many with the first. No frame runs in between,
    // so the new ones all stay at position 0 and only the old one could show 0.5.
    for (int i = 1; i < AudioSource::kMaxOneShots + 3; ++i) source->PlayOneShot(shot);
    EXPECT_EQ(source->oneShotCount(), AudioSource::kMaxOneShots);
    std::vector<AudioVoice> voices;
    source->CollectVoices(voices);
    for (const auto& v : voices)
        EXPECT_EQ(v.position, 0.0) << "the half-played shot gave way first";
}

TEST_F(AudioTest, PlayDelayedWaitsThenPlays) {
    source->PlayDelayed(0.5f);
    Run(0.3f);
    EXPECT_TRUE(source->isPlaying()) << "waiting counts as playing";
    EXPECT_FLOAT_EQ(source->time, 0.f);
    EXPECT_NEAR(source->delayRemaining(), 0.2f, 1e-4);
    std::vector<AudioVoice> voices;
    source->CollectVoices(voices);
    EXPECT_TRUE(voices.empty()) << "nothing to hear yet";
    // The first 0.2 s use up the delay, and the other 0.5 s play the clip.
    Run(0.7f);
    EXPECT_NEAR(source->time, 0.5f, 1e-3);
    Run(0.6f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, TimelineFollowsGameTime) {
    source->Play();
    Run(0.5f);
    Time::timeScale = 0.f;
    Run(5.f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time, 0.5f, 1e-3);
    // At half speed, 0.9 s adds 0.45 and brings the clip to 0.95; the next 0.2 s adds 0.1 and
    // passes the end.
    Time::timeScale = 0.5f;
    Run(0.9f);
    EXPECT_TRUE(source->isPlaying());
    Run(0.2f);
    EXPECT_FALSE(source->isPlaying());
    // The time scale is global and SetUp does not reset it.
    Time::timeScale = 1.f;
}

TEST_F(AudioTest, PauseHoldsAndStopRewinds) {
    source->Play();
    source->PlayOneShot(source->clip);
    Run(0.3f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Longer than the 0.7 s left, so both the clip and the one-shot would have ended if pausing
    // did not hold them.
    Run(1.f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time, 0.3f, 1e-3);
    EXPECT_EQ(source->oneShotCount(), 1);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time, 0.f);
    // Stop drops the one-shots as well as rewinding the main clip.
    EXPECT_EQ(source->oneShotCount(), 0);

    // Play starts from a position set beforehand.
    source->time = 0.75f;
    source->Play();
    Run(0.2f);
    EXPECT_NEAR(source->time, 0.95f, 1e-3);
}

TEST_F(AudioTest, ListenerPauseHoldsAllButThoseThatIgnoreIt) {
    auto* menu = GameObject::Create("Menu")->AddComponent<AudioSource>();
    menu->clip = source->clip;
    menu->ignoreListenerPause = true;
    source->Play();
    menu->Play();
    // Set after both sources have started: the pause holds a playing source in place and takes its
    // voice away. TearDown lifts it.
    AudioListener::pause = true;
    Run(0.5f);
    EXPECT_FLOAT_EQ(source->time, 0.f);
    EXPECT_NEAR(menu->time, 0.5f, 1e-3);
    std::vector<AudioVoice> voices;
    source->CollectVoices(voices);
    EXPECT_TRUE(voices.empty());
}

// A pause panel stops time: the music plays on in real time, everything else holds where it is
// and is not heard (not its last moment over and over) until time runs again.
TEST_F(AudioTest, StandingTimeHoldsAndSilencesAllButWhatPlaysThroughPauses) {
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->clip = Tone(10.f);
    music->loop = true;
    music->ignoreListenerPause = true;
    source->loop = true;
    source->Play();
    music->Play();
    Time::timeScale = 0.f;
    Run(0.5f);
    std::vector<AudioVoice> voices;
    source->CollectVoices(voices);
    EXPECT_TRUE(voices.empty()) << "a held engine loop is silent";
    music->CollectVoices(voices);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0].throughPause);
    EXPECT_FLOAT_EQ(source->time, 0.f);
    EXPECT_NEAR(music->time, 0.5f, 1e-3);
    Time::timeScale = 1.f;
    Run(0.25f);
    EXPECT_NEAR(source->time, 0.25f, 1e-3);
    voices.clear();
    source->CollectVoices(voices);
    EXPECT_EQ(voices.size(), 1u);
}

// A voice says where it sounds from for the player to place it: placed (with its blend, where it
// is, how fast it moves and how it fades) or not placed at all.
TEST_F(AudioTest, VoicesSayWhereTheySoundFrom) {
    GameObject::Create("Ear")->AddComponent<AudioListener>();
    source->loop = true;
    source->minDistance = 2;
    source->maxDistance = 60;
    source->Play();
    struct Case {
        const char* what;
        float blend;
        bool placed;
        float heardBlend;
    } cases[] = {
        {"placed", 1.f, true, 1.f},
        {"half placed", 0.5f, true, 0.5f},
        {"blend past 1", 3.f, true, 1.f},
        {"not placed", 0.f, false, 0.f},
    };
    for (const Case& c : cases) {
        source->spatialBlend = c.blend;
        source->transform()->SetPosition({0, 0, 10});
        Run(0.05f);
        source->transform()->SetPosition({0, 0, 11});
        Run(0.05f);  // 1 m in a twentieth of a second
        std::vector<AudioVoice> voices;
        source->CollectVoices(voices);
        ASSERT_EQ(voices.size(), 1u) << c.what;
        const AudioVoice& v = voices[0];
        EXPECT_EQ(v.placed, c.placed) << c.what;
        EXPECT_FLOAT_EQ(v.blend, c.heardBlend) << c.what;
        EXPECT_NEAR(v.where.z, 11.f, 1e-4) << c.what;
        EXPECT_NEAR(v.velocity.z, 20.f, 1e-2) << c.what;
        EXPECT_FLOAT_EQ(v.minDistance, 2.f) << c.what;
        EXPECT_FLOAT_EQ(v.maxDistance, 60.f) << c.what;
    }
}

// Each start of the clip or of a one-shot is a voice of its own, known by its id for as long as it
// plays.
TEST_F(AudioTest, EachStartIsAVoiceOfItsOwn) {
    auto ids = [&] {
        std::vector<AudioVoice> voices;
        source->CollectVoices(voices);
        std::vector<uint64_t> out;
        for (const auto& v : voices) out.push_back(v.id);
        return out;
    };
    source->loop = true;
    source->Play();
    source->PlayOneShot(Tone(1.f, "shot"));
    std::vector<uint64_t> first = ids();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0], first[1]);
    Run(0.3f);
    EXPECT_EQ(ids(), first) << "the same voices a while later";
    source->Play();  // from the start again
    std::vector<uint64_t> again = ids();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_NE(again[0], first[0]) << "a restarted clip";
    EXPECT_EQ(again[1], first[1]) << "the one-shot plays on";
}

// A placed source closing in on the listener is heard higher, and its clip runs faster by as
// much; one moving away lower; a jump (a respawn) is no speed at all. The voice keeps the source's
// own pitch: the player shifts it as it hears the two move.
TEST_F(AudioTest, DopplerShiftsPlacedSourcesThatMove) {
    GameObject::Create("Ear")->AddComponent<AudioListener>();
    source->clip = Tone(100.f);
    source->spatialBlend = 1.f;
    source->Play();
    struct Case {
        const char* what;
        float speedTowards;  // metres a second along the line to the listener
        float factor;
    } cases[] = {
        {"standing", 0.f, 1.f},
        {"closing in at 34.3 m/s", 34.3f, 343.f / (343.f - 34.3f)},
        {"leaving at 34.3 m/s", -34.3f, 343.f / (343.f + 34.3f)},
    };
    for (const Case& c : cases) {
        source->transform()->SetPosition({0, 0, 100});
        Run(0.05f);  // a first frame here
        float before = source->time;
        source->transform()->SetPosition({0, 0, 100 - c.speedTowards * 0.05f});
        Run(0.05f);
        EXPECT_NEAR(source->DopplerFactor(), c.factor, 1e-3) << c.what;
        EXPECT_NEAR(source->time - before, 0.05f * c.factor, 1e-3) << c.what;
        std::vector<AudioVoice> voices;
        source->CollectVoices(voices);
        EXPECT_FLOAT_EQ(voices.at(0).pitch, 1.f) << c.what << ": the player adds the shift";
    }
    source->transform()->SetPosition({0, 0, 5});  // 95 m in one frame
    Run(0.05f);
    EXPECT_FLOAT_EQ(source->DopplerFactor(), 1.f) << "a jump";
}

TEST_F(AudioTest, ActiveSourcesAreTheEnabledOnes) {
    auto* other = GameObject::Create("Other")->AddComponent<AudioSource>();
    // The list is in the order the sources were created. Switching off the object and switching
    // off the component both take a source out of it.
    EXPECT_EQ(AudioSource::ActiveSources(), (std::vector<AudioSource*>{source, other}));
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_EQ(AudioSource::ActiveSources(), (std::vector<AudioSource*>{other}));
    EXPECT_FALSE(source->isPlaying()) << "a disabled source falls silent";
    other->SetEnabled(false);
    EXPECT_TRUE(AudioSource::ActiveSources().empty());

    // Playing on awake starts the clip when the source is enabled again.
    other->clip = Tone(1.f);
    // The clip was given while the source was off, and no Play call follows: enabling alone starts
    // it.
    other->SetEnabled(true);
    EXPECT_TRUE(other->isPlaying());
}

TEST_F(AudioTest, VoicesCarryVolumeAndMute) {
    auto* ear = GameObject::Create("Ear")->AddComponent<AudioListener>();
    ear->transform()->SetPosition({0, 0, 0});
    source->transform()->SetPosition({0, 0, 4});
    source->volume = 0.8f;
    source->Play();
    struct Case {
        bool mute;
        float spatialBlend, listenerVolume, expected;
    } cases[] = {
        {false, 0.f, 1.f, 0.8f},
        {true, 0.f, 1.f, 0.f},
        {false, 0.f, 0.5f, 0.4f},
        {false, 1.f, 1.f, 0.8f},  // placed four units away: the player fades it, not the voice
    };
    for (const auto& c : cases) {
        source->mute = c.mute;
        source->spatialBlend = c.spatialBlend;
        AudioListener::volume = c.listenerVolume;
        std::vector<AudioVoice> voices;
        source->CollectVoices(voices);
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_NEAR(voices[0].volume, c.expected, 1e-5);
    }
    AudioListener::volume = 1.f;
    EXPECT_EQ(AudioListener::Current(), ear);
}
