/*
 * Turns WAV files in the content root's clips folder into shared clips, and builds clips from
 * samples made in code. Text of the form "clip:NAME" comes in through the registered scheme, which
 * calls Load and falls back to an empty clip when a well-formed name fails, so a direct caller of
 * Load sees null where a scene gets silence. Both routes build through Create, which settles
 * channels and frequency before the mono mix is made. Two maps keyed by path keep the results
 * until ClearCache.
 */
#include "engine/audio/AudioClip.h"

#include <map>

#include "engine/audio/WavReader.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Content.h"

namespace engine {

REGISTER_TYPE(AudioClip) {
    t.Base<Asset>();
    FIELDS(frequency, channels);
    t.Op("length", &AudioClip::length);
    t.Op("sampleCount", &AudioClip::sampleCount);
}

namespace {

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

// The name is joined into a path: a separator or ".." could lead out of the clips folder, and a
// NUL would cut the path short in a system call.
bool SafeName(std::string_view n) {
    if (n.empty() || n == "." || n == "..") return false;
    for (char c : n)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

// Clips named well whose file is missing or not a WAV, as silence: said once a content folder.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Silent() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> silent;
    return silent;
}

std::shared_ptr<AudioClip> SilentStandIn(std::string_view name, const std::string& why) {
    std::string key = (Content::Root() / "clips" / std::string(name)).string();
    if (auto it = Silent().find(key); it != Silent().end()) return it->second;
    Debug::LogWarning(why + "; it plays as silence");
    // With no samples length() is 0, so even a looping source drops the clip the first time it
    // advances it.
    auto clip = AudioClip::Create(std::string(name), {}, 1, 44100);
    Silent().emplace(std::move(key), clip);
    return clip;
}

// Scene files and scripts write "clip:NAME". A sound file that is missing or damaged costs its
// sound, not the scene: the clip plays as silence, with one line naming the file.
const bool kSchemeRegistered = [] {
    AssetSchemes::Register("clip",
                           [](std::string_view name, const TypeInfo& wanted,
                              std::string& error) -> std::shared_ptr<Asset> {
                               // Passes when the wanted type is AudioClip itself or one of its
                               // bases, such as Asset.
                               if (!TypeOf<AudioClip>().IsA(wanted)) {
                                   error = "clip:" + std::string(name) +
                                           " is an AudioClip, not a " + wanted.name;
                                   return nullptr;
                               }
                               // A malformed name gets Load's error and a null; only a well-formed
                               // one may end as silence.
                               if (!SafeName(name)) return AudioClip::Load(name, error);
                               std::string why;
                               if (auto clip = AudioClip::Load(name, why)) return clip;
                               return SilentStandIn(name, why);
                           });
    return true;
}();

}  // namespace

float AudioClip::length() const {
    return frequency > 0 ? static_cast<float>(sampleCount()) / static_cast<float>(frequency) : 0.f;
}

int AudioClip::sampleCount() const {
    // Counts whole frames: 7 samples in 2 channels give 3, and leaving out the odd one keeps
    // BuildMono inside the array.
    return channels > 0 ? static_cast<int>(samples.size() / static_cast<size_t>(channels)) : 0;
}

uint64_t AudioClip::NextSerial() {
    static uint64_t last = 0;
    return ++last;
}

// Reads samples and channels as they stand, so it must run after both are set, and later changes
// to them do not reach the mix. A stereo frame of 0.5 and -0.1 becomes 0.2.
void AudioClip::BuildMono() {
    mono_.clear();
    if (channels <= 1) return;
    size_t frames = static_cast<size_t>(sampleCount());
    mono_.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0.f;
        for (int c = 0; c < channels; ++c)
            sum += samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        mono_[f] = sum / static_cast<float>(channels);
    }
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples = std::move(samples);
    clip->channels = channels > 0 ? channels : 1;
    clip->frequency = frequency > 0 ? frequency : 44100;
    clip->BuildMono();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name, std::string& error) {
    (void)kSchemeRegistered;
    if (!SafeName(name)) {
        error = "bad clip name \"" + std::string(name) + "\"";
        return nullptr;
    }
    std::filesystem::path file = Content::Root() / "clips" / (std::string(name) + ".wav");
    // Keyed by the whole path, so a new content folder never serves the old one's clips.
    std::string key = file.string();
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        error =
            "no clip \"" + std::string(name) + "\": " + Content::Display(file) + " does not exist";
        return nullptr;
    }
    WavData wav;
    std::string why;
    if (!WavReader::ReadFile(file, wav, why)) {
        error = "clip \"" + std::string(name) + "\": " + Content::Display(file) + ": " + why;
        return nullptr;
    }
    auto clip = Create(std::string(name), std::move(wav.samples), wav.channels, wav.frequency);
    Cache().emplace(std::move(key), clip);
    return clip;
}

// Drops only the maps' own references. Clips held elsewhere live on, and the next Load of the same
// name makes a separate clip with a new serial.
void AudioClip::ClearCache() {
    Cache().clear();
    Silent().clear();
}

}  // namespace engine
