#pragma once

#include <QString>

class QAbstractItemModel;

// The clipboard text of a list as it is shown: a header line with the caption of every column,
// then one line per row; every caption and cell is followed by a tab and every line by CR LF.
// Every "." of the whole text becomes ",", so the numbers paste as numbers into a spreadsheet set
// to a decimal comma. The isolate and override that hold a shown right-to-left text in its order
// stay behind: they would be invisible characters in the pasted cells.
QString ListClipboardText(const QAbstractItemModel& model);
