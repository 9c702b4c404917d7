// A world with one scene, clips made in code and a catalogue that names them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/audio/SFX_Sounds.h"
#include "game/audio/SoundManager.h"

// Tests derive from this, build a manager with Manager() when they need one, and advance the world
// with Frames or Seconds.
class AudioFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        // timeScale is global and outlives the world, so it is reset before and after each test; a
        // test that stops time cannot then slow the next one.
        engine::Time::timeScale = 1.f;
        scene = world.CreateScene("Menu", 1);
        catalogue = std::make_shared<SFX_Sounds>();
        catalogue->ButtonClip = Clip("ButtonClip", 0.08f);
        catalogue->CrossClip = Clip("CrossClip", 0.14f);
        catalogue->DefaultMainMenuSound = Clip("DefaultMainMenuSound", 9.f);
        catalogue->GamePlaySound = Clip("GamePlaySound", 7.f);
        catalogue->BikeSelection = Clip("BikeSelection", 7.f);
        catalogue->crashSounds = {Clip("crash1", 1.f), Clip("crash2", 1.f)};
    }
    void TearDown() override { engine::Time::timeScale = 1.f; }

    // A silent clip of `seconds` at 100 samples a second.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
        // Adding 0.5 rounds to the nearest sample, so 0.14 s gives 14 samples even if the product
        // falls just below 14.
        return engine::AudioClip::Create(
            name, std::vector<float>(static_cast<size_t>(seconds * 100.f + 0.5f), 0.f), 1, 100);
    }

    // A manager built like a scene would: fields set before it wakes.
    SoundManager* Manager(int fixedLength = 5, bool withCatalogue = true) {
        // The object stays inactive until the fields are set, because activating it is what wakes
        // the manager. Without a catalogue, SFX_spounds is left as the component made it.
        engine::GameObject* go = engine::GameObject::Create("Manager");
        go->SetActive(false);
        auto* m = go->AddComponent<SoundManager>();
        m->FixedLength = fixedLength;
        if (withCatalogue) m->SFX_spounds = catalogue;
        go->SetActive(true);
        return m;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    // Counts real time in whole frames, so 1.9 s is 114 frames; how much game time passes depends
    // on timeScale.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    static int Playing(const std::vector<SoundManager::Source>& channel) {
        int n = 0;
        // Null sources count as not playing.
        for (const auto& s : channel) n += s && s->isPlaying();
        return n;
    }
    // Which clips the source is heard playing as one-shots.
    static std::vector<std::string> OneShots(const engine::AudioSource& s) {
        std::vector<engine::AudioVoice> voices;
        // Looped or ordinary playback also yields voices, so only those marked oneShot are kept.
        s.CollectVoices(voices);
        std::vector<std::string> names;
        for (const auto& v : voices)
            if (v.oneShot) names.push_back(v.clip->name);
        return names;
    }
    std::vector<std::string> EffectsOneShots(const SoundManager& m) {
        std::vector<std::string> all;
        // Unlike Playing, this dereferences each source, so the effects channel must have no null
        // entries.
        for (const auto& s : m.audioSourcesSFX)
            for (auto& n : OneShots(*s)) all.push_back(n);
        return all;
    }

    engine::World world;
    // Owned by world; the pointer is no longer valid once a test unloads that scene.
    engine::Scene* scene = nullptr;
    std::shared_ptr<SFX_Sounds> catalogue;
};
