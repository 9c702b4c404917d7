#include "apps/desktop/SourcePlayer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace desktop {
namespace {

// The engine counts z forward from a listener whose right is +x (left-handed); OpenAL looks down
// -z with the same right and up.
void ToAl(engine::Vector3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

}  // namespace

SourcePlayer::SourcePlayer(int outputRate) {
    voices_.reserve(4 * kVoices);
    fresh_.reserve(4 * kVoices);
    if (!Open(outputRate)) {
        if (context_) alcDestroyContext(context_);
        if (device_) alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
    }
}

bool SourcePlayer::Open(int outputRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        problem_ = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return false;
    }
    device_ = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device_) {
        problem_ = "OpenAL's loopback device could not be opened";
        return false;
    }
    // Plain stereo, no head-related filtering, and no limiter of OpenAL's own: the master bus
    // after it keeps the headroom.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 outputRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 ALC_MONO_SOURCES,
                                 kVoices,
                                 0};
    if (!alcIsRenderFormatSupportedSOFT(device_, outputRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        problem_ = "OpenAL cannot render " + std::to_string(outputRate) + " Hz float stereo";
        return false;
    }
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        problem_ = "OpenAL's context could not be made";
        return false;
    }
    alGetError();
    for (Slot& s : slots_) alGenSources(1, &s.source);
    if (alGetError() != AL_NO_ERROR) {
        problem_ = "OpenAL could not make " + std::to_string(kVoices) + " sources";
        return false;
    }
    // Rolloff as the engine's sources describe it: full inside minDistance, then
    // minDistance / distance, held at its maxDistance value beyond it.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alSpeedOfSound(engine::AudioSource::kSpeedOfSound);
    alDopplerFactor(1.f);
    return true;
}

SourcePlayer::~SourcePlayer() {
    if (!context_) return;
    alcMakeContextCurrent(context_);
    for (Slot& s : slots_) {
        alSourceStop(s.source);
        alDeleteSources(1, &s.source);
    }
    for (Buffer& b : buffers_)
        if (b.clip) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void SourcePlayer::SetBusVolumes(float music, float effects) {
    music_ = std::clamp(music, 0.f, 1.f);
    effects_ = std::clamp(effects, 0.f, 1.f);
}

// The frame in three steps: the voices still playing are followed where they went, the OpenAL
// sources of voices that ended are let go, and new voices take free ones. Letting go before
// starting anew frees the buffers of clips no longer heard before one may give way.
void SourcePlayer::Render(const std::vector<engine::AudioSource*>& sources, int frames,
                          std::vector<float>& out) {
    out.assign(2 * static_cast<size_t>(std::max(frames, 0)), 0.f);
    if (!context_ || frames <= 0) return;
    alcMakeContextCurrent(context_);
    ++frame_;
    PlaceListener();
    voices_.clear();
    for (engine::AudioSource* s : sources) s->CollectVoices(voices_);
    fresh_.assign(voices_.size(), 0);
    for (Slot& s : slots_) s.heard = false;
    for (size_t i = 0; i < voices_.size(); ++i) {
        const engine::AudioVoice& v = voices_[i];
        if (!v.clip || v.clip->samples.empty() || v.pitch == 0) continue;
        if (Slot* s = Find(v.id))
            Follow(*s, v);
        else
            fresh_[i] = 1;
    }
    for (Slot& s : slots_)
        if (s.voice && !s.heard) Release(s);
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!fresh_[i]) continue;
        const engine::AudioVoice& v = voices_[i];
        if (v.position >= v.clip->length()) continue;
        if (Slot* s = FreeSlot()) Start(*s, v);
    }
    alcRenderSamplesSOFT(device_, out.data(), frames);
}

// The player hears from where the window looks: the listener stands at the main camera, facing
// as it faces (a countdown's or a finish's camera as much as the one behind the bike), moving as
// the engine's listener moves when it is on that camera, else as the camera was seen to move.
// Without an engine listener every sound is heard unplaced (as the engine's sources then are).
void SourcePlayer::PlaceListener() {
    ALfloat at[3] = {0, 0, 0}, velocity[3] = {0, 0, 0};
    ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
    if (engine::AudioListener* l = engine::AudioListener::Current()) {
        engine::Camera* view = engine::Camera::main();
        const engine::Transform* t = view ? view->transform() : l->transform();
        engine::Vector3 moving = l->velocity();
        if (view && view->gameObject() != l->gameObject()) {
            engine::TrackVelocity(t->position(), engine::Time::deltaTime, viewTracked_, viewLast_,
                                  viewVelocity_);
            moving = viewVelocity_;
        } else {
            viewTracked_ = false;
        }
        ToAl(t->position(), at);
        ToAl(moving, velocity);
        ToAl(t->forward(), orientation);
        ToAl(t->up(), orientation + 3);
    }
    alListenerfv(AL_POSITION, at);
    alListenerfv(AL_VELOCITY, velocity);
    alListenerfv(AL_ORIENTATION, orientation);
}

SourcePlayer::Slot* SourcePlayer::Find(uint64_t voice) {
    for (Slot& s : slots_)
        if (s.voice == voice) return &s;
    return nullptr;
}

SourcePlayer::Slot* SourcePlayer::FreeSlot() {
    for (Slot& s : slots_)
        if (!s.voice) return &s;
    return nullptr;
}

// The clip's OpenAL buffer, made the first time the clip is heard; -1 when none can be had.
int SourcePlayer::BufferFor(const engine::AudioClip& clip) {
    int oldest = -1;
    for (int i = 0; i < kBuffers; ++i) {
        Buffer& b = buffers_[static_cast<size_t>(i)];
        if (b.clip == clip.serial()) return i;
        bool free = b.lastHeard < frame_;  // no source of this frame holds it
        if (free && (oldest < 0 || b.lastHeard < buffers_[static_cast<size_t>(oldest)].lastHeard))
            oldest = i;
    }
    if (oldest < 0) return -1;
    Buffer& b = buffers_[static_cast<size_t>(oldest)];
    if (b.clip) alDeleteBuffers(1, &b.buffer);
    b.clip = 0;
    alGetError();
    alGenBuffers(1, &b.buffer);
    const std::vector<float>& samples = clip.monoSamples();
    alBufferData(b.buffer, AL_FORMAT_MONO_FLOAT32, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(float)), clip.frequency);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b.buffer);
        return -1;
    }
    b.clip = clip.serial();
    return oldest;
}

void SourcePlayer::Start(Slot& slot, const engine::AudioVoice& v) {
    int buffer = BufferFor(*v.clip);
    if (buffer < 0) return;
    slot.voice = v.id;
    slot.buffer = buffer;
    alSourcei(slot.source, AL_BUFFER,
              static_cast<ALint>(buffers_[static_cast<size_t>(buffer)].buffer));
    Follow(slot, v);
    alSourcef(slot.source, AL_SEC_OFFSET, static_cast<ALfloat>(v.position));
    alSourcePlay(slot.source);
}

// What the voice says now: its bus and volume, its own pitch (OpenAL adds the Doppler shift),
// looping, and where it is heard from.
void SourcePlayer::Follow(Slot& slot, const engine::AudioVoice& v) {
    slot.heard = true;
    buffers_[static_cast<size_t>(slot.buffer)].lastHeard = frame_;
    const ALuint s = slot.source;
    float bus = v.throughPause ? music_ : effects_ * kEffectsTrim;
    alSourcef(s, AL_GAIN, std::clamp(v.volume * bus, 0.f, 1.f));
    alSourcef(s, AL_PITCH, std::fabs(v.pitch));
    alSourcei(s, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    bool placed = v.placed && engine::AudioListener::Current();
    ALfloat at[3] = {0, 0, 0}, velocity[3] = {0, 0, 0};
    if (placed) {
        ToAl(v.where, at);
        ToAl(v.velocity, velocity);
        float near = std::max(v.minDistance, 1e-3f);
        alSourcef(s, AL_REFERENCE_DISTANCE, near);
        alSourcef(s, AL_MAX_DISTANCE, std::max(v.maxDistance, near));
    }
    alSourcei(s, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    alSourcef(s, AL_ROLLOFF_FACTOR, placed ? v.blend : 0.f);
    alSourcefv(s, AL_POSITION, at);
    alSourcefv(s, AL_VELOCITY, velocity);
}

void SourcePlayer::Release(Slot& slot) {
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    slot.voice = 0;
    slot.buffer = -1;
}

}  // namespace desktop
