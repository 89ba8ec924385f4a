/*
 * Gathers what the HTML report needs from an evaluation: the temperature choices, the method
 * warning, the cells of the result and composition lists, one calibration item per component with
 * a nonzero mean, and each loaded file's slot, sample and path. MakeEvaluationReport collects all
 * of this first and then passes it to MakeHtmlReport. If collecting throws, it returns nullopt.
 */
#include "reportcollect.h"

#include <algorithm>
#include <exception>

#include "calc/calcsettings.h"
#include "calc/componenttable.h"
#include "calc/numberformat.h"

namespace {

constexpr int kMaxDecimals = 10;

// The cells of list rows, as the report document takes them.
std::vector<std::vector<std::string>> CellRows(const auto& rows) {
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size());
    for (const auto& row : rows) {
        cells.emplace_back(row.cells.begin(), row.cells.end());
    }
    return cells;
}

}  // namespace

std::vector<ReportCalibItem> CalibrationItems(const CAnalysisSeries& series, int digits) {
    const auto print = [digits](double value) {
        return FormatSignificant(value, digits, kMaxDecimals);
    };
    const auto& components = theComponentTable.components;
    // Bounded by both the component count and the table size, so components[i] and the series
    // arrays stay in range.
    const int last = std::min<int>(kComponentCount, static_cast<int>(components.size()));
    std::vector<ReportCalibItem> items;
    // Index 0 is never an item.
    for (int i = 1; i < last; ++i) {
        // Only an exact zero is skipped: a mean of 1e-9 still gives an item.
        if (series.molMean[i] == 0) {
            continue;
        }
        items.push_back({components[i].alias, print(series.molMean[i]), print(series.rsd[i]),
                         series.verdict[i] == VerdictNoLimit ? "???" : print(series.rsdLimit[i]),
                         print(series.factorMean[i]), print(series.factorSpread[i])});
    }
    return items;
}

ReportContent CollectReportContent(const CEvaluation& evaluation) {
    ReportContent content;
    content.combustionTempIndex = evaluation.combustionTempIndex;
    content.meteringTempIndex = evaluation.meteringTempIndex;
    evaluation.CheckMethodCriteria(content.warningText);
    content.ideal = calcSettings.Ideal != 0;
    content.resultRows = CellRows(evaluation.resultRows);
    // calib_zn supplies the number of significant digits for the calibration items.
    content.calibItems = CalibrationItems(evaluation.calibrationSeries, calcSettings.calib_zn);
    content.compositionRows = CellRows(evaluation.compositionRows);
    // One entry per loaded chromatogram, in the map's order.
    for (const auto& [path, chromatogram] : evaluation.chromatograms) {
        content.files.push_back({chromatogram.slot, chromatogram.passport.sample, path});
    }
    return content;
}

std::optional<std::string> MakeEvaluationReport(const CEvaluation& evaluation,
                                                const ReportPlace& place) {
    ReportContent content;
    try {
        content = CollectReportContent(evaluation);
    } catch (const std::exception&) {  // memory ran out: the command ends silently
        return std::nullopt;
    }
    return MakeHtmlReport(content, place);
}
