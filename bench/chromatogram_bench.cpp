// LoadStg of a one-hour chromatogram (100 Hz, 360,000 samples, 60 peaks) and ReadPassportFile
// over a folder of 1,000 files, each measured beside the bare open-and-read of the same streams
// through the compound-file layer: the readers' own cost is the difference.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "chromatogram/chromatogram.h"
#include "chromatogram/passport.h"
#include "chromatogram/testsupport/compoundfilewriter.h"
#include "chromatogram/testsupport/signalsynth.h"
#include "platform/compoundfile.h"

namespace {

namespace fs = std::filesystem;
using namespace stgwriter;

constexpr std::size_t kHourSamples = 360000;
constexpr double kHourStep = 1.0 / 6000.0;  // minutes, 100 Hz
constexpr int kHourPeaks = 60;
constexpr int kFolderFiles = 1000;

// The benchmark files live in one temporary folder for the whole run.
class BenchFiles {
public:
    BenchFiles() {
        folder_ =
            fs::temp_directory_path() / ("qalt_chromatogram_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        hourFile_ = (folder_ / "hour.stg").string();
        WriteCompoundFile(hourFile_, HourDocument());
        const StgDocument run = FolderDocument();
        for (int i = 0; i < kFolderFiles; ++i) {
            StgDocument document = run;
            document.passport.seriesNumber = i + 1;
            document.passport.analysisTime += i * 600;
            const std::string path = (folder_ / ("run-" + std::to_string(i) + ".stg")).string();
            WriteCompoundFile(path, document);
            folderFiles_.push_back(path);
        }
    }
    ~BenchFiles() { fs::remove_all(folder_); }

    const std::string& hourFile() const { return hourFile_; }
    const std::vector<std::string>& folderFiles() const { return folderFiles_; }

private:
    static PassportFields Passport() {
        PassportFields p;
        p.sample = "Газ природный";
        p.sampleNote = "Проба №37";
        p.samplingPoint = "Узел учёта газа, выход";
        p.samplingSite = "ГРС-2 «Северная»";
        p.method = "Природный газ (ТП-РГС-730/05)";
        p.operatorName = "Петрова Е. В.";
        p.detector = "ДТП";
        p.column = "HayeSep R 3 м + NaX 2 м";
        p.eluent = "Газ-носитель: гелий, 30 мл/мин";
        p.reagent = "Колонки 60 °C, детектор 150 °C";
        return p;
    }

    static StgDocument Document(std::size_t samples, double step, int peakCount) {
        SignalSpec spec;
        spec.step = step;
        spec.sampleCount = samples;
        spec.baseline = 1.5;
        spec.driftPerTimeUnit = 0.02;
        spec.noiseSigma = 0.001;
        const double length = step * static_cast<double>(samples);
        StgDocument document;
        for (int i = 0; i < peakCount; ++i) {
            const double apex = length * (i + 0.5) / peakCount;
            // Widths grow along the run, 1 to 4 seconds (in minutes here), as in a
            // temperature-programmed run; the bounds reach four widths either side.
            const double sigma = (1.0 + 3.0 * i / std::max(1, peakCount - 1)) / 60.0;
            spec.peaks.push_back({apex, 10.0 + i, sigma});
            Peak peak;
            peak.name = "Компонент " + std::to_string(i + 1);
            peak.startTime = apex - 4 * sigma;
            peak.endTime = apex + 4 * sigma;
            peak.concentration = 0.1 * (i + 1);
            document.table.peaks.push_back(peak);
        }
        document.signal.samples = SynthesizeSignal(spec);
        document.signal.time = TimeAxis(0.0, step, samples);
        document.passport = Passport();
        return document;
    }

    // One hour at 100 Hz with 60 peaks.
    static StgDocument HourDocument() { return Document(kHourSamples, kHourStep, kHourPeaks); }
    // A typical run of the folder: 7.5 minutes at 10 Hz with 13 peaks, as in samples/.
    static StgDocument FolderDocument() { return Document(4501, 1.0 / 600.0, 13); }

    fs::path folder_;
    std::string hourFile_;
    std::vector<std::string> folderFiles_;
};

const BenchFiles& Files() {
    static const BenchFiles files;
    return files;
}

// Opens the file and reads each named stream whole into memory, as bare as the layer allows.
std::size_t BareRead(const std::string& path, std::initializer_list<const char*> streams,
                     std::vector<unsigned char>& buffer) {
    const auto file = platform::CompoundFile::Open(path);
    std::size_t total = 0;
    for (const char* name : streams) {
        const auto stream = file->OpenStream(name);
        const auto size = static_cast<std::size_t>(stream->Seek(0, platform::SeekOrigin::End));
        stream->Seek(0, platform::SeekOrigin::Begin);
        buffer.resize(size);
        total += stream->Read(buffer.data(), size);
    }
    return total;
}

void BM_LoadStgHour(benchmark::State& state) {
    const std::string& path = Files().hourFile();
    for (auto _ : state) {
        CChromatogram document;
        if (!document.LoadStg(path)) {
            state.SkipWithError("LoadStg failed");
            break;
        }
        benchmark::DoNotOptimize(document.peakTable.peaks.data());
    }
}
BENCHMARK(BM_LoadStgHour)->Unit(benchmark::kMillisecond);

// The re-integration alone, on the peaks and signal LoadStg read: the part of LoadStg that is
// no reading at all.
void BM_ReintegrateHour(benchmark::State& state) {
    CChromatogram document;
    document.LoadStg(Files().hourFile());
    CPeakTable table = document.peakTable;
    table.sourceSignal = &document.signal;
    for (auto _ : state) {
        table.Reintegrate();
        benchmark::DoNotOptimize(table.peaks.data());
    }
}
BENCHMARK(BM_ReintegrateHour)->Unit(benchmark::kMillisecond);

void BM_BareReadHour(benchmark::State& state) {
    const std::string& path = Files().hourFile();
    std::vector<unsigned char> buffer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BareRead(path, {"Raw_data", "Time", "Table", "Passport"}, buffer));
    }
}
BENCHMARK(BM_BareReadHour)->Unit(benchmark::kMillisecond);

void BM_ReadPassportFileFolder(benchmark::State& state) {
    const auto& paths = Files().folderFiles();
    for (auto _ : state) {
        for (const std::string& path : paths) {
            CPassport passport;
            if (!passport.ReadPassportFile(path, "Passport")) {
                state.SkipWithError("ReadPassportFile failed");
                return;
            }
            benchmark::DoNotOptimize(passport.sample.data());
        }
    }
}
BENCHMARK(BM_ReadPassportFileFolder)->Unit(benchmark::kMillisecond);

void BM_BareReadPassportFolder(benchmark::State& state) {
    const auto& paths = Files().folderFiles();
    std::vector<unsigned char> buffer;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            benchmark::DoNotOptimize(BareRead(path, {"Passport"}, buffer));
        }
    }
}
BENCHMARK(BM_BareReadPassportFolder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
