// The one audio component that lives for the whole run: music, effects, ambience and voice-over
// channels of audio sources on its own children, a pool of idle spares, cross-faded music
// switches, pause/resume of everything, and the click sound of every registered button.
// Screens reach it through `instance`.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/audio/SFX_Sounds.h"

class Zix_Button;

class SoundManager : public engine::Behaviour {
    REFLECT_TYPE(SoundManager)
  public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Source = engine::Handle<engine::AudioSource>;

    // The live manager: the first one enabled. A handle, so it reads null once that one is gone.
    static inline engine::Handle<SoundManager> instance;

    Clip positiveSound1;
    std::vector<Source> audioSourcesBGM;         // music A (0) and B (1), on "Background"
    std::vector<Source> audioSourcesSFX;         // grows on demand
    std::vector<Source> audioSourcesAmbiance;    // ambience A and B, then grows
    std::vector<Source> audioSourcesVoiceOvers;  // grows on demand
    std::vector<Source> _poolAudioSources;       // idle spares, filled only by effects housekeeping
    std::vector<engine::Handle<Zix_Button>> Zix_Button_Added;
    Source listener;
    std::shared_ptr<SFX_Sounds> SFX_spounds;
    // Permanent sources made at start-up (2 music + FixedLength - 2 effects); also the index from
    // which idle effects sources go back to the pool.
    int FixedLength = 5;
    float checkTime = 10.f;
    float MusicVolume = 1.f;
    engine::Handle<engine::GameObject> BackgroundMusic;
    bool IsPauseSound = false;
    bool IsMuteBackgrounds = false;
    bool IsMuteSFX = false;
    bool IsMuteAmbiance = false;
    bool IsMuteVoicOvers = false;
    // Every source that was active at the last PauseAllSound.
    std::vector<Source> temp;

    void OnEnable() override;
    void FixedUpdate() override;

    // ---- music
    void PlayBackGround(Clip clip);
    void ChangeBackgroundSound(Clip clip);
    void ChangeBackgroundSound(Clip clip, float ChangeTime);

    // ---- effects
    void PlaySound(Clip clip);
    void PlaySoundSFX(Clip clip);
    void PlaySoundSFX(Clip clip, float time);
    void PlaySoundSFX(Clip clip, int times);
    void PlaySoundSFX(Clip clip, float Delay, float time);
    void PlaySoundSFX(Clip clip, float Delay, bool OnceShot);

    // ---- voice-over
    void PlayVoiceOver(Clip clip);
    void PlayVoiceOver(Clip clip, float time);
    void PlayVoiceOver(Clip clip, int times);
    void PlayVoiceOver(Clip clip, float Delay, float time);
    void PlayVoiceOver(Clip clip, float Delay, bool OnceShot);
    void StopVoiceOver(Clip clip);
    void StopVoiceOver();

    // ---- ambience
    void PlayAmbience(Clip clip, bool ReplaceOld);
    void PlayAmbience(Clip clip);
    void ChangeAmbianceSound(Clip clip);
    void ChangeAmbianceSound(Clip clip, float ChangeTime);
    void ChangeChangeAmbianceSound(Clip newClip, Clip oldClip);
    void StopAmbiance();
    void StopAmbiance(Clip clip);

    // ---- pause and mute
    void PauseAllSound();
    void ResumeAllsounds();
    void MuteSFX(bool Mute);
    void MuteVoiceOver(bool Mute);
    void MuteBackGround(bool Mute);
    void MuteAmbiance(bool Mute);

    // ---- buttons
    void AddButton(engine::Handle<Zix_Button> Btn);
    void RemoveButton(engine::Handle<Zix_Button> Btn);
    void ButtonClick();
    void ButtonCross();

    // ---- acquisition and housekeeping
    engine::AudioSource* GetAudioSourceSFX();
    engine::AudioSource* GetAudioSourceAmbiance();
    engine::AudioSource* GetAudioSourceVoiceOver();
    void CheckToOffAudioSource();

    // Channel sizes, for scripts and the inspector.
    int MusicSourceCount() const { return static_cast<int>(audioSourcesBGM.size()); }
    int EffectsSourceCount() const { return static_cast<int>(audioSourcesSFX.size()); }
    int AmbienceSourceCount() const { return static_cast<int>(audioSourcesAmbiance.size()); }
    int VoiceOverSourceCount() const { return static_cast<int>(audioSourcesVoiceOvers.size()); }
    int PoolSourceCount() const { return static_cast<int>(_poolAudioSources.size()); }

    // The timed routines behind the switches and the looped forms.
    engine::Routine CrossFade(Source newSource, Source OldSource, float seconds);
    engine::Routine offLoop(Source audio, float time);
    engine::Routine LoopSoundTime(Source audioSource, int Time);

  private:
    enum class Switch { StartWhenSilent, AlwaysFade, OnlyWhenPlaying };

    void BuildChannels();
    engine::GameObject* NewChild(const char* name);
    engine::AudioSource* Acquire(std::vector<Source>& channel, bool loop, const bool* muteFlag);
    void PairSwitch(std::vector<Source>& pair, const Clip& clip, float seconds, Switch variant);
    void PlayTimed(engine::AudioSource* s, const Clip& clip, float time);
    void PlayCounted(engine::AudioSource* s, const Clip& clip, int times);
    void PlayDelayedLoop(engine::AudioSource* s, const Clip& clip, float Delay, float time);
    void PlayDelayedOnce(engine::AudioSource* s, const Clip& clip, float Delay);
    static void SetMute(std::vector<Source>& channel, bool mute);

    void PauseSFX() { SetMute(audioSourcesSFX, true); }
    void ResumeSFX() { SetMute(audioSourcesSFX, false); }
    void PauseAmbiance() { SetMute(audioSourcesAmbiance, true); }
    void ResumeAmbiance() { SetMute(audioSourcesAmbiance, false); }
    void PauseVoiceOver() { SetMute(audioSourcesVoiceOvers, true); }
    void ResumeVoiceOver() { SetMute(audioSourcesVoiceOvers, false); }
    void PauseBackGround() { SetMute(audioSourcesBGM, true); }
    void ResumeBackGround() { SetMute(audioSourcesBGM, false); }

    // Nothing is captured until the first PauseAllSound.
    bool captured_ = false;
};
