/*
 * Keeps the playback timeline of one main clip and a limited number of overlapping one-shots,
 * without producing sound itself. Play, PlayDelayed and PlayOneShot start voices, Advance moves
 * their positions and retires finished ones, and CollectVoices describes the audible ones as
 * AudioVoice records. Pausing holds the main clip and the shots together, through one flag.
 * Enabling and disabling add the source to the world's AudioSystem and take it out again.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/Debug.h"

namespace engine {

REGISTER_TYPE(AudioSource) {
    t.Base<Behaviour>();
    // Since `time` is a field, a scene can give a starting offset, which Play honours if it lies
    // inside the clip.
    FIELDS(clip, volume, pitch, loop, mute, playOnAwake, spatialBlend, minDistance, maxDistance,
           priority, ignoreListenerPause, time);
    t.Op("Play", &AudioSource::Play);
    t.Op("PlayDelayed", &AudioSource::PlayDelayed);
    // Bindings and scripts pass one argument: the clip, at the source's own volume.
    t.Op("PlayOneShot", &AudioSource::PlayOneShotAtVolume);
    t.Op("Stop", &AudioSource::Stop);
    t.Op("Pause", &AudioSource::Pause);
    t.Op("UnPause", &AudioSource::UnPause);
    t.Op("isPlaying", &AudioSource::isPlaying);
    t.Op("oneShotCount", &AudioSource::oneShotCount);
}

namespace {
// Float positions summed frame by frame fall a hair short of the clip's end; this keeps a clip
// from running one frame over its length.
constexpr double kEndSlack = 1e-5;
}  // namespace

// One counter serves main clips and shots of every source, so a restarted clip gets a new id
// although the clip is the same.
uint64_t AudioSource::NextVoiceId() {
    static uint64_t last = 0;
    return ++last;
}

void AudioSource::StartClip(double from) {
    clipVoice_ = NextVoiceId();
    playing_ = true;
    paused_ = false;
    delay_ = 0;
    time = static_cast<float>(from);
    // Advance skips the frame noted here, so time that passed before the start is not counted as
    // played.
    startFrame_ = Time::frameCount;
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source (" + gameObject()->Path() + ")");
        return;
    }
    double from = time;
    // A stopped source starts from `time`: with a 2 s clip, 1.5 is kept and 2.0 goes back to 0. A
    // paused source still has playing_ set, so Play restarts it instead of resuming.
    if ((playing_ && delay_ <= 0) || from < 0 || from >= ClipLength()) from = 0;
    StartClip(from);
}

void AudioSource::PlayDelayed(float delay) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source (" + gameObject()->Path() + ")");
        return;
    }
    StartClip(0);
    // Must follow StartClip, which sets the delay to 0.
    delay_ = delay > 0 ? delay : 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    int slot = oneShotCount_;
    if (slot == kMaxOneShots) {
        // Full: the shot nearest its end gives way.
        slot = 0;
        double least = 1e30;
        for (int i = 0; i < oneShotCount_; ++i) {
            const OneShot& s = oneShots_[static_cast<size_t>(i)];
            double left = s.clip->length() - s.position;
            // Compares seconds of clip left, without regard to pitch: of shots with 0.4, 0.1 and
            // 0.9 left, the second is replaced. On a tie the lower slot goes.
            if (left < least) {
                least = left;
                slot = i;
            }
        }
    } else {
        ++oneShotCount_;
    }
    OneShot& s = oneShots_[static_cast<size_t>(slot)];
    s.clip = oneShot;
    s.position = 0;
    s.volumeScale = volumeScale;
    s.startFrame = Time::frameCount;
    s.id = NextVoiceId();
}

void AudioSource::PlayOneShotAtVolume(const std::shared_ptr<AudioClip>& oneShot) {
    PlayOneShot(oneShot, 1.f);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    delay_ = 0;
    time = 0;
    // Lowering the count alone would leave each slot holding its share of the clip.
    for (int i = 0; i < oneShotCount_; ++i) oneShots_[static_cast<size_t>(i)].clip.reset();
    oneShotCount_ = 0;
}

void AudioSource::Pause() {
    // An idle source is not marked, since PlayOneShot does not clear the flag and a later shot
    // would hang. A shot added to a paused source waits for UnPause or Play.
    if (playing_ || oneShotCount_ > 0) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    // True during the wait of PlayDelayed as well, because playing_ is set from the start.
    return !paused_ && (playing_ || oneShotCount_ > 0);
}

void AudioSource::TrackMotion(float dt) {
    TrackVelocity(transform()->position(), dt, tracked_, last_, velocity_);
}

float AudioSource::DopplerFactor() const {
    if (spatialBlend <= 0.f) return 1.f;
    AudioListener* l = AudioListener::Current();
    if (!l) return 1.f;
    Vector3 toSource = transform()->position() - l->transform()->position();
    float d = toSource.magnitude();
    // At almost the same spot there is no usable direction, and the division below would blow up.
    if (d < 1e-4f) return 1.f;
    Vector3 u = toSource / d;
    // Each speed along the line between them, capped short of the speed of sound.
    float listenerCloses = std::clamp(Vector3::Dot(l->velocity(), u), -200.f, 200.f);
    // The direction runs from listener to source, so a positive value here means the source is
    // moving away, which enlarges the divisor and lowers the pitch.
    float sourceParts = std::clamp(Vector3::Dot(velocity_, u), -200.f, 200.f);
    float shift = (kSpeedOfSound + listenerCloses) / (kSpeedOfSound + sourceParts);
    float blend = spatialBlend > 1.f ? 1.f : spatialBlend;
    // The blend scales only the departure from 1: a shift of 1.2 at blend 0.5 gives 1.1.
    return std::clamp(1.f + (shift - 1.f) * blend, 0.5f, 2.f);
}

void AudioSource::Advance(float dt) {
    if (paused_ || dt <= 0) return;
    // The sign of pitch is dropped, so a negative pitch still moves the position forward.
    const double rate = std::fabs(pitch) * DopplerFactor();
    if (playing_ && startFrame_ != Time::frameCount) {
        double step = dt;
        if (delay_ > 0) {
            // The delay runs in plain seconds and the rest of the step goes to the clip: with dt
            // 0.02 and 0.005 left to wait, 0.015 is played at the rate.
            double used = step < delay_ ? step : delay_;
            delay_ -= used;
            step -= used;
        }
        if (!clip) {
            playing_ = false;
            time = 0;
        } else if (delay_ <= 0 && step > 0) {
            double len = clip->length();
            double pos = static_cast<double>(time) + step * rate;
            if (pos >= len - kEndSlack) {
                if (loop && len > 0) {
                    // In a 2 s loop, 1.99 plus 0.02 wraps to 0.01, keeping the overshoot. A
                    // position within the slack but below the length comes out of fmod unchanged,
                    // hence the second test.
                    pos = std::fmod(pos, len);
                    if (pos >= len - kEndSlack) pos = 0;
                } else {
                    playing_ = false;
                    pos = 0;
                }
            }
            time = static_cast<float>(pos);
        }
    }
    for (int i = 0; i < oneShotCount_;) {
        OneShot& s = oneShots_[static_cast<size_t>(i)];
        if (s.startFrame != Time::frameCount) s.position += dt * rate;
        if (s.position >= s.clip->length() - kEndSlack) {
            // Keep the others in the order they started.
            for (int j = i; j + 1 < oneShotCount_; ++j)
                std::swap(oneShots_[static_cast<size_t>(j)], oneShots_[static_cast<size_t>(j) + 1]);
            --oneShotCount_;
            oneShots_[static_cast<size_t>(oneShotCount_)].clip.reset();
            // The next shot has moved into slot i, so the index must not advance.
            continue;
        }
        ++i;
    }
}

void AudioSource::CollectVoices(std::vector<AudioVoice>& out) const {
    if (paused_) return;
    bool held = AudioListener::pause || Time::timeScale <= 0.f;
    if (held && !ignoreListenerPause) return;
    AudioVoice v;
    // A muted source still hands out its voices, at volume 0, so their positions and ids stay
    // visible to the reader.
    v.volume = mute ? 0.f : volume * AudioListener::volume;
    v.pitch = pitch;
    v.throughPause = ignoreListenerPause;
    v.placed = spatialBlend > 0.f;
    v.blend = std::clamp(spatialBlend, 0.f, 1.f);
    v.where = transform()->position();
    v.velocity = velocity_;
    v.minDistance = minDistance;
    v.maxDistance = maxDistance;
    if (playing_ && delay_ <= 0 && clip) {
        // The reference holds only until `out` grows again, so the voice is filled in before any
        // shot is appended. Its clip pointer does not own the clip.
        AudioVoice& main = out.emplace_back(v);
        main.clip = clip.get();
        main.position = static_cast<double>(time);
        main.loop = loop;
        main.id = clipVoice_;
    }
    for (int i = 0; i < oneShotCount_; ++i) {
        const OneShot& s = oneShots_[static_cast<size_t>(i)];
        AudioVoice& shot = out.emplace_back(v);
        shot.clip = s.clip.get();
        shot.position = s.position;
        shot.volume *= s.volumeScale;
        shot.oneShot = true;
        shot.id = s.id;
    }
}

const std::vector<AudioSource*>& AudioSource::ActiveSources() {
    return World::Current().Service<AudioSystem>().sources();
}

void AudioSource::OnEnable() {
    AudioSystem::Of(*this).Add(this);
    // Runs on each enable, not just the first; Stop in OnDisable has set `time` to 0, so the clip
    // starts over.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Like the players know: a disabled source falls silent, and plays again on enable if it
    // plays on awake.
    Stop();
    AudioSystem::Of(*this).Remove(this);
}

}  // namespace engine
