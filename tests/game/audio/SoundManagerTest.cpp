/*
 * Drives the sound manager through its public calls and then reads its source lists, counters and
 * flags directly. The fixture supplies a world, a clip catalogue and helpers that build a manager
 * and advance time; table tests open a world of their own for each case, because the live manager
 * is reached through one static instance. Effects sources are taken in list order, the first idle
 * one being used, so many checks rely on the index a sound lands on and on how many sounds were
 * started before it. Fades, timed sounds and housekeeping move on only when frames run, so what is
 * checked before the first frame is the immediate effect of a call.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AudioFixture.h"
#include "engine/platform/Debug.h"
#include "game/audio/RegionMusic.h"
#include "game/audio/Zix_Button.h"

using engine::AudioSource;
using engine::GameObject;

namespace {
class SoundManagerTest : public AudioFixture {};

std::vector<std::string> ChildNames(const SoundManager& m) {
    std::vector<std::string> names;
    for (auto* c : m.transform()->children()) names.push_back(c->gameObject()->name);
    return names;
}
}  // namespace

// ---- start-up ---------------------------------------------------------------------------------

TEST_F(SoundManagerTest, StartUpBuildsPermanentSourcesOnNamedChildren) {
    // The effects count is the fixed length less two: 5 gives 3, 3 gives 1 and 8 gives 6.
    struct Case {
        int fixedLength;
        int effects;
    };
    for (Case c : {Case{5, 3}, Case{3, 1}, Case{8, 6}}) {
        SCOPED_TRACE(c.fixedLength);
        // The world ends with the iteration and takes its manager along; a manager still alive
        // would make the next one a duplicate, which is removed.
        engine::World w;
        w.CreateScene("Menu", 1);
        SoundManager* m = Manager(c.fixedLength);
        EXPECT_EQ(SoundManager::instance.get(), m);
        EXPECT_EQ(m->gameObject()->name, "SoundManager");
        // Living in the persistent scene rather than in "Menu" is what lets the manager outlast
        // scene unloads.
        EXPECT_EQ(m->gameObject()->scene(), w.persistentScene());

        // Both music sources share the one Background child and both ambience sources the one
        // Ambiance child, while each effects source has a child of its own. The order matters too,
        // as children are also looked up by index.
        std::vector<std::string> expected{"Background"};
        for (int i = 0; i < c.effects; ++i) expected.push_back("SFX");
        expected.push_back("Ambiance");
        EXPECT_EQ(ChildNames(*m), expected);

        EXPECT_EQ(m->MusicSourceCount(), 2);
        EXPECT_EQ(m->EffectsSourceCount(), c.effects);
        EXPECT_EQ(m->AmbienceSourceCount(), 2);
        EXPECT_EQ(m->VoiceOverSourceCount(), 0);
        EXPECT_EQ(m->PoolSourceCount(), 0);

        // Music source 0 is the first source of the first child, and the menu music starts on
        // it at once.
        GameObject* first = m->transform()->GetChild(0)->gameObject();
        EXPECT_EQ(m->BackgroundMusic.get(), first);
        EXPECT_EQ(m->audioSourcesBGM[0].get(), first->GetComponent<AudioSource>());
        EXPECT_EQ(m->audioSourcesBGM[0]->clip, catalogue->DefaultMainMenuSound);
        EXPECT_TRUE(m->audioSourcesBGM[0]->isPlaying());
        EXPECT_FLOAT_EQ(m->audioSourcesBGM[0]->volume, 1.f);
        EXPECT_FALSE(m->audioSourcesBGM[1]->isPlaying());
        for (auto& s : m->audioSourcesBGM) EXPECT_TRUE(s->loop);
        for (auto& s : m->audioSourcesAmbiance) EXPECT_TRUE(s->loop);
        for (auto& s : m->audioSourcesSFX) {
            EXPECT_FALSE(s->playOnAwake);
            EXPECT_FALSE(s->isPlaying());
        }
        for (auto* child : m->transform()->children())
            EXPECT_EQ(child->position(), engine::Vector3::zero());
    }
}

TEST_F(SoundManagerTest, LaterDuplicateGoesAndTheFirstSurvivesSceneUnloads) {
    SoundManager* first = Manager();
    engine::Scene* next = world.CreateScene("Garage", 2);
    world.SetActiveScene(next);
    world.UnloadScene(scene);
    ASSERT_EQ(SoundManager::instance.get(), first);

    // A handle, because the object is about to be destroyed: it turns false then, where a raw
    // pointer would dangle. Removal waits for the end of the frame, so the handle still holds
    // right after creation.
    engine::Handle<SoundManager> duplicate = Manager();
    EXPECT_TRUE(duplicate) << "lives out the frame it arrived in";
    Frames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(SoundManager::instance.get(), first);
    // Still the 3 sources from start-up: the duplicate added none to the survivor.
    EXPECT_EQ(first->EffectsSourceCount(), 3);
}

TEST_F(SoundManagerTest, ReenablingTheLiveManagerKeepsItAndItsSources) {
    // Switching the object off and on must not make the manager take itself for a duplicate, which
    // would empty the handle after a frame, nor build its sources again, which would raise the
    // child count.
    engine::Handle<SoundManager> m = Manager();
    const int children = m->transform()->childCount();
    m->gameObject()->SetActive(false);
    m->gameObject()->SetActive(true);
    Frames(1);
    ASSERT_TRUE(m);
    EXPECT_EQ(SoundManager::instance.get(), m.get());
    EXPECT_EQ(m->transform()->childCount(), children);
    EXPECT_EQ(m->EffectsSourceCount(), 3);
}

TEST_F(SoundManagerTest, MissingCatalogueStartsNoMusic) {
    SoundManager* m = Manager(5, false);
    // The sources are built even without a catalogue; only the clips to play are lacking.
    EXPECT_EQ(m->MusicSourceCount(), 2);
    EXPECT_EQ(Playing(m->audioSourcesBGM), 0);
    m->ButtonClick();  // nothing to play, nothing breaks
    EXPECT_TRUE(EffectsOneShots(*m).empty());
}

// ---- effects growth, pool and housekeeping ----------------------------------------------------

TEST_F(SoundManagerTest, FourthOverlappingOneShotGrowsAPermanentSource) {
    SoundManager* m = Manager();
    // No frame runs between the calls, so the three start-up sources are still busy when the
    // fourth sound asks for one. The 1 + 3 + 1 children from start-up then become 6.
    for (int i = 0; i < 4; ++i) m->PlaySoundSFX(catalogue->crashSounds[0]);
    ASSERT_EQ(m->EffectsSourceCount(), 4);
    EXPECT_EQ(Playing(m->audioSourcesSFX), 4);
    EXPECT_EQ(m->transform()->childCount(), 6) << "one new child after Ambiance";

    Seconds(10.5f);  // the clips end after 1 s; housekeeping runs at 10 s
    EXPECT_EQ(m->EffectsSourceCount(), 4) << "index 3 is below FixedLength";
    EXPECT_EQ(m->PoolSourceCount(), 0);
    // Housekeeping switches off the object of an idle source but keeps the source in the list.
    for (auto& s : m->audioSourcesSFX) EXPECT_FALSE(s->gameObject()->activeSelf());

    // The parked sources come back for the next sound.
    m->PlaySoundSFX(catalogue->ButtonClip);
    EXPECT_TRUE(m->audioSourcesSFX[0]->gameObject()->activeSelf());
    EXPECT_EQ(OneShots(*m->audioSourcesSFX[0]), std::vector<std::string>{"ButtonClip"});
}

TEST_F(SoundManagerTest, SourcesFromFixedLengthOnGoToThePoolAndAreReused) {
    SoundManager* m = Manager();
    // Three sounds use the start-up sources and three more make new ones, giving indices 0 to 5.
    // With a fixed length of 5, only index 5 lies beyond what the list keeps when idle.
    for (int i = 0; i < 6; ++i) m->PlaySoundSFX(catalogue->crashSounds[0]);
    ASSERT_EQ(m->EffectsSourceCount(), 6);
    const int children = m->transform()->childCount();
    engine::Handle<AudioSource> sixth = m->audioSourcesSFX[5];

    Seconds(10.5f);
    EXPECT_EQ(m->EffectsSourceCount(), 5);
    ASSERT_EQ(m->PoolSourceCount(), 1);
    // The pooled source is the same object, switched off and without its clip. It remains a child
    // of the manager, which is why the child count stays the same through the whole round trip.
    EXPECT_EQ(m->_poolAudioSources[0], sixth);
    EXPECT_FALSE(sixth->gameObject()->activeSelf());
    EXPECT_EQ(sixth->clip, nullptr);

    for (int i = 0; i < 6; ++i) m->PlaySoundSFX(catalogue->crashSounds[1]);
    EXPECT_EQ(m->EffectsSourceCount(), 6);
    EXPECT_EQ(m->PoolSourceCount(), 0);
    EXPECT_EQ(m->audioSourcesSFX[5], sixth) << "taken from the pool, not made anew";
    EXPECT_EQ(m->transform()->childCount(), children);
    EXPECT_TRUE(sixth->isPlaying());
}

TEST_F(SoundManagerTest, HousekeepingRunsEveryTenSecondsOfPhysicsAndIsPostponed) {
    SoundManager* m = Manager();
    // Just short of the 10 s mark the idle sources are still on. The tolerance below allows for
    // time advancing in whole steps.
    Seconds(9.8f);
    EXPECT_TRUE(m->audioSourcesSFX[0]->gameObject()->activeSelf());
    EXPECT_NEAR(m->checkTime, 10.f - 9.8f, 0.03f);
    Seconds(0.3f);
    EXPECT_FALSE(m->audioSourcesSFX[0]->gameObject()->activeSelf());
    // At 10.1 s the pass has run and the countdown has started over, so about 9.9 s should be
    // left.
    EXPECT_GT(m->checkTime, 9.7f);

    // Each of these puts the next pass a full 10 s away.
    const std::vector<std::pair<const char*, std::function<void()>>> postponers{
        {"PauseAllSound", [&] { m->PauseAllSound(); }},
        {"delayed loop", [&] { m->PlaySoundSFX(catalogue->ButtonClip, 0.5f, 1.f); }},
        {"delayed once", [&] { m->PlaySoundSFX(catalogue->ButtonClip, 0.5f, true); }},
    };
    // Four seconds first bring the countdown well below 10, so that the reset shows. No wait
    // reaches zero, so a value of 10 comes from the call and not from a pass that happened to run.
    for (auto& [name, call] : postponers) {
        SCOPED_TRACE(name);
        Seconds(4.f);
        call();
        EXPECT_FLOAT_EQ(m->checkTime, 10.f);
    }

    // Stopped time stops the countdown.
    const float before = m->checkTime;
    // The countdown runs on scaled physics time, so at a scale of 0 it must not move at all.
    engine::Time::timeScale = 0.f;
    Seconds(2.f);
    EXPECT_FLOAT_EQ(m->checkTime, before);
}

// ---- music pair switch and cross-fade ---------------------------------------------------------

TEST_F(SoundManagerTest, PairSwitchVariants) {
    enum class Op { PlayBackGround, Change, ChangeTimed };
    struct Case {
        const char* name;
        bool musicPlaying;
        Op op;
        int newIndex;  // -1: nothing happens
        bool fades;
    };
    const Case cases[] = {
        {"silent PlayBackGround starts source 0 at once", false, Op::PlayBackGround, 0, false},
        {"silent ChangeBackgroundSound fades into source 0", false, Op::Change, 0, true},
        {"silent ChangeBackgroundSound(t) does nothing", false, Op::ChangeTimed, -1, false},
        {"playing PlayBackGround fades into source 1", true, Op::PlayBackGround, 1, true},
        {"playing ChangeBackgroundSound fades into source 1", true, Op::Change, 1, true},
        {"playing ChangeBackgroundSound(t) fades into source 1", true, Op::ChangeTimed, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World w;
        w.CreateScene("Menu", 1);
        // The silent cases come from a manager without a catalogue, which starts no music. The
        // clip to play is still taken from the fixture's catalogue. When music does play it is on
        // source 0, so the new clip belongs on source 1.
        SoundManager* m = Manager(5, c.musicPlaying);
        auto clip = catalogue->GamePlaySound;
        switch (c.op) {
            case Op::PlayBackGround:
                m->PlayBackGround(clip);
                break;
            case Op::Change:
                m->ChangeBackgroundSound(clip);
                break;
            case Op::ChangeTimed:
                m->ChangeBackgroundSound(clip, 1.f);
                break;
        }
        // A fade shows as one running routine; an immediate start, or no start, leaves none.
        EXPECT_EQ(w.routineCount(), c.fades ? 1u : 0u);
        // The timed form needs music to fade from. In silence it must leave both sources without a
        // clip, not merely without sound.
        if (c.newIndex < 0) {
            EXPECT_EQ(Playing(m->audioSourcesBGM), 0);
            EXPECT_EQ(m->audioSourcesBGM[0]->clip, nullptr);
            EXPECT_EQ(m->audioSourcesBGM[1]->clip, nullptr);
            continue;
        }
        AudioSource* fresh = m->audioSourcesBGM[static_cast<size_t>(c.newIndex)].get();
        AudioSource* other = m->audioSourcesBGM[static_cast<size_t>(1 - c.newIndex)].get();
        EXPECT_EQ(fresh->clip, clip);
        EXPECT_TRUE(fresh->loop);
        EXPECT_TRUE(fresh->isPlaying());
        // Enough frames for a fade to finish, so that the fading and the immediate cases can be
        // held to the same end state.
        for (int i = 0; i < 150; ++i) w.Frame(kFrame);
        EXPECT_TRUE(fresh->isPlaying());
        EXPECT_NEAR(fresh->volume, 1.f, 1e-4f);
        EXPECT_FALSE(other->isPlaying());
    }
}

TEST_F(SoundManagerTest, CrossFadeTakesTwentyStepsAndRestartsTheNewSource) {
    struct Case {
        float musicVolume;
        float oldEnd;
    };
    // Each of the 20 steps moves both volumes by MusicVolume / 20. At 1 the old source drops by
    // 0.05 a step and reaches 0; at 0.5 it drops by 0.025 a step, ends at 0.5 and is stopped while
    // still at that volume.
    for (Case c : {Case{1.f, 0.f}, Case{0.5f, 0.5f}}) {
        SCOPED_TRACE(c.musicVolume);
        engine::World w;
        w.CreateScene("Menu", 1);
        SoundManager* m = Manager();
        m->MusicVolume = c.musicVolume;
        AudioSource* old = m->audioSourcesBGM[0].get();
        AudioSource* fresh = m->audioSourcesBGM[1].get();

        m->ChangeBackgroundSound(catalogue->GamePlaySound);
        // The first change comes before the first wait.
        EXPECT_NEAR(fresh->volume, c.musicVolume / 20.f, 1e-5f);
        EXPECT_NEAR(old->volume, 1.f - c.musicVolume / 20.f, 1e-5f);

        // The first entry stands for the change made inside the call, before any frame; the loop
        // adds the other 19.
        std::vector<float> changesAt{0.f};
        float last = fresh->volume, elapsed = 0.f, timeBeforeEnd = 0.f;
        // The limit on elapsed time makes a fade that never ends fail the checks below instead of
        // hanging the test.
        while (w.routineCount() > 0 && elapsed < 5.f) {
            // Read before the frame because the end of the fade rewinds the new source. The last
            // value kept is its position just before that, close to 2 s.
            timeBeforeEnd = fresh->time;
            w.Frame(kFrame);
            elapsed += kFrame;
            if (fresh->volume != last) {
                changesAt.push_back(elapsed);
                last = fresh->volume;
            }
        }
        // 20 levels in all; the last wait ends the fade without a 21st change.
        ASSERT_EQ(changesAt.size(), 20u);
        // A wait of 0.1 s can end only on a frame, so each gap may be off by up to one frame.
        for (size_t i = 1; i < changesAt.size(); ++i)
            EXPECT_NEAR(changesAt[i] - changesAt[i - 1], 0.1f, kFrame + 1e-4f);
        EXPECT_NEAR(elapsed, 2.f, 3 * kFrame);

        EXPECT_NEAR(fresh->volume, c.musicVolume, 1e-4f);
        EXPECT_NEAR(old->volume, c.oldEnd, 1e-4f);
        EXPECT_FALSE(old->isPlaying());
        EXPECT_TRUE(fresh->isPlaying());
        EXPECT_GT(timeBeforeEnd, 1.9f);
        EXPECT_LT(fresh->time, 0.05f) << "restarted from its beginning";
    }
}

// ---- pause, resume and mute flags -------------------------------------------------------------

TEST_F(SoundManagerTest, PauseSilencesEverythingAndResumeBringsBackWhatWasHeard) {
    SoundManager* m = Manager();
    // This source does not belong to the manager: a pause has to reach the other sources in the
    // world as well, and resume has to give them back.
    auto* engineSound = GameObject::Create("Bike")->AddComponent<AudioSource>();
    engineSound->clip = Clip("IdleEngine", 2.f);
    engineSound->loop = true;
    engineSound->Play();
    m->PlaySoundSFX(catalogue->crashSounds[0]);
    Frames(1);

    m->PauseAllSound();
    EXPECT_TRUE(m->IsPauseSound);
    EXPECT_TRUE(engineSound->mute);
    for (auto* ch : {&m->audioSourcesBGM, &m->audioSourcesSFX, &m->audioSourcesAmbiance})
        for (auto& s : *ch) EXPECT_TRUE(s->mute);
    // Housekeeping ran first: the idle effects sources are off and were not captured.
    EXPECT_TRUE(m->audioSourcesSFX[0]->gameObject()->activeSelf());
    EXPECT_FALSE(m->audioSourcesSFX[1]->gameObject()->activeSelf());

    // A one-shot after the pause is heard (the race plays its finish sound this way).
    m->PlaySoundSFX(catalogue->ButtonClip);
    // Source 0 still holds the crash sound, so the first idle one is source 1, which the pause had
    // muted and switched off. Taking it for a sound switches it on and unmutes it.
    AudioSource* late = m->audioSourcesSFX[1].get();
    EXPECT_FALSE(late->mute);
    EXPECT_EQ(OneShots(*late), std::vector<std::string>{"ButtonClip"});

    m->ResumeAllsounds();
    EXPECT_FALSE(m->IsPauseSound);
    EXPECT_FALSE(engineSound->mute);
    // Effects source 2 was idle and not captured, yet it is unmuted too: besides the captured
    // sources, resume unmutes the channels whose mute flag is off.
    for (auto* ch : {&m->audioSourcesBGM, &m->audioSourcesSFX, &m->audioSourcesAmbiance})
        for (auto& s : *ch) EXPECT_FALSE(s->mute);
}

TEST_F(SoundManagerTest, MuteFlagsOutsideAndDuringAPause) {
    using Channel = std::vector<SoundManager::Source> SoundManager::*;
    // Pointers to members let one body run the same steps on all four channels.
    struct Case {
        const char* name;
        void (SoundManager::*mute)(bool);
        bool SoundManager::*flag;
        Channel channel;
    };
    const Case cases[] = {
        {"music", &SoundManager::MuteBackGround, &SoundManager::IsMuteBackgrounds,
         &SoundManager::audioSourcesBGM},
        {"effects", &SoundManager::MuteSFX, &SoundManager::IsMuteSFX,
         &SoundManager::audioSourcesSFX},
        {"ambience", &SoundManager::MuteAmbiance, &SoundManager::IsMuteAmbiance,
         &SoundManager::audioSourcesAmbiance},
        {"voice-over", &SoundManager::MuteVoiceOver, &SoundManager::IsMuteVoicOvers,
         &SoundManager::audioSourcesVoiceOvers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World w;
        w.CreateScene("Menu", 1);
        SoundManager* m = Manager();
        m->PlayVoiceOver(catalogue->ButtonClip);  // gives the voice-over channel a source
        auto& sources = m->*c.channel;
        ASSERT_FALSE(sources.empty());

        (m->*c.mute)(true);
        EXPECT_TRUE(m->*c.flag);
        for (auto& s : sources) EXPECT_TRUE(s->mute) << "muted at once outside a pause";
        (m->*c.mute)(false);
        for (auto& s : sources) EXPECT_FALSE(s->mute);

        // From here to the resume the mute calls may change only the flag, so the pause's own mute
        // holds whichever value is passed. The last call leaves the flag on, which is the state
        // the resume then meets.
        m->PauseAllSound();
        (m->*c.mute)(false);
        EXPECT_FALSE(m->*c.flag);
        for (auto& s : sources) EXPECT_TRUE(s->mute) << "only the flag changes while paused";
        (m->*c.mute)(true);
        EXPECT_TRUE(m->*c.flag);

        // Resume skips the muted channel; its sources come back only if they were captured.
        m->ResumeAllsounds();
        for (auto& s : sources) {
            bool captured = false;
            for (auto& t : m->temp) captured |= t == s;
            EXPECT_EQ(s->mute, !captured);
        }
    }
}

TEST_F(SoundManagerTest, MutedEffectsDuringPauseStillComeBackThroughTheCapturedList) {
    SoundManager* m = Manager();
    // These occupy sources 0 and 1, so the pause captures those two and not source 2.
    for (int i = 0; i < 2; ++i) m->PlaySoundSFX(catalogue->crashSounds[0]);
    m->PauseAllSound();  // the third effects source is idle and gets switched off
    m->MuteSFX(true);
    m->ResumeAllsounds();
    // Captured sources are unmuted one by one whatever the channel's flag says. Source 2 could
    // only come back with its whole channel, which the flag holds back.
    EXPECT_FALSE(m->audioSourcesSFX[0]->mute);
    EXPECT_FALSE(m->audioSourcesSFX[1]->mute);
    EXPECT_TRUE(m->audioSourcesSFX[2]->mute);
    EXPECT_FALSE(m->audioSourcesBGM[0]->mute);
}

TEST_F(SoundManagerTest, ResumeWithoutPauseUnmutesChannelsAndLogs) {
    SoundManager* m = Manager();
    for (auto& s : m->audioSourcesBGM) s->mute = true;
    // Emptied first, so that the text found below can only come from this resume.
    engine::Debug::Clear();
    m->ResumeAllsounds();
    for (auto& s : m->audioSourcesBGM) EXPECT_FALSE(s->mute);
    EXPECT_TRUE(engine::Debug::Contains("ResumeAllsounds"));

    // Sources destroyed since the pause are skipped.
    auto* extra = GameObject::Create("Horn")->AddComponent<AudioSource>();
    m->PauseAllSound();
    engine::Destroy(extra->gameObject());
    // Destruction takes effect with the frame, so without this one the captured source would still
    // exist at the resume.
    Frames(1);
    m->ResumeAllsounds();
    EXPECT_FALSE(m->IsPauseSound);
}

// ---- looped, timed and delayed forms ----------------------------------------------------------

TEST_F(SoundManagerTest, TimedCountedAndDelayedForms) {
    SoundManager* m = Manager();
    auto half = Clip("half", 0.5f);

    // The type of the second argument picks the form: a float is a length in seconds, an int a
    // number of plays.
    m->PlaySoundSFX(half, 1.5f);  // loops for 1.5 s, audibly
    AudioSource* timed = m->audioSourcesSFX[0].get();
    EXPECT_TRUE(timed->loop);
    EXPECT_FALSE(timed->mute);
    EXPECT_TRUE(timed->isPlaying());

    // Three plays of a 0.5 s clip last 1.5 s, so this one and the timed loop end together.
    m->PlaySoundSFX(half, 3);  // three plays back to back, then silence
    AudioSource* counted = m->audioSourcesSFX[1].get();
    EXPECT_TRUE(counted->isPlaying());

    m->PlaySoundSFX(half, 1.f, 2.f);  // starts after 1 s, loops until 3 s
    AudioSource* delayedLoop = m->audioSourcesSFX[2].get();
    EXPECT_TRUE(delayedLoop->isPlaying()) << "a waiting source is not taken for an idle one";
    EXPECT_NEAR(delayedLoop->delayRemaining(), 1.f, 1e-5f);

    // A bool in third place asks for a single play after the delay, where a float there is the
    // loop's length. The three sources before it are all taken, the waiting one included, so this
    // sound grows a fourth.
    m->PlaySoundSFX(half, 0.5f, true);
    AudioSource* delayedOnce = m->audioSourcesSFX[3].get();
    EXPECT_FALSE(delayedOnce->loop);

    // At 1.2 s the first two have 0.3 s to go, the delayed loop has been sounding for 0.2 s, and
    // the delayed single play ended at 1.0 s.
    Seconds(1.2f);
    EXPECT_TRUE(timed->isPlaying());
    EXPECT_TRUE(counted->isPlaying());
    EXPECT_TRUE(delayedLoop->isPlaying());
    EXPECT_FALSE(delayedOnce->isPlaying()) << "0.5 s delay + 0.5 s clip";

    Seconds(0.4f);  // 1.6 s
    EXPECT_FALSE(timed->isPlaying());
    EXPECT_FALSE(timed->loop);
    EXPECT_FALSE(timed->gameObject()->activeSelf());
    EXPECT_FALSE(counted->isPlaying());
    EXPECT_FALSE(counted->loop);

    // The delayed loop ends at 1 + 2 = 3 s; checking at 2.9 s and again at 3.1 s brackets that
    // moment.
    Seconds(1.3f);  // 2.9 s
    EXPECT_TRUE(delayedLoop->isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(delayedLoop->isPlaying());
    EXPECT_FALSE(delayedLoop->gameObject()->activeSelf());
}

TEST_F(SoundManagerTest, VoiceOverAndAmbienceAcquireWithTheirFlags) {
    SoundManager* m = Manager();
    // Set while the channel has no source yet: one made later must take its mute from the flag.
    m->MuteVoiceOver(true);
    m->PlayVoiceOver(catalogue->ButtonClip);
    ASSERT_EQ(m->VoiceOverSourceCount(), 1);
    EXPECT_TRUE(m->audioSourcesVoiceOvers[0]->mute);
    EXPECT_FALSE(m->audioSourcesVoiceOvers[0]->loop);
    m->StopVoiceOver();
    EXPECT_FALSE(m->audioSourcesVoiceOvers[0]->gameObject()->activeSelf());

    auto wind = Clip("wind", 3.f), rain = Clip("rain", 3.f);
    m->PlayAmbience(wind);
    AudioSource* a = m->audioSourcesAmbiance[0].get();
    EXPECT_EQ(a->clip, wind);
    EXPECT_TRUE(a->loop);
    EXPECT_TRUE(a->isPlaying());

    m->ChangeChangeAmbianceSound(rain, wind);  // fades wind out into rain on the idle source
    AudioSource* b = m->audioSourcesAmbiance[1].get();
    EXPECT_EQ(b->clip, rain);
    // Long enough for the fade to end, which is when the old source stops.
    Seconds(2.5f);
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(a->isPlaying());

    // Stopping everything switches the ambience object off; a replacing start brings it back.
    m->StopAmbiance();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // The second argument asks for a replacing start: the clip goes to the first source and the
    // other is not started.
    m->PlayAmbience(wind, true);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->clip, wind);
    // ... and only the new clip: the other source of the pair keeps its old clip silent.
    EXPECT_EQ(b->clip, rain);
    EXPECT_FALSE(b->isPlaying());

    // A source that stopped with the old clip still on it takes the new one directly.
    m->StopAmbiance(wind);
    // Now neither source plays, and only the first still carries wind, the old clip that the
    // change looks for. No frame runs before the checks, so the new clip has to start within the
    // call.
    m->audioSourcesAmbiance[1]->Stop();
    m->ChangeChangeAmbianceSound(rain, wind);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->clip, rain);
}

// ---- buttons ----------------------------------------------------------------------------------

TEST_F(SoundManagerTest, RegisteredButtonsPlayTheirClickSoundOnce) {
    struct Case {
        const char* objectName;
        const char* clip;
    };
    // The name is matched exactly, capitals included: "Cross" gets its own clip, while "cross"
    // gets the common one like any other name.
    for (Case c :
         {Case{"Cross", "CrossClip"}, Case{"Play", "ButtonClip"}, Case{"cross", "ButtonClip"}}) {
        SCOPED_TRACE(c.objectName);
        engine::World w;
        w.CreateScene("Menu", 1);
        SoundManager* m = Manager();
        auto* button = GameObject::Create(c.objectName)->AddComponent<Zix_Button>();
        ASSERT_EQ(m->Zix_Button_Added.size(), 1u);

        button->Press();
        EXPECT_EQ(EffectsOneShots(*m), std::vector<std::string>{c.clip});

        // Each round must remove the click listener as well as the list entry. One left behind
        // would add a second sound to the press below.
        for (int i = 0; i < 3; ++i) {
            button->SetEnabled(false);
            EXPECT_TRUE(m->Zix_Button_Added.empty());
            button->SetEnabled(true);
        }
        button->gameObject()->SetActive(false);
        button->gameObject()->SetActive(true);
        // Stopping the sources clears the earlier one-shots, so the list read next holds only what
        // this press started.
        for (auto& s : m->audioSourcesSFX) s->Stop();
        button->Press();
        EXPECT_EQ(EffectsOneShots(*m), std::vector<std::string>{c.clip}) << "exactly one sound";
        EXPECT_EQ(m->Zix_Button_Added.size(), 1u);

        button->SetEnabled(false);
        for (auto& s : m->audioSourcesSFX) s->Stop();
        // Fired directly instead of through Press, so that the silence shows the manager's
        // listener is gone, whatever a disabled button does with a press.
        button->onClick.Invoke();
        EXPECT_TRUE(EffectsOneShots(*m).empty()) << "unregistered buttons are silent";
    }
}

TEST_F(SoundManagerTest, ButtonsWithoutAManagerStaySilent) {
    // Enabled before there is a manager, so it has nowhere to register, and the manager made
    // afterwards does not go looking for buttons that already exist.
    auto* early = GameObject::Create("Play")->AddComponent<Zix_Button>();
    SoundManager* m = Manager();
    early->Press();
    EXPECT_TRUE(EffectsOneShots(*m).empty());
    EXPECT_TRUE(m->Zix_Button_Added.empty());
}

// A region's own race music, when its scene has one, in place of the catalogue's; without one (or
// one naming no clip) the catalogue's, and nothing without a catalogue either.
TEST_F(SoundManagerTest, TheRaceMusicIsTheRegionsOwnOrElseTheCatalogues) {
    auto own = Clip("Dunes", 8.f);
    const struct {
        const char* what;
        bool region, regionClip, withCatalogue;
        std::shared_ptr<engine::AudioClip> want;
    } cases[] = {
        {"no region music", false, false, true, catalogue->GamePlaySound},
        {"the region's own", true, true, true, own},
        {"a region music without a clip", true, false, true, catalogue->GamePlaySound},
        {"neither", false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The lookup is given only the manager and has to find the region's component itself, so a
        // fresh world keeps the music object of one case out of the next.
        engine::World w;
        w.CreateScene("Race", 1);
        SoundManager* m = Manager(5, c.withCatalogue);
        if (c.region) {
            auto* music = GameObject::Create("Music")->AddComponent<RegionMusic>();
            if (c.regionClip) music->GamePlaySound = own;
        }
        EXPECT_EQ(RegionMusic::Of(m), c.want);
    }
}
