/*
 * Filters audio one sample at a time. Set only replaces coefficients and keeps the two integrator
 * states, so it can be called between samples to sweep the cutoff; it must run once before
 * Process, because the initial zeros give no usable filter.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace clipgen {

// Trapezoidal state-variable filter: stays stable while its cutoff sweeps every sample,
// which the noise bursts rely on.
class Svf {
  public:
    enum class Mode { LowPass, BandPass, HighPass };

    void Set(double cutoffHz, double q, double sampleRate) {
        // Keeps tan well below its pole at half the sample rate; at 44100 Hz the ceiling is 19845
        // Hz.
        const double fc = std::clamp(cutoffHz, 10.0, 0.45 * sampleRate);
        const double g = std::tan(std::numbers::pi * fc / sampleRate);
        k_ = 1.0 / std::max(q, 0.05);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    double Process(double x, Mode mode) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (mode) {
            case Mode::LowPass:
                return v2;
            case Mode::BandPass:
                return v1;
            case Mode::HighPass:
                break;
        }
        return x - k_ * v1 - v2;
    }

  private:
    double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace clipgen
