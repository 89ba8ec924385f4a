#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "calc/analysisseries.h"
#include "chromatogram/chromatogram.h"
#include "evaluation/listrows.h"
#include "platform/text.h"

// The chosen chromatogram files by full path, in byte order of the paths (letter case counts).
// An insert of a path already present keeps the first document and its slot.
using ChromatogramSet = std::map<std::string, CChromatogram, platform::BytesLess>;

constexpr int kUserComponentCount = 5;
// Entries of each manual-component list: "(Выкл)", then components 1 to 93.
constexpr int kUserComponentEntryCount = 94;

// Slots 1-5 are the analyses, 6-10 the calibration runs.
constexpr int kFirstCalibrationSlot = 6;
constexpr int kLastCalibrationSlot = 10;
inline bool IsCalibrationSlot(int slot) {
    return slot >= kFirstCalibrationSlot && slot <= kLastCalibrationSlot;
}

// The reference temperatures in °C by the index of their drop-down lists.
inline constexpr std::array<int, 4> kCombustionTemperatures = {0, 15, 20, 25};
inline constexpr std::array<int, 3> kMeteringTemperatures = {0, 15, 20};
// An index outside the list gives 0 °C.
double CombustionTemperature(int combustionTempIndex);
double MeteringTemperature(int meteringTempIndex);

// The main window's evaluation without its widgets: the members the window owns, the
// recalculation that rebuilds both series from them, and everything the window shows as text
// (file rows, composition rows, results rows, warning text). The window sets the inputs and calls
// UpdateAll; the report and the clipboard read the rows as they stand.
//
// Construction reads the per-user values (section "rgs730": manual components, their values, the
// calibration units) and takes the manual-component entry texts from the aliases of
// `theComponentTable` as they are at that moment; destruction writes the per-user values back
// unless SaveUserValues already did.
class CEvaluation {
public:
    CEvaluation();
    ~CEvaluation();
    CEvaluation(const CEvaluation&) = delete;
    CEvaluation& operator=(const CEvaluation&) = delete;

    // ---- Inputs, owned for the life of the window ----
    ChromatogramSet chromatograms;
    int meteringTempIndex = 2;    // 20 °C
    int combustionTempIndex = 3;  // 25 °C
    int calibUnitsMol = 0;        // 0 vol%, 1 mol%
    // Selected entry of each manual-component list; 0 is "(Выкл)", -1 no selection.
    std::array<int, kUserComponentCount> userComponent{};
    std::array<double, kUserComponentCount> userValue{};  // mol%
    // The texts of the manual-component lists' entries, fixed when the state is created: the
    // names the manual components are matched by.
    std::vector<std::string> userComponentEntries;
    // The text that entry `entry` of a manual-component list shows: control characters marked.
    std::string UserComponentEntryText(int entry) const;

    // ---- Results of the last UpdateAll ----
    CAnalysisSeries analysisSeries;     // slots 1-5 (and any slot outside 6-10)
    CAnalysisSeries calibrationSeries;  // slots 6-10
    int componentCriterionPassed = 1;   // 0 when a composition row got image 0 or 3

    std::vector<FileRow> fileRows;
    // The file-list row that is selected and focused; -1 when the list is empty. The window
    // writes the row the user focused here before a refresh; FillFileList keeps the row number.
    int focusedFileRow = -1;

    std::vector<CompositionRow> compositionRows;
    std::vector<ResultRow> resultRows;
    std::string warningText;  // lines separated by CR LF; empty when nothing is to be reported

    // ---- The refresh and the driver ----
    // File list, recalculation, composition list, results list, warning text, in this order.
    void UpdateAll();
    void Recalculate();
    void AddUserComponents();
    // True when `name` is, byte for byte, the entry chosen in one of the manual-component lists.
    bool IsUserComponent(const std::string& name) const;

    // ---- File selection ----
    // Loads each path chosen for `slot`, stamps it with the slot and inserts it, then refreshes.
    // A file that cannot be read is not inserted; the paths of such files are returned.
    std::vector<std::string> SelectChromatograms(int slot,
                                                 const std::vector<std::string>& selectedPaths);
    // Erases the files of the given file-list rows (row numbers out of range are ignored), puts
    // the focus on row 0 and refreshes.
    void RemoveSelected(const std::vector<int>& selectedRows);
    void RemoveAll();
    void FillFileList();

    // ---- The lists and the warning text ----
    void FillCompositionList();
    void FillResultsList();
    // Appends one results row from a text whose cells are separated by tabs.
    void AddResultRow(const std::string& text);
    void CheckMethodCriteria(std::string& text) const;

    // ---- Per-user values ----
    void LoadUserValues();
    // Writes the per-user values now (the window does, while it is still on the screen);
    // destruction then writes them no second time.
    void SaveUserValues();

private:
    bool userValuesSaved_ = false;
};
