/*
 * Runs the open-chromatogram dialog for the main window and reports the chosen files that could
 * not be read. ChooseChromatograms allows several files, hands on the dialog's store write error
 * whatever the outcome, and returns paths only after OK. ReportUnreadableChromatograms puts all
 * failures into one warning.
 */
#include "app/opendialog/choosechromatograms.h"

#include <QStringList>

#include "app/opendialog/openchromatogramdlg.h"
#include "controls/messagebox.h"
#include "platform/text.h"

namespace {

// A message box must fit on the screen: beyond these the rest is counted.
constexpr std::size_t kNamedFilesShown = 10;

}  // namespace

std::vector<std::string> ChooseChromatograms(QWidget* parent, int* storeWriteError) {
    COpenChromatogramDlg dialog(parent);
    const int result = dialog.DoModalEx(false);
    // Copied before the result is checked, so a caller learns of a failed write even when it gets
    // no paths.
    if (storeWriteError != nullptr)
        *storeWriteError = dialog.storeWriteError;
    if (result != COpenChromatogramDlg::IDOK)
        return {};
    return dialog.selectedPaths;
}

void ReportUnreadableChromatograms(QWidget* parent, const std::vector<std::string>& paths) {
    if (paths.empty())
        return;
    QStringList lines{QStringLiteral("Не удалось прочитать хроматограммы, они не добавлены:")};
    for (std::size_t i = 0; i < paths.size() && i < kNamedFilesShown; ++i)
        lines.append(QString::fromStdString(platform::ShownPath(paths[i])));
    // Example: 13 paths give ten named lines and "… и ещё 3".
    if (paths.size() > kNamedFilesShown)
        lines.append(QStringLiteral("… и ещё %1").arg(paths.size() - kNamedFilesShown));
    ShowMessage(parent, lines.join(u'\n'), MessageIcon::Warning);
}
