/*
 * Plays the game's music, effects, ambience and voice-over through channels of audio sources that
 * it creates and reuses. Music and ambience change over on a pair of sources, one fading out while
 * the other fades in; effects and voice-over borrow an idle source through Acquire. Coroutines end
 * the timed and counted loops, and a periodic sweep switches idle effects sources off and moves
 * the surplus to a shared pool. Sources are held by handle and tested before use, since their
 * objects can be destroyed during a wait. Pausing mutes the active sources and remembers them for
 * the resume.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "game/audio/Zix_Button.h"

using engine::AudioSource;
using engine::GameObject;

namespace {
// Seconds of fixed-step time between two sweeps of the effects channel.
constexpr float kHousekeepingPeriod = 10.f;
constexpr float kDefaultFade = 2.f;
constexpr int kFadeSteps = 20;

void Activate(AudioSource* s) {
    if (GameObject* go = s->gameObject(); !go->activeSelf()) go->SetActive(true);
}
// Switches off the whole object, and with it any other source on it; that matters for the music
// and ambience pairs, which share one object each.
void Deactivate(AudioSource* s) {
    if (GameObject* go = s->gameObject(); go->activeSelf()) go->SetActive(false);
}
}  // namespace

// ---- start-up ---------------------------------------------------------------------------------

void SoundManager::OnEnable() {
    // The first manager wins; a later one (arriving with another scene) goes at the end of the
    // frame. Re-enabling the live manager must not count it as its own duplicate.
    if (!instance)
        instance = this;
    else if (instance.get() != this)
        engine::Destroy(gameObject());

    engine::DontDestroyOnLoad(gameObject());

    // Children that already exist are the channels, for instance from an earlier enable, and
    // building again would double them. The first child is then taken as the music object, which
    // matches BuildChannels creating Background before the others.
    if (transform()->childCount() == 0)
        BuildChannels();
    else
        BackgroundMusic = transform()->GetChild(0)->gameObject();

    // Comes after the channels are set up, because PairSwitch gives up unless both music sources
    // exist.
    if (SFX_spounds) PlayBackGround(SFX_spounds->DefaultMainMenuSound);
}

GameObject* SoundManager::NewChild(const char* name) {
    GameObject* child = name ? GameObject::Create(name) : GameObject::Create();
    child->transform()->SetPosition(engine::Vector3::zero());
    child->transform()->SetParent(transform(), true);
    return child;
}

// Fills the music, effects and ambience lists. Voice-over gets no sources here; Acquire adds them
// on first use.
void SoundManager::BuildChannels() {
    gameObject()->name = "SoundManager";

    GameObject* background = NewChild("Background");
    BackgroundMusic = background;
    for (int i = 0; i < 2; ++i) {
        auto* s = background->AddComponent<AudioSource>();
        s->loop = true;
        // The music plays on under the pause panel and the result screens, which stop time.
        s->ignoreListenerPause = true;
        if (i == 1) s->Stop();
        audioSourcesBGM.push_back(s);
    }

    // Counting from 2 gives FixedLength - 2 effects sources. With a FixedLength of 10 that is 8,
    // so two more can join before the sweep starts sending sources at index 10 and above to the
    // pool.
    for (int i = 2; i < FixedLength; ++i) {
        auto* s = NewChild("SFX")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->Stop();
        audioSourcesSFX.push_back(s);
    }

    GameObject* ambiance = NewChild("Ambiance");
    for (int i = 0; i < 2; ++i) {
        auto* s = ambiance->AddComponent<AudioSource>();
        s->loop = true;
        // The pair shares one object: switching it back on must not restart a clip left on
        // the other source.
        s->playOnAwake = false;
        if (i == 1) s->Stop();
        audioSourcesAmbiance.push_back(s);
    }
}

// ---- acquisition ------------------------------------------------------------------------------

// First idle source of the channel, else a pooled spare, else a new child. `muteFlag` null means
// the source is always handed out audible (effects); otherwise it is muted while the flag is set.
AudioSource* SoundManager::Acquire(std::vector<Source>& channel, bool loop, const bool* muteFlag) {
    // Sets the state a reused source may carry over from its last use. With a flag that is clear,
    // mute is left as it stands, so the Mute and Resume calls are what lift it.
    auto prepare = [&](AudioSource* s) {
        if (!muteFlag)
            s->mute = false;
        else if (*muteFlag)
            s->mute = true;
        s->loop = loop;
        return s;
    };
    // Being idle is the only sign that a source is free: nothing reserves it, so a caller has to
    // start playing before the next request, or both get the same source. Activate is needed
    // because the sweep, offLoop and the stop calls leave idle sources on inactive objects.
    for (const Source& h : channel) {
        AudioSource* s = h.get();
        if (s && !s->isPlaying()) {
            Activate(s);
            return prepare(s);
        }
    }
    // Spares whose objects were destroyed from outside are dropped on the way.
    while (!_poolAudioSources.empty()) {
        Source spare = _poolAudioSources.front();
        // Taken out of the pool before the test, so a dead spare is gone either way and the loop
        // is sure to end.
        _poolAudioSources.erase(_poolAudioSources.begin());
        if (AudioSource* s = spare.get()) {
            Activate(s);
            // The spare joins the channel that asked, so a source that began as an effect can end
            // up in voice-over or ambience.
            channel.push_back(spare);
            return prepare(s);
        }
    }
    auto* s = NewChild(nullptr)->AddComponent<AudioSource>();
    s->Stop();
    s->playOnAwake = false;
    s->loop = false;
    channel.push_back(s);
    return prepare(s);
}

AudioSource* SoundManager::GetAudioSourceSFX() {
    return Acquire(audioSourcesSFX, false, nullptr);
}
AudioSource* SoundManager::GetAudioSourceAmbiance() {
    return Acquire(audioSourcesAmbiance, true, &IsMuteAmbiance);
}
AudioSource* SoundManager::GetAudioSourceVoiceOver() {
    return Acquire(audioSourcesVoiceOvers, false, &IsMuteVoicOvers);
}

// ---- housekeeping -----------------------------------------------------------------------------

void SoundManager::FixedUpdate() {
    // The countdown is also set back to the full period by a pause and by the delayed plays, so
    // sweeps are not strictly 10 seconds apart.
    checkTime -= engine::Time::fixedDeltaTime;
    if (checkTime <= 0.f) {
        CheckToOffAudioSource();
        checkTime = kHousekeepingPeriod;
    }
}

// Idle effects sources are switched off; those from index FixedLength on go back to the pool.
void SoundManager::CheckToOffAudioSource() {
    size_t i = 0;
    // Erasing moves the next entry into slot i, so i advances only when the entry stays.
    while (i < audioSourcesSFX.size()) {
        AudioSource* s = audioSourcesSFX[i].get();
        if (!s) {
            audioSourcesSFX.erase(audioSourcesSFX.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!s->isPlaying()) {
            Deactivate(s);
            s->Stop();
            // The test uses the current position in the list. With FixedLength 4 and idle sources
            // at 4 and 5, the one at 4 is pooled, the other slides down to 4 and is pooled in
            // turn; 0 to 3 stay in the channel, merely switched off.
            if (static_cast<int>(i) >= FixedLength) {
                s->loop = false;
                s->playOnAwake = false;
                // Drops the clip, so a spare waiting in the pool does not hold on to it.
                s->clip = nullptr;
                // The handle is copied to the pool first; after the erase this slot belongs to the
                // next source or to none.
                _poolAudioSources.push_back(audioSourcesSFX[i]);
                audioSourcesSFX.erase(audioSourcesSFX.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        ++i;
    }
}

// ---- pair switch and cross-fade ---------------------------------------------------------------

void SoundManager::PairSwitch(std::vector<Source>& pair, const Clip& clip, float seconds,
                              Switch variant) {
    // Works on the first two sources only; extra ones that Acquire added to the ambience list are
    // left alone.
    if (pair.size() < 2 || !pair[0] || !pair[1]) return;
    AudioSource* first = pair[0].get();
    AudioSource* second = pair[1].get();
    AudioSource* newSource = second;
    AudioSource* oldSource = first;
    // The playing source becomes the old one and its partner takes the new clip. If both play, as
    // in the middle of a fade, the first counts as old and the second is given the new clip.
    if (!first->isPlaying()) {
        newSource = first;
        oldSource = second;
        // With the pair silent the variant decides: OnlyWhenPlaying does nothing, StartWhenSilent
        // plays on the first source at once without a fade, and AlwaysFade goes on to fade in from
        // silence.
        if (!second->isPlaying()) {
            if (variant == Switch::OnlyWhenPlaying) return;
            if (variant == Switch::StartWhenSilent) {
                // A stopped ambience pair may sit on a deactivated object.
                Activate(first);
                first->clip = clip;
                first->loop = true;
                first->Play();
                return;
            }
        }
    }
    Activate(newSource);
    newSource->clip = clip;
    newSource->loop = true;
    StartCoroutine(CrossFade(newSource, oldSource, seconds));
}

// Takes handles by value because the routine runs on long after the caller has returned, and
// either source can be destroyed between two steps.
engine::Routine SoundManager::CrossFade(Source newSource, Source OldSource, float seconds) {
    const float step = seconds / kFadeSteps;
    // With MusicVolume 0.5 each step is 0.025, so the new source climbs from 0 to about 0.5 in 20
    // steps while the old one drops by the same amount, held at 0.
    const float volumeStep = MusicVolume / kFadeSteps;
    if (newSource) {
        newSource->volume = 0.f;
        newSource->Play();
    }
    for (int i = 0; i < kFadeSteps; ++i) {
        if (OldSource) OldSource->volume = std::clamp(OldSource->volume - volumeStep, 0.f, 1.f);
        if (newSource) newSource->volume = std::clamp(newSource->volume + volumeStep, 0.f, 1.f);
        co_await engine::Wait(step);
    }
    // Restarts the new clip from its beginning.
    if (newSource) newSource->Play();
    // The old source loops, so without this it would play on at low or zero volume and PairSwitch
    // would still take it for the playing one.
    if (OldSource) OldSource->Stop();
}

// Starts at once when no music plays, otherwise cross-fades over 2 seconds.
void SoundManager::PlayBackGround(Clip clip) {
    PairSwitch(audioSourcesBGM, clip, kDefaultFade, Switch::StartWhenSilent);
}
// Fades in even from silence, unlike the form with a ChangeTime, which leaves silent music silent.
void SoundManager::ChangeBackgroundSound(Clip clip) {
    PairSwitch(audioSourcesBGM, clip, kDefaultFade, Switch::AlwaysFade);
}
void SoundManager::ChangeBackgroundSound(Clip clip, float ChangeTime) {
    PairSwitch(audioSourcesBGM, clip, ChangeTime, Switch::OnlyWhenPlaying);
}

// ---- effects and voice-over -------------------------------------------------------------------

void SoundManager::PlaySound(Clip clip) {
    // Goes straight to the listener's source and takes nothing from the effects channel.
    if (listener && clip) listener->PlayOneShot(clip);
}

void SoundManager::PlaySoundSFX(Clip clip) {
    // The source is acquired before the clip is tested, so an empty clip plays nothing but may
    // still wake or create a source.
    AudioSource* s = GetAudioSourceSFX();
    if (clip) s->PlayOneShot(clip);
}

// Loops for `time` seconds of game time, then the off-loop routine switches it off. Audible:
// a timed sound that is muted from the start would be pointless.
void SoundManager::PlayTimed(AudioSource* s, const Clip& clip, float time) {
    s->clip = clip;
    s->loop = true;
    s->Play();
    StartCoroutine(offLoop(s, time));
}

void SoundManager::PlayCounted(AudioSource* s, const Clip& clip, int times) {
    s->clip = clip;
    // Looping keeps the source playing past the clip's end until the routine's next Play or Stop,
    // so Acquire does not see it as idle between two repeats.
    s->loop = true;
    StartCoroutine(LoopSoundTime(s, times));
}

void SoundManager::PlayDelayedLoop(AudioSource* s, const Clip& clip, float Delay, float time) {
    s->clip = clip;
    s->loop = true;
    s->PlayDelayed(Delay);
    // The delay is added so that the sound itself lasts `time`: a Delay of 1 and a time of 3 end
    // it 4 seconds from now.
    StartCoroutine(offLoop(s, Delay + time));
    // Puts the next timed sweep a full 10 seconds off, so it does not examine a source still
    // waiting out a shorter Delay.
    checkTime = kHousekeepingPeriod;
}

void SoundManager::PlayDelayedOnce(AudioSource* s, const Clip& clip, float Delay) {
    s->clip = clip;
    // Without looping the clip ends by itself, so no routine is started to stop it.
    s->loop = false;
    s->PlayDelayed(Delay);
    checkTime = kHousekeepingPeriod;
}

void SoundManager::PlaySoundSFX(Clip clip, float time) {
    PlayTimed(GetAudioSourceSFX(), clip, time);
}
// The argument's type picks the overload: PlaySoundSFX(clip, 2) plays the clip twice,
// PlaySoundSFX(clip, 2.f) loops it for two seconds.
void SoundManager::PlaySoundSFX(Clip clip, int times) {
    PlayCounted(GetAudioSourceSFX(), clip, times);
}
void SoundManager::PlaySoundSFX(Clip clip, float Delay, float time) {
    PlayDelayedLoop(GetAudioSourceSFX(), clip, Delay, time);
}
// The bool only selects this overload and its value is ignored: true and false both play the clip
// once after Delay.
void SoundManager::PlaySoundSFX(Clip clip, float Delay, bool /*OnceShot*/) {
    PlayDelayedOnce(GetAudioSourceSFX(), clip, Delay);
}

void SoundManager::PlayVoiceOver(Clip clip) {
    AudioSource* s = GetAudioSourceVoiceOver();
    if (clip) s->PlayOneShot(clip);
}
void SoundManager::PlayVoiceOver(Clip clip, float time) {
    PlayTimed(GetAudioSourceVoiceOver(), clip, time);
}
void SoundManager::PlayVoiceOver(Clip clip, int times) {
    PlayCounted(GetAudioSourceVoiceOver(), clip, times);
}
void SoundManager::PlayVoiceOver(Clip clip, float Delay, float time) {
    PlayDelayedLoop(GetAudioSourceVoiceOver(), clip, Delay, time);
}
void SoundManager::PlayVoiceOver(Clip clip, float Delay, bool /*OnceShot*/) {
    PlayDelayedOnce(GetAudioSourceVoiceOver(), clip, Delay);
}

// Ends a loop that would otherwise run forever. Switching the object off is undone by Activate
// when Acquire hands the source out again.
engine::Routine SoundManager::offLoop(Source audio, float time) {
    co_await engine::Wait(time);
    if (AudioSource* s = audio.get()) {
        s->loop = false;
        Deactivate(s);
        s->Stop();
    }
}

// Plays the clip `Time` times back to back, then stops: a counted loop must not keep looping.
engine::Routine SoundManager::LoopSoundTime(Source audioSource, int Time) {
    // Three times a 0.5 second clip starts at 0, 0.5 and 1 second and stops at 1.5. A count of
    // zero or less plays nothing and goes straight to the stop. The handle is looked up anew each
    // round because the source may vanish during the wait.
    for (int i = 0; i < Time; ++i) {
        AudioSource* s = audioSource.get();
        if (!s) co_return;
        s->Play();
        co_await engine::Wait(s->clip ? s->clip->length() : 0.f);
    }
    if (AudioSource* s = audioSource.get()) {
        s->loop = false;
        s->Stop();
    }
    co_await engine::Wait(0.f);
}

// Compares the source's clip field, which the timed, counted and delayed plays set, and stops only
// the first match.
void SoundManager::StopVoiceOver(Clip clip) {
    for (const Source& h : audioSourcesVoiceOvers) {
        if (AudioSource* s = h.get(); s && s->clip == clip) {
            s->Stop();
            Deactivate(s);
            return;
        }
    }
}

void SoundManager::StopVoiceOver() {
    for (const Source& h : audioSourcesVoiceOvers) {
        if (AudioSource* s = h.get()) {
            s->Stop();
            Deactivate(s);
        }
    }
}

// ---- ambience ---------------------------------------------------------------------------------

void SoundManager::PlayAmbience(Clip clip, bool ReplaceOld) {
    if (ReplaceOld)
        PairSwitch(audioSourcesAmbiance, clip, kDefaultFade, Switch::StartWhenSilent);
    else
        PlayAmbience(clip);
}

// Layers the clip over whatever ambience already plays. When both sources of the pair are busy,
// Acquire adds a third, which PairSwitch does not touch.
void SoundManager::PlayAmbience(Clip clip) {
    AudioSource* s = GetAudioSourceAmbiance();
    s->clip = clip;
    s->loop = true;
    s->Play();
}

// Does nothing while the pair is silent; PlayAmbience is the call that starts ambience.
void SoundManager::ChangeAmbianceSound(Clip clip) {
    PairSwitch(audioSourcesAmbiance, clip, kDefaultFade, Switch::OnlyWhenPlaying);
}
void SoundManager::ChangeAmbianceSound(Clip clip, float ChangeTime) {
    PairSwitch(audioSourcesAmbiance, clip, ChangeTime, Switch::OnlyWhenPlaying);
}

void SoundManager::ChangeChangeAmbianceSound(Clip newClip, Clip oldClip) {
    AudioSource* found = nullptr;
    for (const Source& h : audioSourcesAmbiance) {
        // Matches on the clip alone, so a source that has stopped but still holds the old clip is
        // found too.
        if (AudioSource* s = h.get(); s && s->clip == oldClip) {
            found = s;
            break;
        }
    }
    // With no old clip to fade from, the new one starts at once.
    if (!found) {
        PlayAmbience(newClip);
        return;
    }
    // Acquiring may grow the channel's list; `found` points to the source itself and not into the
    // list, so it stays valid.
    AudioSource* s = GetAudioSourceAmbiance();
    s->clip = newClip;
    s->loop = true;
    // An idle source that still holds the old clip comes back from acquisition itself; fading
    // it into itself would end by stopping it, so it simply plays the new clip.
    if (s == found) {
        s->Play();
        return;
    }
    StartCoroutine(CrossFade(s, found, kDefaultFade));
}

// The pair shares one object, so the second Deactivate finds it already off and does nothing. A
// later PairSwitch or Acquire switches it on again.
void SoundManager::StopAmbiance() {
    for (const Source& h : audioSourcesAmbiance) {
        if (AudioSource* s = h.get()) {
            s->Stop();
            Deactivate(s);
        }
    }
}

void SoundManager::StopAmbiance(Clip clip) {
    for (const Source& h : audioSourcesAmbiance) {
        if (AudioSource* s = h.get(); s && s->clip == clip) {
            // Only this source is stopped; the object stays active because the other source of the
            // pair may be playing on it.
            s->Stop();
            s->loop = false;
            return;
        }
    }
}

// ---- pause and mute ---------------------------------------------------------------------------

void SoundManager::SetMute(std::vector<Source>& channel, bool mute) {
    for (const Source& h : channel)
        if (AudioSource* s = h.get()) s->mute = mute;
}

void SoundManager::PauseAllSound() {
    // Sweeping first switches idle effects sources off, so they are not captured below as active.
    CheckToOffAudioSource();
    checkTime = kHousekeepingPeriod;

    temp.clear();
    // Covers the active sources the engine reports, not just this manager's channels. The list is
    // rebuilt at each pause, so handles from an earlier one do not linger.
    for (AudioSource* s : AudioSource::ActiveSources()) {
        s->mute = true;
        temp.push_back(s);
    }
    // Tells ResumeAllsounds that a capture took place, even if it found no source.
    captured_ = true;

    PauseSFX();
    PauseAmbiance();
    PauseVoiceOver();
    PauseBackGround();
    IsPauseSound = true;
}

void SoundManager::ResumeAllsounds() {
    // Cleared first, so from here on the Mute calls reach the sources again. A channel whose mute
    // flag is set is left out of the resumes below.
    IsPauseSound = false;
    if (!IsMuteSFX) ResumeSFX();
    if (!IsMuteAmbiance) ResumeAmbiance();
    if (!IsMuteVoicOvers) ResumeVoiceOver();
    if (!IsMuteBackgrounds) ResumeBackGround();

    // Without a capture there are no mutes to lift; the channels have been resumed by then all the
    // same.
    if (!captured_) {
        engine::Debug::LogWarning("SoundManager: ResumeAllsounds without an earlier PauseAllSound");
        return;
    }
    // Everything that was heard at the pause comes back, whatever the channel flags say.
    for (const Source& h : temp)
        if (AudioSource* s = h.get()) s->mute = false;
}

// During a pause only the flag is recorded and the sources keep the pause's mute; ResumeAllsounds
// reads the flag afterwards. The other three Mute calls follow the same rule.
void SoundManager::MuteSFX(bool Mute) {
    IsMuteSFX = Mute;
    if (!IsPauseSound) SetMute(audioSourcesSFX, Mute);
}
void SoundManager::MuteVoiceOver(bool Mute) {
    IsMuteVoicOvers = Mute;
    if (!IsPauseSound) SetMute(audioSourcesVoiceOvers, Mute);
}
void SoundManager::MuteBackGround(bool Mute) {
    IsMuteBackgrounds = Mute;
    if (!IsPauseSound) SetMute(audioSourcesBGM, Mute);
}
void SoundManager::MuteAmbiance(bool Mute) {
    IsMuteAmbiance = Mute;
    if (!IsPauseSound) SetMute(audioSourcesAmbiance, Mute);
}

// ---- buttons ----------------------------------------------------------------------------------

void SoundManager::AddButton(engine::Handle<Zix_Button> Btn) {
    Zix_Button* button = Btn.get();
    if (!button) return;
    // The object's exact name decides the flag: "Cross" gives true, while "cross" or "CrossButton"
    // gives false.
    button->SetClickSound(this, button->gameObject()->name == "Cross");
    // Buttons destroyed without a RemoveButton leave empty handles; clearing them at each add
    // keeps the list from growing.
    std::erase_if(Zix_Button_Added, [](const engine::Handle<Zix_Button>& b) { return !b; });
    Zix_Button_Added.push_back(Btn);
}

void SoundManager::RemoveButton(engine::Handle<Zix_Button> Btn) {
    Zix_Button* button = Btn.get();
    if (!button) return;
    // A button that has since been bound to another manager keeps that binding.
    if (button->clickSoundManager_.get() == this) button->SetClickSound(nullptr, false);
    auto it = std::find(Zix_Button_Added.begin(), Zix_Button_Added.end(), Btn);
    if (it != Zix_Button_Added.end()) Zix_Button_Added.erase(it);
}

void SoundManager::ButtonClick() {
    // Without a catalogue the press is silent; a catalogue with an empty clip ends the same way
    // inside PlaySoundSFX.
    if (SFX_spounds) PlaySoundSFX(SFX_spounds->ButtonClip);
}
void SoundManager::ButtonCross() {
    if (SFX_spounds) PlaySoundSFX(SFX_spounds->CrossClip);
}

// ---- registration -----------------------------------------------------------------------------

// Overloads share their name; the plainest form of each is registered first, so a lookup by name
// alone finds the one screens call.
REGISTER_TYPE(SoundManager) {
    using S = SoundManager;
    // The strings are the names used for lookup and repeat the members' spelling exactly, odd ones
    // included, so renaming a member does not by itself rename its entry.
    t.Base<engine::Behaviour>();
    t.Static("instance", &S::instance);
    t.Field("positiveSound1", &S::positiveSound1);
    t.Field("audioSourcesBGM", &S::audioSourcesBGM);
    t.Field("audioSourcesSFX", &S::audioSourcesSFX);
    t.Field("audioSourcesAmbiance", &S::audioSourcesAmbiance);
    t.Field("audioSourcesVoiceOvers", &S::audioSourcesVoiceOvers);
    t.Field("_poolAudioSources", &S::_poolAudioSources);
    t.Field("Zix_Button_Added", &S::Zix_Button_Added);
    t.Field("listener", &S::listener);
    t.Field("SFX_spounds", &S::SFX_spounds);
    t.Field("FixedLength", &S::FixedLength);
    t.Field("checkTime", &S::checkTime);
    t.Field("MusicVolume", &S::MusicVolume);
    t.Field("BackgroundMusic", &S::BackgroundMusic);
    t.Field("IsPauseSound", &S::IsPauseSound);
    t.Field("IsMuteBackgrounds", &S::IsMuteBackgrounds);
    t.Field("IsMuteSFX", &S::IsMuteSFX);
    t.Field("IsMuteAmbiance", &S::IsMuteAmbiance);
    t.Field("IsMuteVoicOvers", &S::IsMuteVoicOvers);
    t.Field("temp", &S::temp);

    t.Op("PlayBackGround", &S::PlayBackGround);
    // An overloaded name has no single address, so the cast states which signature is meant.
    t.Op("ChangeBackgroundSound", static_cast<void (S::*)(Clip)>(&S::ChangeBackgroundSound));
    t.Op("ChangeBackgroundSound", static_cast<void (S::*)(Clip, float)>(&S::ChangeBackgroundSound));
    t.Op("PlaySound", &S::PlaySound);
    t.Op("PlaySoundSFX", static_cast<void (S::*)(Clip)>(&S::PlaySoundSFX));
    t.Op("PlaySoundSFX", static_cast<void (S::*)(Clip, float)>(&S::PlaySoundSFX));
    t.Op("PlaySoundSFX", static_cast<void (S::*)(Clip, int)>(&S::PlaySoundSFX));
    t.Op("PlaySoundSFX", static_cast<void (S::*)(Clip, float, float)>(&S::PlaySoundSFX));
    t.Op("PlaySoundSFX", static_cast<void (S::*)(Clip, float, bool)>(&S::PlaySoundSFX));
    t.Op("PlayVoiceOver", static_cast<void (S::*)(Clip)>(&S::PlayVoiceOver));
    t.Op("PlayVoiceOver", static_cast<void (S::*)(Clip, float)>(&S::PlayVoiceOver));
    t.Op("PlayVoiceOver", static_cast<void (S::*)(Clip, int)>(&S::PlayVoiceOver));
    t.Op("PlayVoiceOver", static_cast<void (S::*)(Clip, float, float)>(&S::PlayVoiceOver));
    t.Op("PlayVoiceOver", static_cast<void (S::*)(Clip, float, bool)>(&S::PlayVoiceOver));
    // Here the plainest form is the one without a clip, so a lookup by name alone stops every
    // voice-over; StopAmbiance is ordered the same way.
    t.Op("StopVoiceOver", static_cast<void (S::*)()>(&S::StopVoiceOver));
    t.Op("StopVoiceOver", static_cast<void (S::*)(Clip)>(&S::StopVoiceOver));
    t.Op("PlayAmbience", static_cast<void (S::*)(Clip)>(&S::PlayAmbience));
    t.Op("PlayAmbience", static_cast<void (S::*)(Clip, bool)>(&S::PlayAmbience));
    t.Op("ChangeAmbianceSound", static_cast<void (S::*)(Clip)>(&S::ChangeAmbianceSound));
    t.Op("ChangeAmbianceSound", static_cast<void (S::*)(Clip, float)>(&S::ChangeAmbianceSound));
    t.Op("ChangeChangeAmbianceSound", &S::ChangeChangeAmbianceSound);
    t.Op("StopAmbiance", static_cast<void (S::*)()>(&S::StopAmbiance));
    t.Op("StopAmbiance", static_cast<void (S::*)(Clip)>(&S::StopAmbiance));
    t.Op("PauseAllSound", &S::PauseAllSound);
    t.Op("ResumeAllsounds", &S::ResumeAllsounds);
    t.Op("MuteSFX", &S::MuteSFX);
    t.Op("MuteVoiceOver", &S::MuteVoiceOver);
    t.Op("MuteBackGround", &S::MuteBackGround);
    t.Op("MuteAmbiance", &S::MuteAmbiance);
    t.Op("AddButton", &S::AddButton);
    t.Op("RemoveButton", &S::RemoveButton);
    t.Op("ButtonClick", &S::ButtonClick);
    t.Op("ButtonCross", &S::ButtonCross);
    t.Op("CheckToOffAudioSource", &S::CheckToOffAudioSource);
    t.Op("MusicSourceCount", &S::MusicSourceCount);
    t.Op("EffectsSourceCount", &S::EffectsSourceCount);
    t.Op("AmbienceSourceCount", &S::AmbienceSourceCount);
    t.Op("VoiceOverSourceCount", &S::VoiceOverSourceCount);
    t.Op("PoolSourceCount", &S::PoolSourceCount);
}
