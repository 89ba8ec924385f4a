/*
 * Runs the main window. The constructor builds it from its template and skin, then OnInitDialog
 * sets it up. The data exchange moves temperatures, units and manual components between the
 * controls and the evaluation. Each command changes the evaluation and redisplays it through
 * ShowEvaluation. UpdateAll records the focused file row, recalculates and redisplays; commands
 * whose evaluation call refreshes by itself only record the row and redisplay.
 */
#include "app/mainwindow/maindlg.h"

#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeView>
#include <algorithm>

#include "app/about/aboutdlg.h"
#include "app/calibcheck/calibcheckdlg.h"
#include "app/componentnamesdialog/componentnamesdlg.h"
#include "app/mainwindow/clipboardexport.h"
#include "app/mainwindow/compositionlistmodel.h"
#include "app/mainwindow/filelistmodel.h"
#include "app/mainwindow/numbertext.h"
#include "app/mainwindow/programfiles.h"
#include "app/mainwindow/resultslistmodel.h"
#include "app/opendialog/choosechromatograms.h"
#include "app/settings/settingsdlg.h"
#include "controls/messagebox.h"
#include "controls/multilineheader.h"
#include "controls/shellopen.h"
#include "controls/templatelayer.h"
#include "report/reportcollect.h"
#include "report/reportfile.h"
#include "res/icons.h"
#include "res/templates/maindialog.h"

using namespace maindlg;

CMainDlg::CMainDlg(QWidget* parent, const QFont* templateFont)
    : CResizeDialog(parent), evaluation_(std::make_unique<CEvaluation>()) {
    BuildFromTemplate(this, MainDialogTemplate(), {}, templateFont);
    setWindowIcon(QIcon(IconResourcePath("program")));
    ApplySkin();
    // Set before OnInitDialog, so its first UpdateAll already evaluates with this value.
    evaluation_->componentCriterionPassed = 1;
    OnInitDialog();
}

CMainDlg::~CMainDlg() {
    // Done in the body because the evaluation_ member is destroyed before the base class deletes
    // the child models; the lists and models must let go of it first.
    OnDestroy();
}

QTreeView* CMainDlg::FileList() const {
    return ControlAs<QTreeView>(this, kFileList);
}
QTreeView* CMainDlg::CompositionList() const {
    return ControlAs<QTreeView>(this, kCompositionList);
}
QTreeView* CMainDlg::ResultsList() const {
    return ControlAs<QTreeView>(this, kResultsList);
}

// ---- Data exchange ----

bool CMainDlg::UpdateData(bool saveAndValidate) {
    if (!saveAndValidate) {
        ShowData();
        return true;
    }
    return TakeData();
}

void CMainDlg::ShowData() {
    // The rollback clears the flag on return, so the textChanged signals raised by the setText
    // calls below are not taken as input.
    const QScopedValueRollback showing(showingData_, true);
    CEvaluation& e = *evaluation_;
    ControlAs<QComboBox>(this, kMeteringTemp)->setCurrentIndex(e.meteringTempIndex);
    ControlAs<QComboBox>(this, kCombustionTemp)->setCurrentIndex(e.combustionTempIndex);
    ControlAs<QComboBox>(this, kCalibUnits)->setCurrentIndex(e.calibUnitsMol);
    for (int k = 0; k < kUserComponentCount; ++k)
        ControlAs<QComboBox>(this, kUserComponentListIds[k])->setCurrentIndex(e.userComponent[k]);
    for (int k = 0; k < kUserComponentCount; ++k)
        ControlAs<QLineEdit>(this, kUserValueEditIds[k])
            ->setText(FormatExchangeNumber(e.userValue[k]));
}

bool CMainDlg::TakeData() {
    CEvaluation& e = *evaluation_;
    e.meteringTempIndex = ControlAs<QComboBox>(this, kMeteringTemp)->currentIndex();
    e.combustionTempIndex = ControlAs<QComboBox>(this, kCombustionTemp)->currentIndex();
    e.calibUnitsMol = ControlAs<QComboBox>(this, kCalibUnits)->currentIndex();
    for (int k = 0; k < kUserComponentCount; ++k)
        e.userComponent[k] = ControlAs<QComboBox>(this, kUserComponentListIds[k])->currentIndex();
    // The first edit that holds no number ends the exchange: it and the edits after it keep
    // their members' old values.
    for (int k = 0; k < kUserComponentCount; ++k) {
        auto* edit = ControlAs<QLineEdit>(this, kUserValueEditIds[k]);
        const std::optional<double> value = ReadExchangeNumber(edit->text());
        if (!value) {
            if (!closing_) {
                ShowMessage(this, QStringLiteral("Please enter a number."), MessageIcon::Warning);
                edit->setFocus();
            }
            // The false result keeps accept from closing; while closing_ is set, the exchange
            // fails without a message.
            return false;
        }
        e.userValue[k] = *value;
    }
    return true;
}

// ---- The refresh ----

void CMainDlg::UpdateAll() {
    // Must be read before the evaluation rebuilds the rows, which the models read in place.
    RememberFocusedFileRow();
    evaluation_->UpdateAll();
    ShowEvaluation();
}

void CMainDlg::RememberFocusedFileRow() {
    const QModelIndex focused = FileList()->currentIndex();
    evaluation_->focusedFileRow = focused.isValid() ? focused.row() : -1;
}

void CMainDlg::ShowEvaluation() {
    const CEvaluation& e = *evaluation_;
    QTreeView* fileList = FileList();
    fileModel_->Refresh();
    compositionModel_->Refresh();
    resultsModel_->Refresh();
    compositionHeader_->SetOwnerDrawAll();
    resultsHeader_->SetOwnerDrawAll();

    // A negative row means no focus was recorded, and the file list's current index is left as the
    // reset left it.
    if (e.focusedFileRow >= 0) {
        const QModelIndex row = fileModel_->index(e.focusedFileRow, 0);
        fileList->selectionModel()->setCurrentIndex(
            row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QString warning = QString::fromStdString(e.warningText);
    // Carriage-return line ends become single newlines, so the label shows no stray characters.
    warning.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ControlAs<QLabel>(this, kWarningText)->setText(warning);
    ControlById(this, kWarningIcon)->setVisible(!warning.isEmpty());
    EnableReportButton(true);
}

void CMainDlg::EnableReportButton(bool enable) {
    ControlById(this, kReport)->setEnabled(enable);
}

bool CMainDlg::IsUserComponent(const std::string& name) const {
    return evaluation_->IsUserComponent(name);
}

// ---- Commands ----

void CMainDlg::OnInputChanged() {
    // Skips the signals raised while ShowData or FillUserComponentLists set the controls.
    if (showingData_)
        return;
    // The refresh runs on whatever the exchange took: an edit without a number stops it there, and
    // the values from that edit on stay as they were.
    UpdateData(true);
    UpdateAll();
}

void CMainDlg::OnUserComponentChanged() {
    if (showingData_)
        return;
    UpdateData(true);
    for (int k = 0; k < kUserComponentCount; ++k) {
        // A value edit is visible only while its list is not on entry 0.
        ControlById(this, kUserValueEditIds[k])->setVisible(evaluation_->userComponent[k] != 0);
    }
    UpdateAll();
}

void CMainDlg::SelectChromatograms(int slot) {
    int storeWriteError = 0;
    const std::vector<std::string> paths = ChooseChromatograms(this, &storeWriteError);
    TellFailedWrite(storeWriteError);
    // The evaluation loads the files and refreshes, whatever the dialog returned; the files it
    // could not read are left out and named to the user in one message.
    RememberFocusedFileRow();
    // The evaluation recalculates by itself here, so only the focus is recorded first, not a full
    // UpdateAll.
    const std::vector<std::string> unreadable = evaluation_->SelectChromatograms(slot, paths);
    ShowEvaluation();
    ReportUnreadableChromatograms(this, unreadable);
}

void CMainDlg::OnRemoveSelected() {
    std::vector<int> rows;
    for (const QModelIndex& index : FileList()->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The evaluation gets the selected rows in ascending order, whatever order the selection model
    // reports them in.
    std::sort(rows.begin(), rows.end());
    // The evaluation erases the files, puts the focus on row 0 and refreshes.
    evaluation_->RemoveSelected(rows);
    ShowEvaluation();
}

void CMainDlg::OnRemoveAll() {
    evaluation_->RemoveAll();
    ShowEvaluation();
}

void CMainDlg::OnReport() {
    ReportPlace place;
    place.programFolder = ProgramFolder();
    place.tempFolder = TempFolder();
    // The report code is handed a callback that opens a path through the shell as a local file
    // URL.
    place.open = [](const std::string& path) { OpenWithShell(LocalFileUrl(path)); };
    MakeEvaluationReport(*evaluation_, place);
}

void CMainDlg::OnComponentNames() {
    CComponentNamesDlg::Run(this);
    // Peak names are matched anew whatever the user chose.
    UpdateAll();
}

void CMainDlg::OnSettings() {
    int storeWriteError = 0;
    // A failed store write inside the settings dialog is reported first. Then everything is
    // recalculated, whether or not anything changed.
    CSettingsDlg::Run(this, calcSettings, &storeWriteError);
    TellFailedWrite(storeWriteError);
    UpdateAll();
}

void CMainDlg::OnCheckCalibration() {
    CCalibCheckDlg::Run(this, evaluation_->calibrationSeries);
}

void CMainDlg::OnAbout() {
    CAboutDlg::Run(this);
}

void CMainDlg::OnShowHelp() {
    // Only the page beside the program: one planted in the working folder is never opened, and
    // a missing page shows nothing.
    const std::string page = ProgramFile(kHelpFileName);
    // Requiring a regular file means a folder or device at that path opens nothing either.
    struct stat status {};
    if (stat(page.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        OpenWithShell(LocalFileUrl(page));
}

void CMainDlg::OnCompositionRClick(const QPoint& position) {
    auto* menu = new QMenu(this);
    // The menu deletes itself when closed, so the menus made by repeated right clicks do not pile
    // up under the window.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Копировать в буфер"), this, &CMainDlg::OnCopyToClipboard);
    // The signal gives the position in viewport coordinates, so it is mapped from the viewport.
    menu->popup(CompositionList()->viewport()->mapToGlobal(position));
}

void CMainDlg::OnCopyToClipboard() {
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(ListClipboardText(*compositionModel_));
}

void CMainDlg::accept() {
    // A non-numeric edit keeps the window open, with the warning and focus TakeData gave.
    if (UpdateData(true))
        CResizeDialog::accept();
}

void CMainDlg::keyPressEvent(QKeyEvent* event) {
    // As in a Windows dialog: Enter presses the focused button, anywhere else it is OK.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            // A disabled focused button takes Enter without doing anything, rather than closing
            // the window.
            if (button->isEnabled())
                button->click();
        } else {
            accept();
        }
        return;
    }
    CResizeDialog::keyPressEvent(event);
}
