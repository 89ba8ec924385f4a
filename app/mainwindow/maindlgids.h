/*
 * Fixed control ids by which the window and its tests find controls; the slot buttons come as a
 * table that pairs each id with the slot it loads.
 */
#pragma once

// Control ids of the main window's template that the code addresses.
namespace maindlg {

inline constexpr unsigned kFileList = 2074;
inline constexpr unsigned kCompositionList = 2075;
inline constexpr unsigned kResultsList = 2076;
inline constexpr unsigned kCombustionTemp = 1010;
inline constexpr unsigned kMeteringTemp = 1011;
inline constexpr unsigned kCalibUnits = 1023;
inline constexpr unsigned kRemoveSelected = 2086;
inline constexpr unsigned kRemoveAll = 2088;
inline constexpr unsigned kCheckCalibration = 1048;
inline constexpr unsigned kComponentNames = 2176;
inline constexpr unsigned kSettings = 2177;
inline constexpr unsigned kAbout = 1050;
inline constexpr unsigned kHelp = 57670;
inline constexpr unsigned kReport = 4;
inline constexpr unsigned kCancel = 2;
inline constexpr unsigned kWarningIcon = 1053;
inline constexpr unsigned kWarningText = 1003;

// The slot buttons: analyses 1-5, then calibration runs 1-5 (slots 6-10).
struct SlotButton {
    unsigned id;
    // Slots 1-5 load analyses and 6-10 calibration runs: calibration run 3 is slot 8, the number
    // SelectChromatograms takes.
    int slot;
};
// Ids do not rise with the slots (2089 is slot 6, 2092 is slot 3), so a button's slot can only be
// read from this table, not worked out from its id.
inline constexpr SlotButton kSlotButtons[] = {{2085, 1}, {2087, 2}, {2092, 3}, {2093, 4},
                                              {2094, 5}, {2089, 6}, {2090, 7}, {2091, 8},
                                              {2095, 9}, {2096, 10}};

}  // namespace maindlg
