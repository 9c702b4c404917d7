// A sound emitter on a simulated timeline. Playback positions advance with scaled game time at
// the end of every frame (AudioSystem), with or without a sound device, so a clip that is not
// looping stops once it has run out (length / |pitch| seconds of game time) and a time scale of 0
// holds every sound where it is. A sound started during a frame starts advancing with the next
// frame. A front end reads the voices and plays them, placing them itself (distance rolloff, side,
// Doppler shift); it never drives the timeline. The timeline runs at the Doppler-shifted rate
// (DopplerFactor), so a one-shot ends when it is heard to end, headless or not.
//
// One-shots overlap on one source, each with its own position; isPlaying() is true while the main
// clip or any one-shot plays. They are kept in a fixed table (kMaxOneShots), so playing them never
// allocates; when the table is full the one closest to its end gives way.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// One sound being heard, for mixers and reports.
struct AudioVoice {
    const AudioClip* clip = nullptr;
    double position = 0;  // seconds into the clip
    float volume = 1;     // source volume x one-shot scale x listener volume; 0 muted
    float pitch = 1;      // the source's own; a player that places the voice adds the Doppler shift
    bool loop = false;
    bool oneShot = false;
    // Plays on while the listener is paused or time stands (ignoreListenerPause): the music.
    bool throughPause = false;
    // One start of the clip or of a one-shot, never used again: a player that keeps a voice of
    // its own for each knows it from frame to frame by this.
    uint64_t id = 0;
    // Where it sounds from, for a player that places sounds itself: a placed voice (spatialBlend
    // above 0) is at `where`, moving at `velocity`, and fades from minDistance out to
    // maxDistance, by as much as its blend (0..1) says.
    bool placed = false;
    float blend = 0;
    Vector3 where{}, velocity{};
    float minDistance = 1, maxDistance = 500;
};

class AudioSource : public Behaviour {
    REFLECT_TYPE(AudioSource)
  public:
    static constexpr int kMaxOneShots = 32;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    // 0: heard the same everywhere; 1: fades with distance from the listener.
    float spatialBlend = 0.f;
    float minDistance = 1.f;
    float maxDistance = 500.f;
    int priority = 128;
    // Plays on through AudioListener::pause and while time stands (a time scale of 0), on real
    // time: the menus' and the pause panel's music. Every other source is held, and silent, then.
    bool ignoreListenerPause = false;
    // Playback position of the main clip, in seconds; writing it seeks.
    float time = 0.f;
    // The speed of sound for the Doppler shift of placed sources, in metres a second.
    static constexpr float kSpeedOfSound = 343.f;

    // Starts the clip from `time` (or from the start when it is already playing or `time` is past
    // the end); nothing without a clip.
    void Play();
    // Starts the clip after `delay` seconds of game time. The source counts as playing while it
    // waits, so it is not taken for an idle one.
    void PlayDelayed(float delay);
    // Plays `clip` once over whatever plays already; volumeScale multiplies the source volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.f);
    // Stops the clip and every one-shot; the position goes back to 0.
    void Stop();
    // Holds the clip and the one-shots where they are; isPlaying() reads false until UnPause.
    void Pause();
    void UnPause();

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Clip playing or waiting to start (one-shots aside).
    bool isClipPlaying() const { return playing_; }
    int oneShotCount() const { return oneShotCount_; }
    // Seconds until a PlayDelayed start; 0 when none is pending.
    float delayRemaining() const { return static_cast<float>(delay_); }

    // The audible voices of this source, appended to `out`. A paused or waiting source has none,
    // nor has a held one (the listener paused, or time standing) unless it plays through pauses:
    // a held sound is silence, not its last moment over and over.
    void CollectVoices(std::vector<AudioVoice>& out) const;

    // Enabled sources on active objects in the loaded scenes, in the order they were enabled.
    static const std::vector<AudioSource*>& ActiveSources();

    // Moves the timeline on by `dt` seconds of game time (called by AudioSystem at frame end).
    // A placed source's clip runs faster as it and the listener close in, slower as they part
    // (the Doppler shift), and the voices play it at that rate.
    void Advance(float dt);
    // How fast it moves (metres a second of game time), as AudioListener::velocity.
    Vector3 velocity() const { return velocity_; }
    void TrackMotion(float dt);
    // The Doppler shift's pitch factor: 1 for an unplaced source, without a listener, or when
    // neither moves; kept within 0.5..2.
    float DopplerFactor() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        double position = 0;
        float volumeScale = 1;
        int startFrame = 0;
        uint64_t id = 0;
    };
    static uint64_t NextVoiceId();
    void StartClip(double from);
    void PlayOneShotAtVolume(const std::shared_ptr<AudioClip>& oneShot);
    float ClipLength() const { return clip ? clip->length() : 0.f; }

    bool playing_ = false;
    bool paused_ = false;
    double delay_ = 0;
    int startFrame_ = -1;
    uint64_t clipVoice_ = 0;
    std::array<OneShot, kMaxOneShots> oneShots_{};
    int oneShotCount_ = 0;
    bool tracked_ = false;
    Vector3 last_{}, velocity_{};
};

}  // namespace engine
