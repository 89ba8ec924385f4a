#pragma once

#include <QString>
#include <optional>

// An integer typed in a dialog's edit, read as the dialog's data exchange reads it: at most the
// first 31 characters, blanks and tabs around an optional sign and decimal digits and nothing
// else; a number beyond the int range gives the nearest int. No number gives nothing.
std::optional<int> ReadDialogInt(const QString& text);
