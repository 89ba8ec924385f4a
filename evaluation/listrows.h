#pragma once

#include <array>
#include <string>
#include <vector>

// The rows of the main window's three lists as text, built without any widget. The list views
// show them; the report and the clipboard read them exactly as they stand here.

// One column of a report-view list: its caption and its width in pixels. Every column is
// left-aligned.
struct ListColumn {
    std::string caption;
    int width = 0;
};

// One row of the file list, in the order of its four columns.
struct FileRow {
    std::string fileName;  // the key after its last '/' (the whole key without one)
    std::string sample;    // the passport's sample text
    std::string typeText;  // "Анализ1" ... "Анализ5", "Калибров.1" ... "Калибров.5"
    std::string path;  // the full path, the set's key; a hidden column
};

// Row images of the composition list: indexes into its 16 x 16 image list.
enum CompositionImage {
    ImageFailed = 0,         // fails a repeatability criterion
    ImagePassed = 1,         // passes
    ImageUserComponent = 2,  // entered by hand (an empty picture)
    ImageNoLimit = 3,        // no permissible RSD for its concentration
};

constexpr int kCompositionColumnCount = 8;

// One row of the composition list: the component's alias (control characters marked) and seven
// number cells.
struct CompositionRow {
    int componentIndex = 0;
    int image = ImagePassed;
    std::array<std::string, kCompositionColumnCount> cells;
};

constexpr int kResultsColumnCount = 3;

// One row of the results list: label with unit, value, and the uncertainty (empty for the rows
// that have none).
struct ResultRow {
    std::array<std::string, kResultsColumnCount> cells;
};

// Captions and widths of the lists' columns.
std::vector<ListColumn> FileListColumns();
std::vector<ListColumn> CompositionColumns();
// The first caption names the ideal or the real gas, as the setting `Ideal` says at the call.
std::vector<ListColumn> ResultsColumns();
