#include "apps/desktop/Mixer.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

// The sum of everything playing at once goes down by this before the limiter: the engine, the
// cars, a crash and the music together rarely need the limiter then.
constexpr float kHeadroom = 0.7f;  // -3 dB
// The effects sit under the music so that a race and the menus are about as loud.
constexpr float kEffectsTrim = 0.3f;

// Equal-power placement, kept at full level in the middle: a sound straight ahead is as loud in
// each ear as an unplaced one, one all to the right is silent on the left.
void PanGains(float pan, float& left, float& right) {
    float a = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.785398163f;  // 0..pi/2
    left = std::min(1.f, 1.41421356f * std::cos(a));
    right = std::min(1.f, 1.41421356f * std::sin(a));
}

}  // namespace

void Mixer::SetBusVolumes(float music, float effects) {
    music_ = std::clamp(music, 0.f, 1.f);
    effects_ = std::clamp(effects, 0.f, 1.f);
}

void Mixer::AddVoice(const Voice& v, int frames, float gain) {
    const auto& s = *v.samples;
    const double n = static_cast<double>(s.size());
    float left = 0, right = 0;
    PanGains(v.pan, left, right);
    left *= gain;
    right *= gain;
    // Source samples advanced per output sample.
    double step = static_cast<double>(v.sampleRate) * std::fabs(v.pitch) / rate_;
    double pos = v.position * v.sampleRate;
    for (int i = 0; i < frames; ++i) {
        if (v.loop)
            pos = std::fmod(pos, n);
        else if (pos >= n - 1)
            break;
        auto i0 = static_cast<size_t>(pos);
        size_t i1 = i0 + 1 < s.size() ? i0 + 1 : (v.loop ? 0 : i0);
        double frac = pos - static_cast<double>(i0);
        auto x = static_cast<float>(s[i0] * (1 - frac) + s[i1] * frac);
        acc_[2 * static_cast<size_t>(i)] += x * left;
        acc_[2 * static_cast<size_t>(i) + 1] += x * right;
        pos += step;
    }
}

void Mixer::Mix(const std::vector<Voice>& voices, int frames, std::vector<int16_t>& out) {
    frames = std::max(frames, 0);
    acc_.assign(2 * static_cast<size_t>(frames), 0.f);
    for (const Voice& v : voices) {
        if (!v.samples || v.samples->empty() || v.volume <= 0 || v.pitch == 0) continue;
        float bus = v.music ? music_ : effects_ * kEffectsTrim;
        if (bus <= 0) continue;
        AddVoice(v, frames, v.volume * bus);
    }
    MasterBus(frames, out);
}

void Mixer::MasterBus(int frames, std::vector<int16_t>& out) {
    const float release = 1.f - std::exp(-1.f / (kRelease * static_cast<float>(rate_)));
    const float glide = 1.f - std::exp(-1.f / (0.2f / 3.f * static_cast<float>(rate_)));
    out.resize(acc_.size());
    for (size_t i = 0; i < static_cast<size_t>(frames); ++i) {
        duck_ += (duckTarget_ - duck_) * glide;
        float l = acc_[2 * i] * kHeadroom * duck_, r = acc_[2 * i + 1] * kHeadroom * duck_;
        float peak = std::max(std::fabs(l), std::fabs(r));
        float allowed = peak > kCeiling ? kCeiling / peak : 1.f;
        // Down at once to what this sample allows, back up slowly.
        limiterGain_ =
            allowed < limiterGain_ ? allowed : limiterGain_ + (1.f - limiterGain_) * release;
        if (limiterGain_ > allowed) limiterGain_ = allowed;
        out[2 * i] = static_cast<int16_t>(std::lround(l * limiterGain_ * 32767.f));
        out[2 * i + 1] = static_cast<int16_t>(std::lround(r * limiterGain_ * 32767.f));
    }
}

}  // namespace desktop
