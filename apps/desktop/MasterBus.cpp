/*
 * Turns interleaved stereo floats into 16-bit samples through headroom, duck gain and limiter;
 * both gains carry over between calls, so blocks must arrive in playing order.
 */
#include "apps/desktop/MasterBus.h"

#include <algorithm>
#include <cmath>

namespace desktop {

void MasterBus::Process(const std::vector<float>& in, std::vector<int16_t>& out) {
    const float release = 1.f - std::exp(-1.f / (kRelease * static_cast<float>(rate_)));
    // The time constant is a third of 0.2 s, so a duck is about 95% done after 0.2 s.
    const float glide = 1.f - std::exp(-1.f / (0.2f / 3.f * static_cast<float>(rate_)));
    const size_t frames = in.size() / 2;
    out.resize(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        duck_ += (duckTarget_ - duck_) * glide;
        float l = in[2 * i] * kHeadroom * duck_, r = in[2 * i + 1] * kHeadroom * duck_;
        float peak = std::max(std::fabs(l), std::fabs(r));
        float allowed = peak > kCeiling ? kCeiling / peak : 1.f;
        // Down at once to what this sample allows, back up slowly.
        limiterGain_ =
            allowed < limiterGain_ ? allowed : limiterGain_ + (1.f - limiterGain_) * release;
        // The release step may climb past what this frame allows, so it is capped again.
        if (limiterGain_ > allowed) limiterGain_ = allowed;
        out[2 * i] = static_cast<int16_t>(std::lround(l * limiterGain_ * 32767.f));
        out[2 * i + 1] = static_cast<int16_t>(std::lround(r * limiterGain_ * 32767.f));
    }
}

}  // namespace desktop
