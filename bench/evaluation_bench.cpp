// The refresh that runs on every keystroke in the main window: recalculation of both series, the
// composition and results rows and the warning text, over the ten sample chromatograms. Then
// what long runs cost: their loading into one slot, as a joint selection adds them, in time and
// in memory per hour of recording.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/componenttable.h"
#include "chromatogram/testsupport/compoundfilewriter.h"
#include "chromatogram/testsupport/sampleset.h"
#include "evaluation/evaluation.h"
#include "platform/registry.h"

namespace {

// The state with the samples in their slots, on a registry of its own in a temporary folder (the
// state writes its per-user values when it goes).
class LoadedEvaluation {
public:
    LoadedEvaluation() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qalt-evaluation-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        dir_ = pattern;
        platform::SetRegistryFiles((dir_ / "user.reg").string(), (dir_ / "machine.reg").string());
        if (!theComponentTable.LoadCsv(QALT_SOURCE_DIR "/res/qalt57data.csv")) {
            return;
        }
        evaluation_ = std::make_unique<CEvaluation>();
        evaluation_->calibUnitsMol = 1;
        const std::string samples = QALT_SOURCE_DIR "/samples/";
        for (int run = 1; run <= 5; ++run) {
            const std::string n = std::to_string(run);
            evaluation_->SelectChromatograms(run + 5, {samples + "calibration-" + n + ".stg"});
            evaluation_->SelectChromatograms(run, {samples + "analysis-" + n + ".stg"});
        }
    }
    ~LoadedEvaluation() {
        evaluation_.reset();
        if (!dir_.empty()) {
            std::filesystem::remove_all(dir_);
        }
    }

    // Null when the setting-up failed; the benchmark then reports the error.
    CEvaluation* get() {
        return evaluation_ && evaluation_->chromatograms.size() == 10 ? evaluation_.get() : nullptr;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<CEvaluation> evaluation_;
};

// Times `step` on the loaded state; the counter shows the composition rows it ends with.
template <typename Step>
void TimeOnSamples(benchmark::State& state, Step step) {
    LoadedEvaluation loaded;
    CEvaluation* e = loaded.get();
    if (e == nullptr) {
        state.SkipWithError("samples or constants file not loaded");
        return;
    }
    for (auto _ : state) {
        step(*e);
        benchmark::ClobberMemory();
    }
    state.counters["rows"] = static_cast<double>(e->compositionRows.size());
}

// The whole refresh: file rows, recalculation, composition and results rows, warning text.
void BM_UpdateAll(benchmark::State& state) {
    TimeOnSamples(state, [](CEvaluation& e) { e.UpdateAll(); });
}
BENCHMARK(BM_UpdateAll)->Unit(benchmark::kMicrosecond);

// The driver alone.
void BM_Recalculate(benchmark::State& state) {
    TimeOnSamples(state, [](CEvaluation& e) { e.Recalculate(); });
}
BENCHMARK(BM_Recalculate)->Unit(benchmark::kMicrosecond);

// A folder of `runs` analyses of `hours` hours each at 100 Hz (360,000 samples an hour): the
// sample analysis, its peaks at the start, recorded on over its drifting baseline. Written once
// per benchmark, removed after it.
class LongRuns {
public:
    LongRuns(int runs, int hours) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qalt-longruns-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        dir_ = pattern;
        stgwriter::SampleRun run = stgwriter::SampleSetRun(false, 0);
        run.trace.step = 1.0 / 6000.0;  // minutes
        run.trace.sampleCount = static_cast<std::size_t>(hours) * 360000;
        run.Synthesize();
        for (int i = 0; i < runs; ++i) {
            run.document.passport.analysisTime += 1;
            const std::string path = (dir_ / ("run-" + std::to_string(i) + ".stg")).string();
            if (!stgwriter::WriteCompoundFile(path, run.document))
                return;
            paths_.push_back(path);
        }
    }
    ~LongRuns() {
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }
    LongRuns(const LongRuns&) = delete;
    LongRuns& operator=(const LongRuns&) = delete;

    const std::vector<std::string>& Paths() const { return paths_; }
    std::filesystem::path Folder() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::vector<std::string> paths_;
};

// The memory the program holds allocated, in MiB: unlike the resident size it does not miss
// memory that an earlier loading freed and this one takes again.
double HeldMiB() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The runs loaded into one slot at once, as "Открыть" with a joint selection adds them, and the
// window's refresh after it; the state is made before and dropped after each loading, outside
// the time. The counters give the memory the loaded runs hold and the time, each per hour of
// recording, and the process's peak resident size.
void BM_LoadLongRuns(benchmark::State& state) {
    const int runs = static_cast<int>(state.range(0));
    const int hours = static_cast<int>(state.range(1));
    const LongRuns files(runs, hours);
    if (files.Paths().size() != static_cast<std::size_t>(runs)) {
        state.SkipWithError("the long runs were not written");
        return;
    }
    platform::SetRegistryFiles((files.Folder() / "user.reg").string(),
                               (files.Folder() / "machine.reg").string());
    if (!theComponentTable.LoadCsv(QALT_SOURCE_DIR "/res/qalt57data.csv")) {
        state.SkipWithError("constants file not loaded");
        return;
    }
    const double recorded = static_cast<double>(runs) * hours;
    double held = 0.0;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto evaluation = std::make_unique<CEvaluation>();
        const double before = HeldMiB();
        const auto start = std::chrono::steady_clock::now();
        state.ResumeTiming();
        if (!evaluation->SelectChromatograms(1, files.Paths()).empty())
            state.SkipWithError("a long run was not read");
        state.PauseTiming();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        held += HeldMiB() - before;
        evaluation.reset();
        state.ResumeTiming();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["recorded_h"] = recorded;
    state.counters["held_MiB_per_h"] = held / iterations / recorded;
    state.counters["ms_per_h"] = 1000.0 * seconds / iterations / recorded;
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    platform::SetRegistryFiles("", "");
}
BENCHMARK(BM_LoadLongRuns)
    ->ArgNames({"runs", "hours"})
    ->Args({20, 1})
    ->Args({4, 10})
    ->Args({1, 46})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
