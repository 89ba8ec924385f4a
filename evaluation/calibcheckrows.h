#pragma once

#include <array>
#include <string>
#include <vector>

class CAnalysisSeries;

// One row of the calibration check, as its dialog and the report show it: a component present in
// the calibration runs, its verdict and its five statistics as printed.
struct CalibCheckRow {
    int component = 0;                 // index in the component table
    std::string alias;                 // as shown: control characters marked
    int verdict = 0;                   // CheckVerdict; also the index of the row's icon
    std::array<std::string, 5> cells;  // mean, RSD, permissible RSD, mean factor, factor spread
};

// The rows of every component but methane whose mean concentration is not 0, in index order,
// each statistic printed with `calibDigits` significant digits and at most 10 decimals; "???"
// stands for a permissible RSD that the procedure does not give.
std::vector<CalibCheckRow> CalibCheckRows(const CAnalysisSeries& series, int calibDigits);
