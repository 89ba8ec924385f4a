#include "app/opendialog/openchromatogramdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include "app/opendialog/filelistview.h"
#include "app/opendialog/opendialogvalues.h"
#include "chromatogram/passport.h"
#include "controls/foldertree.h"
#include "controls/muldiv.h"
#include "controls/templatelayer.h"
#include "platform/text.h"
#include "res/templates/opendialog.h"

namespace {

enum ControlId : unsigned {
    IdOk = 1,
    IdCancel = 2,
    IdFileList = 2074,
    IdPreview = 2075,
    IdMethodBox = 2113,
    IdSiteBox = 2114,
    IdPointBox = 2115,
    IdTypeBox = 2116,
    IdFolderText = 2177,
    IdSiteLabel = 2199,
    IdPointLabel = 2200,
    IdJointSelection = 2618,
    IdTree = 2690,
    IdWholeFileSystem = 2691,
};

// The string table's items 2, 3 and 4: the filter boxes' items that switch a filter off.
const char* const kAnyMethodString = "* (любой)";
const char* const kAnySiteString = "* (любой)";
const char* const kAnyPointString = "* (любая)";

const char* const kReadErrorText = "Ошибка чтения !!!";

// The wait cursor for as long as the object lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A filter box's choice: off on its any item, the one item that carries no value; else the value
// its item stands for. The shown text tells neither: it marks control characters, and a passport
// may hold the any text itself as its value.
std::optional<std::string> FilterOf(const QComboBox* box) {
    const QVariant value = box->currentData();
    if (!value.isValid())
        return std::nullopt;
    return value.toByteArray().toStdString();
}

// The column widths suit the narrow desktop font of 6-pixel characters; a wider font widens them
// in proportion, and a column is never narrower than the widest text it must show.
constexpr int kDesignCharWidth = 6;

int ColumnWidth(const QTreeView& list, int designWidth, const char* widestText) {
    const int scaled = MulDiv(designWidth, BaseUnitsOf(list.font()).cx, kDesignCharWidth);
    const int margins =
        2 * list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 8;
    return std::max(scaled,
                    list.fontMetrics().horizontalAdvance(QString::fromUtf8(widestText)) + margins);
}

QWidget* CreateControl(const ControlTemplate& control, QWidget* parent) {
    switch (control.id) {
        case IdTree:
            return new CFolderTreeCtrl(parent);
        case IdFileList: {
            auto* list = new CFileListView(parent);
            SetUpListView(list);
            return list;
        }
        default:
            return nullptr;
    }
}

}  // namespace

COpenChromatogramDlg::COpenChromatogramDlg(QWidget* parent) : CLayoutDialog(172, parent, true) {
    BuildFromTemplate(this, OpenDialogTemplate(), CreateControl);
    setSizeGripEnabled(true);
    OnCreate();

    tree = ControlAs<CFolderTreeCtrl>(this, IdTree);
    samplingSiteBox = ControlAs<QComboBox>(this, IdSiteBox);
    samplingPointBox = ControlAs<QComboBox>(this, IdPointBox);
    methodBox = ControlAs<QComboBox>(this, IdMethodBox);
    folderText = ControlAs<QLabel>(this, IdFolderText);
    fileList = ControlAs<QTreeView>(this, IdFileList);
    preview = ControlAs<QPlainTextEdit>(this, IdPreview);
    jointSelectionBox = ControlAs<QCheckBox>(this, IdJointSelection);
    typeBox = ControlAs<QComboBox>(this, IdTypeBox);
    wholeFileSystemBox = ControlAs<QCheckBox>(this, IdWholeFileSystem);
    fileList->setModel(&fileListModel);
    fileList->viewport()->installEventFilter(this);

    connect(ControlAs<QPushButton>(this, IdOk), &QPushButton::clicked, this,
            &COpenChromatogramDlg::accept);
    connect(ControlAs<QPushButton>(this, IdCancel), &QPushButton::clicked, this,
            &COpenChromatogramDlg::reject);
    QItemSelectionModel* selection = fileList->selectionModel();
    connect(selection, &QItemSelectionModel::currentChanged, this,
            &COpenChromatogramDlg::OnFileItemChanged);
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            &COpenChromatogramDlg::OnFileItemChanged);
    for (QComboBox* box : {methodBox, samplingPointBox, samplingSiteBox}) {
        connect(box, &QComboBox::currentIndexChanged, this, &COpenChromatogramDlg::OnFilterChanged);
    }
    // Any change of a box counts, not only a click: an assistive tool toggles it too. The
    // members never hold a state the controls do not show.
    connect(jointSelectionBox, &QCheckBox::toggled, this,
            &COpenChromatogramDlg::OnJointSelectionClicked);
    connect(wholeFileSystemBox, &QCheckBox::toggled, this, &COpenChromatogramDlg::ApplyFolderMode);
    connect(tree, &CFolderTreeCtrl::FolderSelectionChanged, this,
            &COpenChromatogramDlg::OnFolderSelChanged);
    connect(typeBox, &QComboBox::currentIndexChanged, this,
            &COpenChromatogramDlg::OnTypeFilterChanged);
}

COpenChromatogramDlg::~COpenChromatogramDlg() = default;

int COpenChromatogramDlg::OnCreate() {
    if (CLayoutDialog::OnCreate() == -1)
        return -1;
    anyMethodText = QString::fromUtf8(kAnyMethodString);
    anySiteText = QString::fromUtf8(kAnySiteString);
    anyPointText = QString::fromUtf8(kAnyPointString);
    return 0;
}

void COpenChromatogramDlg::DoDataExchange(bool saveAndValidate) {
    if (saveAndValidate) {
        multiSelectMode = jointSelectionBox->isChecked() ? 1 : 0;
        typeFilter = typeBox->currentIndex();
        openDirType = wholeFileSystemBox->isChecked() ? 1 : 0;
        return;
    }
    // Setting a control is no user action: it sends none of the handlers.
    const QSignalBlocker blockJoint(jointSelectionBox);
    const QSignalBlocker blockType(typeBox);
    const QSignalBlocker blockWhole(wholeFileSystemBox);
    jointSelectionBox->setChecked(multiSelectMode != 0);
    typeBox->setCurrentIndex(typeFilter);
    wholeFileSystemBox->setChecked(openDirType != 0);
}

bool COpenChromatogramDlg::OnInitDialog() {
    DoDataExchange(false);

    SetControlLayout(IdFileList, 2, 2);
    SetControlLayout(IdPreview, 2, 1);
    SetControlLayout(IdSiteLabel, 1, 0);
    SetControlLayout(IdPointLabel, 1, 0);
    SetControlLayout(IdSiteBox, 1, 0);
    SetControlLayout(IdPointBox, 1, 0);
    SetControlLayout(IdOk, 1, 0);
    SetControlLayout(IdCancel, 1, 0);
    SetControlLayout(IdJointSelection, 1, 1);
    SetControlLayout(IdTree, 0, 2);
    SetControlLayout(IdFolderText, 2, 0);

    QHeaderView* header = fileList->header();
    header->setSectionsClickable(false);
    header->resizeSection(CChromatogramListModel::ColumnDate,
                          ColumnWidth(*fileList, 50, "00.00.00"));
    header->resizeSection(CChromatogramListModel::ColumnSample, ColumnWidth(*fileList, 180, ""));
    header->resizeSection(CChromatogramListModel::ColumnFile, ColumnWidth(*fileList, 230, ""));

    const RememberedFolders folders =
        ReadRememberedFolders(static_cast<std::uint32_t>(openDirType));
    openDirType = folders.openDirType != 0 ? 1 : 0;
    lastOpenPath1 = folders.lastOpenPath1;
    lastOpenPath2 = folders.lastOpenPath2;
    currentFolder = openDirType != 0 ? lastOpenPath1 : lastOpenPath2;

    fileList->setSelectionMode(singleSelection ? QAbstractItemView::SingleSelection
                                               : QAbstractItemView::ExtendedSelection);
    selectedPaths.clear();
    DoDataExchange(false);
    ApplyFolderMode();
    return true;
}

void COpenChromatogramDlg::ApplyFolderMode() {
    DoDataExchange(true);
    // The folder that SelectFolder selects is only taken note of: the list is read once, at the
    // end, whether or not the tree could select it.
    applyingFolderMode = true;
    if (openDirType != 0) {
        tree->SetRootFolder({});
        tree->SelectFolder(QByteArray::fromStdString(lastOpenPath1));
    } else {
        const std::string root = ReadDataFolder();
        const std::string remembered = lastOpenPath2;
        tree->SetRootFolder(QByteArray::fromStdString(root));
        tree->SelectFolder(QByteArray::fromStdString(remembered));
        currentFolder = remembered;
        lastOpenPath2 = remembered;
    }
    applyingFolderMode = false;
    RefreshFileList();
}

void COpenChromatogramDlg::OnFolderSelChanged(const QByteArray& path) {
    currentFolder = path.toStdString();
    if (!applyingFolderMode)
        RefreshFileList();
    if (openDirType != 0)
        lastOpenPath1 = currentFolder;
    else
        lastOpenPath2 = currentFolder;
}

void COpenChromatogramDlg::RefreshFileList() {
    const WaitCursor wait;
    RescanFolder();
    folderText->setText(QString::fromStdString(platform::ShownPath(currentFolder)));
    FillFilterBox(methodBox, &FileListEntry::method, anyMethodText);
    FillFilterBox(samplingPointBox, &FileListEntry::samplingPoint, anyPointText);
    FillFilterBox(samplingSiteBox, &FileListEntry::samplingSite, anySiteText);
    ApplyFilters();
}

void COpenChromatogramDlg::RescanFolder() {
    fileListModel.Rescan(currentFolder, typeFilter);
}

// Each distinct value once, sorted as the box sorts, and the any text where it lands among them,
// selected. The box is filled with its updates suspended and sends no selection change.
void COpenChromatogramDlg::FillFilterBox(QComboBox* box, std::string FileListEntry::*field,
                                         const QString& anyText) {
    const std::vector<std::string> choices =
        FilterChoices(fileListModel.Listing().Entries(), field);
    const std::string any = anyText.toStdString();
    const auto anyPlace = std::lower_bound(choices.begin(), choices.end(), any, FilterItemLess);
    const auto anyIndex = static_cast<int>(anyPlace - choices.begin());

    const QSignalBlocker blocker(box);
    box->setUpdatesEnabled(false);
    box->clear();
    for (const std::string& choice : choices) {
        box->addItem(QString::fromStdString(platform::MarkControlCharacters(choice)),
                     QByteArray::fromStdString(choice));
    }
    box->insertItem(anyIndex, anyText);  // no item data: FilterOf knows it by that
    box->setCurrentIndex(anyIndex);
    box->setUpdatesEnabled(true);
}

void COpenChromatogramDlg::ApplyFilters() {
    ListFilters filters;
    filters.method = FilterOf(methodBox);
    filters.samplingPoint = FilterOf(samplingPointBox);
    filters.samplingSite = FilterOf(samplingSiteBox);
    fileList->setUpdatesEnabled(false);
    fileListModel.ApplyFilters(filters);
    fileList->setUpdatesEnabled(true);
    preview->clear();
}

void COpenChromatogramDlg::OnFilterChanged() {
    ApplyFilters();
}

void COpenChromatogramDlg::OnTypeFilterChanged() {
    DoDataExchange(true);
    RefreshFileList();
}

void COpenChromatogramDlg::OnFileItemChanged() {
    const QModelIndex focused = fileList->currentIndex();
    if (!focused.isValid())
        return;
    const int row = focused.row();
    const CChromatogramListing& listing = fileListModel.Listing();
    // Read from disk on every change: the preview shows the file as it is now.
    CPassport passport;
    if (!passport.ReadPassportFile(GetEntryPath(listing.Rows()[row]), "Passport")) {
        preview->setPlainText(QString::fromUtf8(kReadErrorText));
        return;
    }
    preview->setPlainText(QString::fromStdString(passport.FormatPassportSummary())
                              .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // A list that allows one selected row has no room for partners: selecting them would hand
    // the caller several files where it asked for one.
    QItemSelectionModel* selection = fileList->selectionModel();
    if (multiSelectMode == 0 || singleSelection || !selection->isRowSelected(row))
        return;
    std::vector<bool> rowSelected(listing.Rows().size(), false);
    for (const QModelIndex& index : selection->selectedRows())
        rowSelected[index.row()] = true;
    const std::vector<int> partners = listing.JointPartners(row, rowSelected);
    if (partners.empty())
        return;
    // Selects the partners only; the focus stays where it is. The change comes back here once
    // more and finds them selected.
    QItemSelection added;
    const int lastColumn = fileListModel.columnCount() - 1;
    for (int partner : partners)
        added.select(fileListModel.index(partner, 0), fileListModel.index(partner, lastColumn));
    selection->select(added, QItemSelectionModel::Select);
}

void COpenChromatogramDlg::OnFileDblClk() {
    if (fileList->currentIndex().isValid())
        accept();
}

void COpenChromatogramDlg::OnJointSelectionClicked() {
    DoDataExchange(true);
}

bool COpenChromatogramDlg::eventFilter(QObject* watched, QEvent* event) {
    // Only the left button's double click opens; looked at once the list has handled it, which
    // may have moved the focus.
    if (watched == fileList->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton) {
        QMetaObject::invokeMethod(this, &COpenChromatogramDlg::OnFileDblClk, Qt::QueuedConnection);
    }
    return CLayoutDialog::eventFilter(watched, event);
}

void COpenChromatogramDlg::accept() {
    OnOK();
}

void COpenChromatogramDlg::OnOK() {
    RememberedFolders folders;
    folders.openDirType = static_cast<std::uint32_t>(openDirType);
    folders.lastOpenPath1 = lastOpenPath1;
    folders.lastOpenPath2 = lastOpenPath2;
    WriteOpenDialogValues(folders, static_cast<std::uint32_t>(multiSelectMode), &storeWriteError);
    CollectSelectedPaths();
    DoDataExchange(true);
    CLayoutDialog::accept();
}

void COpenChromatogramDlg::CollectSelectedPaths() {
    QItemSelectionModel* selection = fileList->selectionModel();
    const QModelIndex focused = fileList->currentIndex();
    // The focused row is always part of the result; selecting it brings its joint partners.
    if (focused.isValid() && !selection->isRowSelected(focused.row()))
        selection->select(focused, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selectedPaths.clear();
    const CChromatogramListing& listing = fileListModel.Listing();
    for (int row = 0; row < fileListModel.rowCount(); ++row) {
        if (selection->isRowSelected(row))
            selectedPaths.push_back(GetEntryPath(listing.Rows()[row]));
    }
}

std::string COpenChromatogramDlg::GetEntryPath(int entryIndex) const {
    return fileListModel.Listing().EntryPath(entryIndex);
}

int COpenChromatogramDlg::DoModalEx(bool singleSelectionFlag) {
    singleSelection = singleSelectionFlag;
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
