// The engine's audio sources played through OpenAL Soft. Each frame the sources say what plays,
// how loud and from where (AudioSource::CollectVoices); every voice gets an OpenAL source of its
// own, placed at its scene object with its velocity, and the listener sits at the main camera,
// where the window looks from. Distance rolloff, Doppler shift and the stereo
// placement are OpenAL's. The mix is rendered into our buffer a frame at a time through a loopback
// device (ALC_SOFT_loopback), so it can go to the device, to the --audio-out file and to tests
// alike, the same samples for the same frames.
//
// Nothing is allocated from frame to frame: the OpenAL sources are made once, a clip's samples
// are handed to OpenAL the first time it is heard and kept (kBuffers clips, the longest unheard
// giving way), and the lists of the frame keep their room.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace desktop {

class SourcePlayer {
  public:
    // Voices heard at once; past that, the ones collected last are not heard.
    static constexpr int kVoices = 128;
    static constexpr int kBuffers = 256;
    // The effects sit under the music so that a race and the menus are about as loud.
    static constexpr float kEffectsTrim = 0.3f;

    explicit SourcePlayer(int outputRate);
    ~SourcePlayer();
    SourcePlayer(const SourcePlayer&) = delete;
    SourcePlayer& operator=(const SourcePlayer&) = delete;

    // False when OpenAL Soft could not be set up; problem() says why, and Render gives silence.
    bool ok() const { return context_ != nullptr; }
    const std::string& problem() const { return problem_; }

    // The music bus (sources that play through pauses) and the effects bus, each 0..1; a fresh
    // player plays both at 1.
    void SetBusVolumes(float music, float effects);

    // `frames` stereo frames (left and right interleaved, full scale at 1) of what `sources` play
    // now, into `out`, whose storage is reused from call to call.
    void Render(const std::vector<engine::AudioSource*>& sources, int frames,
                std::vector<float>& out);

  private:
    struct Slot {
        ALuint source = 0;
        uint64_t voice = 0;  // the AudioVoice id it plays; 0 when free
        int buffer = -1;     // into buffers_
        bool heard = false;  // among this frame's voices
    };
    struct Buffer {
        uint64_t clip = 0;  // AudioClip::serial; 0 when empty
        ALuint buffer = 0;
        int64_t lastHeard = -1;  // the frame it was last played in
    };

    bool Open(int outputRate);
    void PlaceListener();
    Slot* Find(uint64_t voice);
    Slot* FreeSlot();
    int BufferFor(const engine::AudioClip& clip);
    void Start(Slot& slot, const engine::AudioVoice& v);
    void Follow(Slot& slot, const engine::AudioVoice& v);
    void Release(Slot& slot);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::string problem_;
    float music_ = 1, effects_ = 1;
    // How the main camera moves when the engine's listener is elsewhere.
    bool viewTracked_ = false;
    engine::Vector3 viewLast_{}, viewVelocity_{};
    int64_t frame_ = 0;
    std::array<Slot, kVoices> slots_{};
    std::array<Buffer, kBuffers> buffers_{};
    std::vector<engine::AudioVoice> voices_;
    std::vector<uint8_t> fresh_;  // per voice of the frame: it has no slot yet
};

}  // namespace desktop
