#pragma once

#include <string>
#include <vector>

class QWidget;

// Runs the open-chromatogram dialog as a slot button of the main window does (several files may
// be chosen) and returns the full paths chosen, in the order of the list; empty after Cancel.
std::vector<std::string> ChooseChromatograms(QWidget* parent);
