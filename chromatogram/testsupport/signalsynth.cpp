/*
 * Turns a SignalSpec into float samples in three passes. It sets baseline plus linear drift, adds
 * each Gaussian only within eight sigma of its apex, then adds noise. The noise comes from a
 * NormalNoise seeded with spec.seed and is drawn once per sample in index order, so the same spec
 * always gives the same samples. NormalNoise feeds xorshift32 uniforms into Box-Muller; each pair
 * of uniforms yields a cosine deviate, returned at once, and a sine deviate, cached for the next
 * call.
 */
#include "chromatogram/testsupport/signalsynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stgwriter {

double NormalNoise::NextUniform() {
    // xorshift32: tiny, and its sequence is fixed by the algorithm rather than by a library.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The + 0.5 keeps the result strictly inside (0, 1), so the log below never sees zero. The
    // state never becomes zero, because the constructor replaces a zero seed.
    return (static_cast<double>(state_) + 0.5) / 4294967296.0;
}

double NormalNoise::Next() {
    // Returns the second deviate of the previous pair without drawing new uniforms.
    if (hasSpare_) {
        hasSpare_ = false;
        return spare_;
    }
    const double radius = std::sqrt(-2.0 * std::log(NextUniform()));
    const double angle = 2.0 * std::numbers::pi * NextUniform();
    spare_ = radius * std::sin(angle);
    hasSpare_ = true;
    return radius * std::cos(angle);
}

double GaussianArea(const GaussianPeak& peak) {
    return peak.height * peak.sigma * std::sqrt(2.0 * std::numbers::pi);
}

std::vector<float> SynthesizeSignal(const SignalSpec& spec) {
    std::vector<double> values(spec.sampleCount);
    for (std::size_t i = 0; i < spec.sampleCount; ++i) {
        const double t = spec.start + spec.step * static_cast<double>(i);
        values[i] = spec.baseline + spec.driftPerTimeUnit * (t - spec.start);
    }
    for (const GaussianPeak& peak : spec.peaks) {
        // A non-positive step or sigma would mean dividing by zero or placing no peak, so that
        // peak is skipped.
        if (spec.step <= 0.0 || peak.sigma <= 0.0) {
            continue;
        }
        // Beyond eight sigma a Gaussian adds nothing a float can hold; skip those samples.
        const double reach = 8.0 * peak.sigma;
        // Finds the sample indices within eight sigma of the apex, then clamps them to [0,
        // sampleCount - 1]. With step 1, apex 10 and sigma 1, samples 2 to 18 get the peak. A peak
        // wholly outside the axis leaves lo > hi, and nothing is added.
        const double first = std::ceil((peak.apexTime - reach - spec.start) / spec.step);
        const double last = std::floor((peak.apexTime + reach - spec.start) / spec.step);
        const double lo = std::max(first, 0.0);
        const double hi = std::min(last, static_cast<double>(spec.sampleCount) - 1.0);
        for (double k = lo; k <= hi; k += 1.0) {
            const double t = spec.start + spec.step * k;
            const double z = (t - peak.apexTime) / peak.sigma;
            values[static_cast<std::size_t>(k)] += peak.height * std::exp(-0.5 * z * z);
        }
    }
    NormalNoise noise(spec.seed);
    std::vector<float> samples(spec.sampleCount);
    for (std::size_t i = 0; i < spec.sampleCount; ++i) {
        // Noise is drawn only when noiseSigma is positive. Otherwise the generator is never
        // advanced.
        const double n = spec.noiseSigma > 0.0 ? spec.noiseSigma * noise.Next() : 0.0;
        samples[i] = static_cast<float>(values[i] + n);
    }
    return samples;
}

}  // namespace stgwriter
