/*
 * Mixes the active sources into 16-bit mono and queues the result on SDL's device. Sound flows
 * from each source's voices through Mix into buffer_, one frame's length per call. Open comes
 * first; if it fails, device_ stays 0, which makes Frame and the destructor do nothing.
 */
#include "apps/desktop/AudioOut.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Debug.h"

namespace desktop {

AudioOut::~AudioOut() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void AudioOut::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::LogWarning("no sound: {}", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = rate_;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    // Allowing no changes makes SDL convert for the hardware, so Frame can count on mono samples
    // at rate_.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        engine::Debug::LogWarning("no sound device: {}", SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

void AudioOut::Frame(float seconds) {
    if (!device_) return;
    // A frame of 0.0167 s wants 736.47 samples: 736 are mixed and 0.47 is carried, so the rounding
    // does not build up into drift.
    double want = seconds * rate_ + carry_;
    int frames = static_cast<int>(want);
    carry_ = want - frames;
    // Keep the queue short: drop a frame's sound rather than fall behind the picture.
    if (SDL_GetQueuedAudioSize(device_) > static_cast<Uint32>(rate_ / 5 * sizeof(int16_t))) return;
    voices_.clear();
    sourceVoices_.clear();
    for (engine::AudioSource* s : engine::AudioSource::ActiveSources())
        s->CollectVoices(sourceVoices_);
    for (const auto& v : sourceVoices_) {
        if (!v.clip) continue;
        voices_.push_back(
            {&v.clip->monoSamples(), v.clip->frequency, v.position, v.volume, v.pitch, v.loop});
    }
    Mix(voices_, rate_, frames, buffer_);
    // SDL copies the samples, so buffer_ can be refilled next frame.
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(int16_t)));
}

}  // namespace desktop
