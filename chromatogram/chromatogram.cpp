#include "chromatogram.h"

#include <algorithm>
#include <array>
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

// Little-endian 32-bit floats, one per sample; samples the stream does not deliver stay 0.
void ReadSamples(platform::ByteStream& stream, std::vector<float>& samples) {
    std::array<unsigned char, 64 * 1024> chunk;
    std::size_t filled = 0;
    while (filled < samples.size()) {
        const std::size_t want = std::min(chunk.size() / 4, samples.size() - filled) * 4;
        const std::size_t got = stream.Read(chunk.data(), want);
        for (std::size_t i = 0; i + 4 <= got; i += 4) {
            samples[filled++] = LeFloat(chunk.data() + i);
        }
        if (got < want) {
            break;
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
            signal.start = t0;
            signal.step = t1 - t0;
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
