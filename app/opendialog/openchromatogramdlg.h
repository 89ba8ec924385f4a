#pragma once

#include <QString>
#include <string>
#include <vector>

#include "app/opendialog/chromatogramlistmodel.h"
#include "controls/layoutdialog.h"

class CFolderTreeCtrl;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTreeView;

// The dialog in which the user picks chromatogram files: a folder tree on the left (the whole
// file system or the chromatography data system's data folder), the folder's files on the right,
// newest first, with filters by method, sampling site, sampling point and type, a preview of the
// focused file's passport and the joint selection of files analysed together.
class COpenChromatogramDlg : public CLayoutDialog {
    Q_OBJECT
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    explicit COpenChromatogramDlg(QWidget* parent = nullptr);
    ~COpenChromatogramDlg() override;

    // Runs the dialog modally; with `singleSelection` the list allows one selected row only.
    // Returns IDOK or IDCANCEL.
    int DoModalEx(bool singleSelection);

    // After IDOK, the full paths of the chosen files in the order of the list; empty otherwise.
    std::vector<std::string> selectedPaths;
    // After IDOK, the system's error number of a failed write of the remembered folders; else 0.
    int storeWriteError = 0;

protected:
    int OnCreate() override;
    // Members to controls (false) or controls to members (true).
    void DoDataExchange(bool saveAndValidate);
    bool OnInitDialog();
    void OnOK();
    void accept() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyFolderMode();
    void OnFolderSelChanged(const QByteArray& path);
    void RefreshFileList();
    void RescanFolder();
    void FillFilterBox(QComboBox* box, std::string FileListEntry::*field, const QString& anyText);
    void ApplyFilters();
    void OnFilterChanged();
    void OnTypeFilterChanged();
    void OnFileItemChanged();
    void OnFileDblClk();
    void OnJointSelectionClicked();
    void CollectSelectedPaths();
    std::string GetEntryPath(int entryIndex) const;

    CFolderTreeCtrl* tree = nullptr;
    QComboBox* samplingSiteBox = nullptr;
    QComboBox* samplingPointBox = nullptr;
    QComboBox* methodBox = nullptr;
    QLabel* folderText = nullptr;
    QTreeView* fileList = nullptr;
    QPlainTextEdit* preview = nullptr;
    QCheckBox* jointSelectionBox = nullptr;
    QComboBox* typeBox = nullptr;
    QCheckBox* wholeFileSystemBox = nullptr;

    int multiSelectMode = 1;
    int typeFilter = TypeAny;
    int openDirType = 0;
    // The folder's `entries` and the rows of the list, shown by the file list.
    CChromatogramListModel fileListModel;
    std::string currentFolder;
    std::string lastOpenPath1;
    std::string lastOpenPath2;
    bool singleSelection = false;
    // While the folder mode is applied, a selection in the tree does not read the folder.
    bool applyingFolderMode = false;
    QString anyMethodText;
    QString anySiteText;
    QString anyPointText;
};
