/*
 * Turns the calibration series into printable rows, one for each non-methane component with a
 * nonzero mean, in index order. Each statistic is formatted to the caller's significant digits
 * with at most kMaxDecimals decimals.
 */
#include "evaluation/calibcheckrows.h"

#include "calc/analysisseries.h"
#include "calc/componenttable.h"
#include "calc/numberformat.h"
#include "platform/text.h"

namespace {

constexpr int kMaxDecimals = 10;

}  // namespace

std::vector<CalibCheckRow> CalibCheckRows(const CAnalysisSeries& series, int calibDigits) {
    std::vector<CalibCheckRow> rows;
    // Methane (index 0) is the balance of every run and has no statistics of its own to check.
    for (int i = 1; i < kComponentCount; ++i) {
        // A mean of exactly zero leaves the component without a row.
        if (series.molMean[i] == 0.0)
            continue;
        CalibCheckRow row;
        row.component = i;
        // An index past the table's end keeps the row's alias empty.
        if (i < static_cast<int>(theComponentTable.components.size()))
            row.alias = platform::MarkControlCharacters(theComponentTable.components[i].alias);
        row.verdict = series.verdict[i];
        const auto print = [&](double value) {
            return FormatSignificant(value, calibDigits, kMaxDecimals);
        };
        // Only the permissible RSD cell can be replaced by text; the other four are always printed
        // from the series.
        row.cells = {print(series.molMean[i]), print(series.rsd[i]),
                     row.verdict == VerdictNoLimit ? std::string("???") : print(series.rsdLimit[i]),
                     print(series.factorMean[i]), print(series.factorSpread[i])};
        rows.push_back(std::move(row));
    }
    return rows;
}
