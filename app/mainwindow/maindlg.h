#pragma once

#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/mainwindow/maindlgids.h"
#include "controls/resizedialog.h"
#include "evaluation/evaluation.h"

class CFileListModel;
class CCompositionListModel;
class CResultsListModel;
class CMultiLineHeaderCtrl;
class QFont;
class QHeaderView;
class QTreeView;

// The program's one window: the chosen chromatograms, the composition and results of the day's
// evaluation, the warning text, and the buttons that run everything else. It shows the headless
// evaluation state it owns (CEvaluation) and adds no logic of its own to it: every change of
// input ends in UpdateAll.
class CMainDlg : public CResizeDialog {
    Q_OBJECT
public:
    // Reads the per-user values and builds the window from its template; `templateFont` replaces
    // the desktop's font (tests use a known one).
    explicit CMainDlg(QWidget* parent = nullptr, const QFont* templateFont = nullptr);
    // Writes what the window keeps, as its close does, when it was not closed before.
    ~CMainDlg() override;

    CEvaluation& Evaluation() { return *evaluation_; }
    const CEvaluation& Evaluation() const { return *evaluation_; }

    // The data exchange: false shows the members in the controls, true takes them back and
    // answers whether every value edit held a number.
    bool UpdateData(bool saveAndValidate = true);
    void EnableReportButton(bool enable);
    // Recalculates and brings every list, the warning text and the report button up to date.
    void UpdateAll();
    bool IsUserComponent(const std::string& name) const;

    // Commands, by the buttons and lists that send them.
    void SelectChromatograms(int slot);
    void OnRemoveSelected();
    void OnRemoveAll();
    void OnReport();
    void OnComponentNames();
    void OnSettings();
    void OnCheckCalibration();
    void OnAbout();
    void OnShowHelp();
    void OnInputChanged();
    void OnUserComponentChanged();
    void OnCompositionRClick(const QPoint& position);
    void OnCopyToClipboard();

    // Ends the window as its close does, on a request from outside it (a termination signal,
    // the end of the desktop session). A failed write is told over the window when
    // `mayShowMessage` says it may be, else on standard error; it is asked only then.
    void EndFromOutside(const std::function<bool()>& mayShowMessage);
    // Writes the window's values as its close does, on a request from the desktop session
    // (a checkpoint, or a logout that may still be cancelled), and leaves the window open: the
    // session, not the program, decides whether it ends. A failure is told as by EndFromOutside.
    // Nothing is written once the window has closed: its close wrote the values.
    void CommitData(const std::function<bool()>& mayShowMessage);

public slots:
    // Enter: closes only when every value edit holds a number.
    void accept() override;
    // Every way of closing ends here: the per-user values are written, and a failed write told,
    // while the window is still on the screen; then it closes.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnInitDialog();
    void ShowData();
    // Brings the lists, the warning text and the report button up to date with the evaluation.
    void ShowEvaluation();
    // Tells the evaluation which file-list row has the focus, before it rebuilds the rows.
    void RememberFocusedFileRow();
    bool TakeData();
    void SetUpLists();
    void SetUpButtons();
    void AnchorControls();
    void FillUserComponentLists();
    void ConnectCommands();
    void ApplySkin();
    void SetUpHeaders();
    void RestoreCompositionColumns();
    void SaveCompositionColumns() const;
    // Writes the per-user values, the component names and the column widths in one go, and
    // tells the user when that fails. Once per window.
    void SaveAtClose();
    // What SaveAtClose does, each time it is called.
    void SaveValues();
    // Tells the user that the per-user registry file could not be written (error: the system's
    // error number; 0 tells nothing). The same message wherever the program writes the file.
    void TellFailedWrite(int error);
    void OnDestroy();

    QTreeView* FileList() const;
    QTreeView* CompositionList() const;
    QTreeView* ResultsList() const;

    std::unique_ptr<CEvaluation> evaluation_;
    CFileListModel* fileModel_ = nullptr;
    CCompositionListModel* compositionModel_ = nullptr;
    CResultsListModel* resultsModel_ = nullptr;
    CMultiLineHeaderCtrl* compositionHeader_ = nullptr;
    CMultiLineHeaderCtrl* resultsHeader_ = nullptr;
    // Set while the members are shown, so the controls' change signals are not taken as input.
    bool showingData_ = false;
    // Set while the window closes: the exchange then prompts for nothing.
    bool closing_ = false;
    bool saved_ = false;
    // Set while the window is ended or saved from outside: whether a message may still be shown.
    std::function<bool()> mayShowMessage_;
};

// Widens the header's sections where their captions would be cut.
void WidenForCaptions(QHeaderView* header);

// The controls of manual component k (0 to 4): its list and its value edit.
inline constexpr std::array<unsigned, kUserComponentCount> kUserComponentListIds = {
    1021, 1022, 1024, 1025, 1026};
inline constexpr std::array<unsigned, kUserComponentCount> kUserValueEditIds = {1012, 1013, 1014,
                                                                                1015, 1016};
