/*
 * Sums the voices into a float buffer, resampling each by linear interpolation, and converts to 16
 * bits at the end. Clamping waits until the whole sum is known, so loud voices can still cancel
 * each other.
 */
#include "apps/desktop/Mixer.h"

#include <algorithm>
#include <cmath>

namespace desktop {

void Mix(const std::vector<Voice>& voices, int outputRate, int frames, std::vector<int16_t>& out) {
    std::vector<float> acc(static_cast<size_t>(std::max(frames, 0)), 0.f);
    for (const Voice& v : voices) {
        if (!v.samples || v.samples->empty() || v.volume <= 0 || v.pitch == 0) continue;
        const auto& s = *v.samples;
        const double n = static_cast<double>(s.size());
        // Source samples advanced per output sample.
        double step = static_cast<double>(v.sampleRate) * std::fabs(v.pitch) / outputRate;
        double pos = v.position * v.sampleRate;
        for (int i = 0; i < frames; ++i) {
            // A looping voice wraps and blends its last sample into its first. Another stops at
            // its last sample, leaving silence. Pitch sets the speed by its size alone, so -2
            // plays forwards at double rate.
            if (v.loop)
                pos = std::fmod(pos, n);
            else if (pos >= n - 1)
                break;
            auto i0 = static_cast<size_t>(pos);
            size_t i1 = i0 + 1 < s.size() ? i0 + 1 : (v.loop ? 0 : i0);
            double frac = pos - static_cast<double>(i0);
            acc[static_cast<size_t>(i)] +=
                static_cast<float>((s[i0] * (1 - frac) + s[i1] * frac) * v.volume);
            pos += step;
        }
    }
    out.resize(acc.size());
    for (size_t i = 0; i < acc.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(acc[i], -1.f, 1.f) * 32767.f);
}

}  // namespace desktop
