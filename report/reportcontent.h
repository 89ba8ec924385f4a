#pragma once

#include <string>
#include <vector>

// What the report shows, gathered from the main window's state: the lists' rows as shown, the
// calibration statistics already printed, and the chromatogram files in the set's order. Texts
// are UTF-8.
struct ReportCalibItem {
    std::string alias;
    std::string molMean;  // mean concentration
    std::string rsd;
    std::string rsdLimit;  // "???" when the method gives no limit
    std::string factorMean;
    std::string factorSpread;
};

struct ReportFile {
    int slot = 0;        // 6 to 10 are calibration runs, any other an analysis
    std::string sample;  // the passport's sample text
    std::string path;    // the full path, the chromatogram set's key
};

struct ReportContent {
    int combustionTempIndex = 3;
    int meteringTempIndex = 2;
    std::string warningText;  // lines separated by CR LF, empty when nothing is to be reported
    bool ideal = false;
    std::vector<std::vector<std::string>> resultRows;  // cells of the results list
    std::vector<ReportCalibItem> calibItems;
    std::vector<std::vector<std::string>> compositionRows;  // cells of the composition list
    std::vector<ReportFile> files;
};
