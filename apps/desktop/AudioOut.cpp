/*
 * Turns each frame's length into a whole number of stereo samples, renders them once and hands the
 * same buffer to SDL's queue and to the WAV file. Open makes the file first, as that alone can
 * fail it; a later problem is logged and leaves device_ at 0, which Frame takes as nothing to play
 * on.
 */
#include "apps/desktop/AudioOut.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Debug.h"

namespace desktop {

AudioOut::~AudioOut() {
    if (device_) SDL_CloseAudioDevice(device_);
}

bool AudioOut::Open(const std::filesystem::path* capture, std::string& error) {
    if (capture && !file_.Open(*capture, kRate, 2, error)) return false;
    if (!player_.ok()) {
        engine::Debug::LogWarning("no sound: {}", player_.problem());
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::LogWarning("no sound: {}", SDL_GetError());
        return true;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        engine::Debug::LogWarning("no sound: SDL's dummy audio driver plays nothing");
        return true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    // No callback is set, so sound is pushed with SDL_QueueAudio. The final 0 allows no changes to
    // the format, so SDL converts where the hardware differs.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        engine::Debug::LogWarning("no sound device: {}", SDL_GetError());
        return true;
    }
    // SDL opens devices paused.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOut::Frame(float seconds) {
    if (!device_ && !file_.open()) return;
    // A frame of 0.0167 s wants 736.47 samples: 736 are rendered and 0.47 is carried, so rounding
    // does not add up to drift.
    double want = seconds * kRate + carry_;
    int frames = static_cast<int>(want);
    carry_ = want - frames;
    // Keep the device's queue short: it drops a frame's sound rather than fall behind the picture.
    // The file takes every frame.
    bool toDevice = device_ && SDL_GetQueuedAudioSize(device_) <=
                                   static_cast<Uint32>(sizeof(int16_t) * 2 * (kRate / 5));
    if (!toDevice && !file_.open()) return;
    player_.Render(engine::AudioSource::ActiveSources(), frames, rendered_);
    master_.Process(rendered_, buffer_);
    if (toDevice)
        SDL_QueueAudio(device_, buffer_.data(),
                       static_cast<Uint32>(buffer_.size() * sizeof(int16_t)));
    file_.Append(buffer_);
}

}  // namespace desktop
