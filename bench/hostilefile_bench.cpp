// LoadStg and ReadPassportFile on hostile files of about 64 MB: the largest work the reader's
// limits still let through, and files those limits refuse. Each figure is one open and read.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "chromatogram/chromatogram.h"
#include "chromatogram/passport.h"
#include "chromatogram/testsupport/compoundfilewriter.h"
#include "chromatogram/testsupport/directoryshapes.h"
#include "chromatogram/testsupport/stgfixtures.h"
#include "chromatogram/testsupport/streamencoders.h"
#include "platform/compoundfilecheck.h"

namespace {

namespace fs = std::filesystem;
using namespace stgwriter;

constexpr std::size_t kPeaks = 2'000'000;  // 29-byte records: 58 MB of "Table"
constexpr std::size_t kSamples = 1'000'000;
constexpr std::size_t kLongSignal = 15'000'000;  // 60 MB of "Raw_data"
constexpr std::size_t kCoveringPeaks = 16;       // the most that may span the whole signal

class HostileFiles {
public:
    HostileFiles() {
        folder_ = fs::temp_directory_path() / ("qalt_hostile_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        const StgDocument small = SmallDocument();
        StgDocument document = small;
        document.signal.samples.assign(kSamples, 1.0f);
        document.signal.time = TimeAxis(0.0, 1.0, kSamples);
        document.table.version = 1;
        document.table.peaks.clear();
        // Narrow peaks between samples, none inside another: refused for their count.
        for (std::size_t i = 0; i < kPeaks; ++i) {
            const double at = 0.5 * static_cast<double>(i) + 0.125;
            document.table.peaks.push_back({at, at + 0.25});
        }
        WriteCompoundFile(Path("narrow.stg"), document);
        // The same number of peaks with one set of bounds: every pair nested, refused.
        for (Peak& peak : document.table.peaks) {
            peak = {0.0, 0.0};
        }
        WriteCompoundFile(Path("identical.stg"), document);
        // The largest integration the rules let through: 16 peaks each over a 60 MB signal.
        StgDocument covering = small;
        covering.signal.samples.assign(kLongSignal, 1.0f);
        covering.signal.time = TimeAxis(0.0, 1.0, kLongSignal);
        covering.table.version = 1;
        covering.table.peaks.assign(kCoveringPeaks, {0.0, static_cast<double>(kLongSignal - 1)});
        WriteCompoundFile(Path("covering.stg"), covering);
        // A passport whose sample is 60 MiB long, in a file within the size bound: refused after
        // its first field.
        StgDocument passport = small;
        passport.passport.sample.assign(60 << 20, 'x');
        WriteCompoundFile(Path("passport.stg"), passport);
        WriteFileBytes(Path("chain.stg"),
                       SiblingChainFile(platform::kMaxCompoundDirectoryEntries - 1));
        WriteFileBytes(Path("chain-beyond.stg"), SiblingChainFile(500'000));
    }
    ~HostileFiles() { fs::remove_all(folder_); }

    std::string Path(const char* name) const { return (folder_ / name).string(); }

private:
    fs::path folder_;
};

const HostileFiles& Files() {
    static const HostileFiles files;
    return files;
}

void LoadStg(benchmark::State& state, const char* name, bool expected) {
    const std::string path = Files().Path(name);
    for (auto _ : state) {
        CChromatogram document;
        if (document.LoadStg(path) != expected) {
            state.SkipWithError("unexpected LoadStg result");
            break;
        }
        benchmark::DoNotOptimize(document.peakTable.peaks.data());
    }
}

void ReadPassportFile(benchmark::State& state, const char* name) {
    const std::string path = Files().Path(name);
    for (auto _ : state) {
        CPassport passport;
        if (passport.ReadPassportFile(path, "Passport")) {
            state.SkipWithError("a hostile passport was read");
            break;
        }
        benchmark::DoNotOptimize(passport.sample.data());
    }
}

BENCHMARK_CAPTURE(LoadStg, CoveringPeaks16On15MSamples, "covering.stg", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadStg, NarrowPeaks2M, "narrow.stg", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadStg, IdenticalPeaks2M, "identical.stg", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadStg, DirectoryChainAtLimit, "chain.stg", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadStg, DirectoryChain500k, "chain-beyond.stg", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPassportFile, Sample60MiB, "passport.stg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPassportFile, DirectoryChain500k, "chain-beyond.stg")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
