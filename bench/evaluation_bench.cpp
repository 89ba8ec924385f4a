// The refresh that runs on every keystroke in the main window: recalculation of both series, the
// composition and results rows and the warning text, over the ten sample chromatograms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "calc/componenttable.h"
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

}  // namespace

BENCHMARK_MAIN();
