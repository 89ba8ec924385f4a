#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calc/calcsettings.h"
#include "calc/componenttable.h"
#include "evaluation/evaluation.h"
#include "platform/registry.h"

// A peak as the driver reads it: the name, the stored concentration and the recomputed area.
struct PeakSpec {
    std::string name;
    double concentration = 0;
    double area = 0;
};

inline CChromatogram MakeChromatogram(int slot, CTime analysisTime,
                                      const std::vector<PeakSpec>& peaks,
                                      const std::string& sample = "") {
    CChromatogram chromatogram;
    chromatogram.slot = slot;
    chromatogram.passport.analysisTime = analysisTime;
    chromatogram.passport.sample = sample;
    for (const PeakSpec& spec : peaks) {
        CPeak peak;
        peak.componentName = spec.name;
        peak.concentration = spec.concentration;
        peak.area = spec.area;
        chromatogram.peakTable.peaks.push_back(peak);
    }
    return chromatogram;
}

// Every test gets its own registry files, the default settings and a freshly loaded component
// table (aliases are the standard names, since the registry is empty).
class EvaluationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qalt-evaluation-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        platform::SetRegistryFiles((dir_ / "user.reg").string(), (dir_ / "machine.reg").string());
        calcSettings = CCalcSettings{};
        calibGasUncertainty.fill(0);
        theComponentTable = CComponentTable{};
        ASSERT_TRUE(theComponentTable.LoadCsv(QALT_SOURCE_DIR "/res/qalt57data.csv"));
    }

    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The state writes its per-user values when destroyed; a case of a table that builds several
    // states one after another starts from the defaults again with this.
    static void ResetUserValues(CEvaluation& e) {
        e.userComponent.fill(0);
        e.userValue.fill(0);
        e.calibUnitsMol = 0;
    }

    std::filesystem::path dir_;
};

// Index of a component by its standard name.
inline int IndexOf(const std::string& standardName) {
    for (int i = 0; i < kComponentCount; ++i) {
        if (theComponentTable.components[i].standardName == standardName) {
            return i;
        }
    }
    ADD_FAILURE() << "no component " << standardName;
    return 0;
}
