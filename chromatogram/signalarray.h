#pragma once

#include <cstdint>
#include <vector>

// The raw detector signal: evenly spaced samples, sample i at abscissa start + i * step.
class CSignalArray {
public:
    std::vector<float> samples;
    double start = 0.0;
    double step = 1.0;

    // The signal at abscissa x, interpolated linearly between the two samples around it, or
    // continued along the first or last segment outside them. Meant for two samples or more;
    // with one sample it is that sample everywhere, with none 0.0.
    double ValueAt(double x) const;
};

// A real number already rounded by floor or ceil, as a sample index: a value that is not finite
// or lies outside the 32-bit range becomes the most negative 32-bit integer.
std::int32_t ToSampleIndex(double rounded);
