/*
 * Gathers what the report shows from an evaluation and hands it to MakeHtmlReport.
 * CollectReportContent copies the list rows as plain cell texts, rebuilds the warning text, turns
 * the calibration series into printed items and lists the chromatogram files. MakeEvaluationReport
 * runs it and returns nullopt when collecting throws.
 */
#include "reportcollect.h"

#include <exception>

#include "calc/calcsettings.h"
#include "evaluation/calibcheckrows.h"

namespace {

// The cells of list rows, as the report document takes them.
std::vector<std::vector<std::string>> CellRows(const auto& rows) {
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size());
    for (const auto& row : rows) {
        // Cells are copied as they stand, so rows of different lengths stay uneven; the document
        // writer fills in missing cells as empty.
        cells.emplace_back(row.cells.begin(), row.cells.end());
    }
    return cells;
}

}  // namespace

std::vector<ReportCalibItem> CalibrationItems(const CAnalysisSeries& series, int digits) {
    std::vector<ReportCalibItem> items;
    for (const CalibCheckRow& row : CalibCheckRows(series, digits)) {
        items.push_back(
            {row.alias, row.cells[0], row.cells[1], row.cells[2], row.cells[3], row.cells[4]});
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
    content.calibItems = CalibrationItems(evaluation.calibrationSeries, calcSettings.calib_zn);
    content.compositionRows = CellRows(evaluation.compositionRows);
    // Files are listed in the chromatogram set's iteration order, each with the path it is keyed
    // by.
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
