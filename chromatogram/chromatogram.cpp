#include "chromatogram.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <vector>

#include "chromatogram/fileread.h"
#include "chromatogram/littleendian.h"
#include "platform/compoundfile.h"

namespace {

// The stream's size (its low 32 bits), found by seeking to its end; the position returns to
// the start.
std::uint32_t StreamSize(platform::ByteStream& stream) {
    const auto size = static_cast<std::uint32_t>(stream.Seek(0, platform::SeekOrigin::End));
    stream.Seek(0, platform::SeekOrigin::Begin);
    return size;
}

// Little-endian 32-bit floats, one per sample; samples the stream does not deliver stay 0. The
// bytes go straight into the samples: this is the bulk of a chromatogram file.
void ReadSamples(platform::ByteStream& stream, std::vector<float>& samples) {
    auto* const bytes = reinterpret_cast<unsigned char*>(samples.data());
    const std::size_t want = samples.size() * sizeof(float);
    std::size_t got = 0;
    while (got < want) {
        const std::size_t n = stream.Read(bytes + got, want - got);
        if (n == 0) {
            break;
        }
        got += n;
    }
    // A sample delivered only in part stays 0.
    std::fill(bytes + got / sizeof(float) * sizeof(float), bytes + got, 0);
    if constexpr (std::endian::native == std::endian::big) {
        for (float& sample : samples) {
            sample = LeFloat(reinterpret_cast<const unsigned char*>(&sample));
        }
    }
}

}  // namespace

bool CChromatogram::LoadStg(const std::string& path) {
    const auto file = platform::CompoundFile::Open(path);
    if (!file) {
        return false;
    }
    return ReadSucceeds([&] { ReadStreams(*file, path); });
}

void CChromatogram::ReadStreams(const platform::CompoundFile& file, const std::string& path) {
    {
        const auto stream = OpenRequiredStream(file, "Raw_data");
        const std::uint32_t sampleCount = StreamSize(*stream) / 4;
        if (sampleCount > 0) {
            signal.samples.resize(sampleCount);
            ReadSamples(*stream, signal.samples);
        }
    }
    {
        const auto stream = OpenRequiredStream(file, "Time");
        if (StreamSize(*stream) >= 12) {
            std::array<unsigned char, 12> axis{};
            stream->Read(axis.data(), axis.size());
            const double t0 = LeFloat(axis.data());
            const double t1 = LeFloat(axis.data() + 4);
            const double step = t1 - t0;
            // Every peak area is the signal integrated over this axis: a step of 0 would make
            // every area 0, a negative or endless one nonsense, and the calibration taken from
            // such files would pass every check on areas that were never measured.
            if (!std::isfinite(t0) || !std::isfinite(step) || !(step > 0.0)) {
                throw BrokenTimeAxis{};
            }
            signal.start = t0;
            signal.step = step;
        } else {
            signal.start = 0.0;
            signal.step = 1.0;
        }
    }
    peakTable.sourceSignal = &signal;
    {
        const auto stream = OpenRequiredStream(file, "Table");
        peakTable.ReadTableStream(*stream, StreamSize(*stream));
    }
    {
        const auto stream = OpenRequiredStream(file, "Passport");
        passport.LoadPassport(*stream, path);
    }
}
