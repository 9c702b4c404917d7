/*
 * Exercises the small audio and effect components by stepping a world frame by frame and looking
 * at what is active, playing or destroyed. Timer tests check just before and just after the moment
 * something should happen, so a wrong duration fails on one side or the other. Two tests make a
 * world of their own for each case, which keeps one case's objects out of the next. The last test
 * runs no frames and compares the sound catalogue in the content directory with the type's
 * registered fields.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AudioFixture.h"
#include "engine/core/Reflection.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Content.h"
#include "game/audio/AudioSourceDelay.h"
#include "game/audio/MySoundPlayer.h"
#include "game/audio/ParticleManager.h"
#include "game/audio/UnscaledTimeParticle.h"

using engine::GameObject;
using engine::Handle;

namespace {
class EffectHelpers : public AudioFixture {
  protected:
    ParticleManager* Particles() {
        return GameObject::Create("Particles")->AddComponent<ParticleManager>();
    }
    // The effect starts hidden, so if it is active later, the manager has shown it.
    static GameObject* Effect(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
};
}  // namespace

TEST_F(EffectHelpers, ParticleManagerFirstOneRegistersLaterOnesGo) {
    ParticleManager* first = Particles();
    // A Handle, not a raw pointer, because this component is expected to be destroyed; the handle
    // then tests false.
    Handle<ParticleManager> second = Particles();
    Frames(1);
    EXPECT_EQ(ParticleManager::_instance.get(), first);
    EXPECT_FALSE(second);

    // It is not kept across loads: once its scene goes, the next scene's manager registers.
    engine::Scene* next = world.CreateScene("Garage", 2);
    // The next scene becomes active before the old one is unloaded, so the third manager has a
    // live scene to be created in.
    world.SetActiveScene(next);
    world.UnloadScene(scene);
    EXPECT_FALSE(ParticleManager::_instance);
    ParticleManager* third = Particles();
    EXPECT_EQ(ParticleManager::_instance.get(), third);
}

TEST_F(EffectHelpers, ShowParticleCopyIsDestroyedAfterItsLifetime) {
    ParticleManager* pm = Particles();
    GameObject* original = Effect("Sparks");
    // The arguments are a lifetime of 2 s, the position 1, 2, 3 and true to show a copy instead of
    // the object itself.
    pm->ShowParticle(original, 2.f, 1.f, 2.f, 3.f, true);
    GameObject* copy = nullptr;
    // The copy is found by its name, which contains the original's; the original is excluded by
    // pointer.
    for (auto& go : world.objects())
        if (go.get() != original && go->name.find("Sparks") != std::string::npos) copy = go.get();
    ASSERT_NE(copy, nullptr);
    Handle<GameObject> handle = copy;
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->position(), (engine::Vector3{1.f, 2.f, 3.f}));
    EXPECT_FALSE(original->activeSelf());
    // 114 frames stop short of the 2 s lifetime, and 12 more reach 2.1 s.
    Seconds(1.9f);
    EXPECT_TRUE(handle);
    Seconds(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(EffectHelpers, ShowParticleInPlaceIsHiddenByTheLatestShowOnly) {
    ParticleManager* pm = Particles();
    GameObject* effect = Effect("Dust");
    pm->ShowParticle(effect, 2.f, 0.f, 0.f, 5.f, false);
    EXPECT_TRUE(effect->activeSelf());
    Seconds(1.f);
    pm->ShowParticle(effect, 2.f, 0.f, 0.f, 9.f, false);  // moves it and shows it anew
    EXPECT_EQ(effect->transform()->position(), (engine::Vector3{0.f, 0.f, 9.f}));
    // The first show would end at 2 s and the second, made at 1 s, ends at 3 s. This check falls
    // at 2.5 s and the next at 3.1 s, so a first timer still in force would hide the effect too
    // early.
    Seconds(1.5f);  // past the first timer: a later show is not cut short
    EXPECT_TRUE(effect->activeSelf());
    Seconds(0.6f);  // past the second
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(EffectHelpers, ParticleTimersCountGameTime) {
    ParticleManager* pm = Particles();
    pm->LevelCompleted = Effect("Confetti");
    pm->UnlockItem = Effect("Unlock");

    engine::Time::timeScale = 0.f;
    pm->PlayCompleteParticles();
    // Eight real seconds outlast the 6 s timer but add no game time. The 5.9 s and 0.2 s that
    // follow therefore end just before and just after it.
    Seconds(8.f);
    EXPECT_TRUE(pm->LevelCompleted->activeSelf()) << "stopped time holds the 6 s timer";
    engine::Time::timeScale = 1.f;
    Seconds(5.9f);
    EXPECT_TRUE(pm->LevelCompleted->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(pm->LevelCompleted->activeSelf());

    pm->PlayUnlockItemParticles();
    Seconds(30.f);
    EXPECT_TRUE(pm->UnlockItem->activeSelf()) << "nothing hides the unlock effect";
}

TEST_F(EffectHelpers, UnscaledTimeParticleRunsOnlyWhileTimeIsStopped) {
    struct Case {
        float timeScale;
        bool helper;
        float expectedTime;  // after one real second
    };
    // At scale 0 only the helper moves the particles on. At scale 1 it must add nothing, or the
    // time would reach 2. At 0.005 it still steps in: 0.005 s of game time plus 1 s from the
    // helper.
    const Case cases[] = {
        {0.f, true, 1.f}, {0.f, false, 0.f}, {1.f, true, 1.f}, {0.005f, true, 1.005f}};
    for (Case c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " helper " << c.helper);
        engine::World w;
        w.CreateScene("Result", 1);
        GameObject* go = GameObject::Create("Stars");
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        UnscaledTimeParticle* helper =
            c.helper ? go->AddComponent<UnscaledTimeParticle>() : nullptr;
        if (helper) {
            EXPECT_EQ(helper->particleSystem.get(), ps);
        }
        ps->Play();
        engine::Time::timeScale = c.timeScale;
        for (int i = 0; i < 60; ++i) w.Frame(kFrame);
        // Restored inside the loop so that the next case starts at normal speed.
        engine::Time::timeScale = 1.f;
        // The tolerance of 0.02 is a little over one frame of 1/60 s, so being one frame off still
        // passes.
        EXPECT_NEAR(ps->time(), c.expectedTime, 0.02f);
    }
}

TEST_F(EffectHelpers, AudioSourceDelayStartsItsSourceLater) {
    for (bool onStart : {true, false}) {
        SCOPED_TRACE(onStart);
        engine::World w;
        w.CreateScene("Menu", 1);
        GameObject* go = GameObject::Create("Cheer");
        go->SetActive(false);
        auto* source = go->AddComponent<engine::AudioSource>();
        // With playOnAwake off, only the delay component can start the source.
        source->playOnAwake = false;
        source->clip = Clip("cheer", 2.f);
        auto* delay = go->AddComponent<AudioSourceDelay>();
        delay->delay = 1.f;
        delay->playOnStart = onStart;
        go->SetActive(true);
        for (int i = 0; i < 30; ++i) w.Frame(kFrame);
        EXPECT_EQ(source->isPlaying(), onStart);
        // After half of the 1 s delay the source already reports playing, but its time is still 0.
        EXPECT_EQ(source->isPlaying() && source->time == 0.f, onStart) << "still waiting";
        if (!onStart) delay->Play();
        // These 70 frames bring the total to about 1.67 s. Started at once, the clip has played
        // about 0.67 s; started by Play at 0.5 s, about 0.17 s. Both are well inside the 2 s clip.
        for (int i = 0; i < 70; ++i) w.Frame(kFrame);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_GT(source->time, onStart ? 0.4f : 0.f);
    }
}

TEST_F(EffectHelpers, MySoundPlayerClicksThroughTheManager) {
    GameObject::Create("Back")
        ->AddComponent<MySoundPlayer>()
        ->ButtonClick();  // no manager: nothing
    SoundManager* m = Manager();
    auto* player = GameObject::Create("Back")->AddComponent<MySoundPlayer>();
    player->ButtonClick();
    // Comparing the whole list also proves that one click makes exactly one sound.
    EXPECT_EQ(EffectsOneShots(*m), std::vector<std::string>{"ButtonClip"});
}

// The catalogue file names a clip of its own name for every field; a typo would silently
// leave a sound out.
TEST(SoundCatalogueFile, NamesEveryClip) {
    engine::World w;
    engine::Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    auto sounds = engine::Assets::Load<SFX_Sounds>("SFX_Sounds.json");
    ASSERT_TRUE(sounds);
    const auto& type = engine::TypeOf<SFX_Sounds>();
    int clips = 0;
    for (const auto& f : type.fields) {
        // A clip field reads back as the clip's name, which is why it can be compared with the
        // field's own name.
        engine::Json v = engine::ReadField(static_cast<engine::Object*>(sounds.get()), f);
        SCOPED_TRACE(f.name);
        if (f.name == "crashSounds") {
            EXPECT_EQ(v, (engine::Json{"crash1", "crash2", "crash3"}));
        } else {
            EXPECT_EQ(v, f.name);
            ++clips;
        }
    }
    // Counts the fields other than crashSounds, so adding a clip field to SFX_Sounds means raising
    // this number as well as naming the clip in the file.
    EXPECT_EQ(clips, 20);
}
