#pragma once

#include <string>
#include <vector>

class QWidget;

// What a slot button of the main window needs of the open-chromatogram dialog:
//
//     const auto unreadable = evaluation.SelectChromatograms(slot, ChooseChromatograms(this));
//     ReportUnreadableChromatograms(this, unreadable);

// Runs the dialog with several files allowed and returns the full paths chosen, in the order of
// the list; empty after Cancel. `storeWriteError`, when given, gets the system's error number of
// a failed write of the dialog's remembered folders, else 0: the caller tells the user.
std::vector<std::string> ChooseChromatograms(QWidget* parent, int* storeWriteError = nullptr);

// Names the chosen files that could not be read, all in one message; no message when there are
// none.
void ReportUnreadableChromatograms(QWidget* parent, const std::vector<std::string>& paths);
