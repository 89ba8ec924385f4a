#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stgwriter {

struct GaussianPeak {
    double apexTime = 0.0;
    double height = 0.0;
    double sigma = 1.0;  // standard deviation, in time units
};

// A detector trace: a straight drifting baseline, Gaussian peaks and white noise from a fixed
// seed, so the same description always gives the same samples.
struct SignalSpec {
    double start = 0.0;
    double step = 1.0;
    std::size_t sampleCount = 0;
    double baseline = 0.0;
    double driftPerTimeUnit = 0.0;
    double noiseSigma = 0.0;
    std::uint32_t seed = 1;
    std::vector<GaussianPeak> peaks;
};

std::vector<float> SynthesizeSignal(const SignalSpec& spec);

// Area of a Gaussian peak over the whole time axis.
double GaussianArea(const GaussianPeak& peak);

// Deterministic normal deviates (Box-Muller over a 32-bit generator), the same on every platform.
class NormalNoise {
public:
    explicit NormalNoise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    double Next();  // mean 0, standard deviation 1

private:
    double NextUniform();  // in (0, 1)
    std::uint32_t state_;
    bool hasSpare_ = false;
    double spare_ = 0.0;
};

}  // namespace stgwriter
