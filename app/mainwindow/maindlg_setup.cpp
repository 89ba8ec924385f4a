// Setting up the main window once its controls are placed: lists, pictures, anchors, the
// manual-component lists and the commands.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTreeView>

#include "app/mainwindow/compositionlistmodel.h"
#include "app/mainwindow/filelistmodel.h"
#include "app/mainwindow/maindlg.h"
#include "app/mainwindow/programfiles.h"
#include "app/mainwindow/resultslistmodel.h"
#include "calc/componenttable.h"
#include "controls/multilineheader.h"
#include "controls/templatelayer.h"
#include "res/icons.h"

using namespace maindlg;

namespace {

// The picture of each image button, in the order the buttons are set up.
struct ButtonPicture {
    unsigned id;
    const char* icon;
};
constexpr ButtonPicture kButtonPictures[] = {
    {2085, "button-analysis"},    {2087, "button-analysis"},    {2089, "button-calibration"},
    {2090, "button-calibration"}, {2091, "button-calibration"}, {2092, "button-analysis"},
    {2093, "button-analysis"},    {2094, "button-analysis"},    {2095, "button-calibration"},
    {2096, "button-calibration"}, {2086, "button-remove"},      {2088, "button-remove-all"},
    {4, "button-report"}};

constexpr ResizeAnchor kFollowRight{1, 0, 1, 0};
// Everything in the right-hand column moves with the right edge.
constexpr unsigned kRightColumn[] = {2198, 2199, 2085, 2087, 2089, 2090, 2091, 2092, 2093,
                                     2094, 2095, 2096, 2086, 2088, 4,    2176, 2177, 57670,
                                     1049, 1012, 1013, 1014, 1015, 1016, 1021, 1022, 1024,
                                     1025, 1026, 1043, 1044, 1045, 1010, 1011, 1023};

}  // namespace

void CMainDlg::OnInitDialog() {
    // The initial exchange shows the temperatures, units and values; the manual-component lists
    // are still empty then. The layout is taken with every control where the template put it.
    UpdateData(false);
    TakeLayout();
    SetUpLists();
    SetUpButtons();
    AnchorControls();
    FillUserComponentLists();
    ConnectCommands();
    OnUserComponentChanged();
    UpdateAll();
}

void CMainDlg::SetUpHeaders() {
    // The captions of the composition and results lists take two lines: their headers have the
    // list font at twice its height.
    QFont headerFont = CompositionList()->font();
    if (headerFont.pixelSize() > 0)
        headerFont.setPixelSize(2 * headerFont.pixelSize());
    else
        headerFont.setPointSizeF(2 * headerFont.pointSizeF());
    compositionHeader_ = new CMultiLineHeaderCtrl(CompositionList());
    resultsHeader_ = new CMultiLineHeaderCtrl(ResultsList());
    for (auto [list, header] : {std::pair{CompositionList(), compositionHeader_},
                                std::pair{ResultsList(), resultsHeader_}}) {
        list->setHeader(header);
        header->setFont(headerFont);
        header->setStretchLastSection(false);
    }
}

void CMainDlg::SetUpLists() {
    SetUpHeaders();
    fileModel_ = new CFileListModel(*evaluation_, this);
    compositionModel_ = new CCompositionListModel(*evaluation_, this);
    resultsModel_ = new CResultsListModel(*evaluation_, this);

    QTreeView* fileList = FileList();
    fileList->setModel(fileModel_);
    fileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const std::vector<ListColumn> fileColumns = FileListColumns();
    for (int c = 0; c < static_cast<int>(fileColumns.size()); ++c) {
        fileList->header()->resizeSection(c, fileColumns[c].width);
    }
    // The full path stays out of sight; the remove command reads it from the rows.
    fileList->header()->setSectionHidden(static_cast<int>(fileColumns.size()) - 1, true);
    fileList->header()->setSectionsClickable(false);

    QTreeView* compositionList = CompositionList();
    compositionList->setModel(compositionModel_);
    compositionList->setIconSize(QSize(16, 16));
    compositionList->setContextMenuPolicy(Qt::CustomContextMenu);

    QTreeView* resultsList = ResultsList();
    resultsList->setModel(resultsModel_);
    resultsList->header()->setSectionsClickable(false);
    const std::vector<ListColumn> resultsColumns = ResultsColumns();
    for (int c = 0; c < static_cast<int>(resultsColumns.size()); ++c)
        resultsList->header()->resizeSection(c, resultsColumns[c].width);
    WidenForCaptions(resultsList->header());

    RestoreCompositionColumns();
}

void CMainDlg::SetUpButtons() {
    for (const ButtonPicture& picture : kButtonPictures) {
        auto* button = ControlAs<QPushButton>(this, picture.id);
        button->setIcon(QIcon(IconResourcePath(picture.icon)));
        button->setIconSize(QSize(16, 16));
    }
    // Enter is the window's OK unless a button has the focus (keyPressEvent), never a default
    // button chosen by the toolkit.
    for (QPushButton* button :
         TemplateClient(this)->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        button->setAutoDefault(false);
}

void CMainDlg::AnchorControls() {
    for (unsigned id : kRightColumn)
        AnchorControl(id, kFollowRight);
    AnchorControl(kFileList, {0, 0, 1, 0});
    AnchorControl(kCompositionList, {0, 0, 1, 1});
    AnchorControl(kResultsList, {0, 1, 1, 1});
    for (unsigned id : {kCheckCalibration, kAbout, kCancel})
        AnchorControl(id, kFollowRight);
    for (unsigned id : {kWarningIcon, kWarningText})
        AnchorControl(id, {0, 1, 0, 1});
}

void CMainDlg::FillUserComponentLists() {
    // Entries keep their insertion order: "(Выкл)", then the aliases of components 1 to 93 as
    // they are now. Methane cannot be chosen.
    const int entries = static_cast<int>(evaluation_->userComponentEntries.size());
    const QScopedValueRollback showing(showingData_, true);
    for (int k = 0; k < kUserComponentCount; ++k) {
        auto* list = ControlAs<QComboBox>(this, kUserComponentListIds[k]);
        for (int j = 0; j < entries; ++j)
            list->insertItem(j, QString::fromStdString(evaluation_->UserComponentEntryText(j)));
        list->setCurrentIndex(evaluation_->userComponent[k]);
    }
}

void CMainDlg::ConnectCommands() {
    for (const SlotButton& slotButton : kSlotButtons) {
        connect(ControlAs<QPushButton>(this, slotButton.id), &QPushButton::clicked, this,
                [this, slot = slotButton.slot] { SelectChromatograms(slot); });
    }
    const auto onClick = [this](unsigned id, void (CMainDlg::*handler)()) {
        connect(ControlAs<QPushButton>(this, id), &QPushButton::clicked, this, handler);
    };
    onClick(kRemoveSelected, &CMainDlg::OnRemoveSelected);
    onClick(kRemoveAll, &CMainDlg::OnRemoveAll);
    onClick(kReport, &CMainDlg::OnReport);
    onClick(kComponentNames, &CMainDlg::OnComponentNames);
    onClick(kSettings, &CMainDlg::OnSettings);
    onClick(kCheckCalibration, &CMainDlg::OnCheckCalibration);
    onClick(kAbout, &CMainDlg::OnAbout);
    onClick(kHelp, &CMainDlg::OnShowHelp);
    // F1 is the help command wherever the focus is in the window, as the button is.
    new QShortcut(QKeySequence(Qt::Key_F1), this, this, &CMainDlg::OnShowHelp);
    connect(ControlAs<QPushButton>(this, kCancel), &QPushButton::clicked, this, &QDialog::reject);

    for (unsigned id : {kCombustionTemp, kMeteringTemp, kCalibUnits}) {
        connect(ControlAs<QComboBox>(this, id), &QComboBox::activated, this,
                &CMainDlg::OnInputChanged);
    }
    for (unsigned id : kUserComponentListIds) {
        connect(ControlAs<QComboBox>(this, id), &QComboBox::activated, this,
                &CMainDlg::OnUserComponentChanged);
    }
    for (unsigned id : kUserValueEditIds) {
        connect(ControlAs<QLineEdit>(this, id), &QLineEdit::textChanged, this,
                &CMainDlg::OnInputChanged);
    }
    connect(CompositionList(), &QWidget::customContextMenuRequested, this,
            &CMainDlg::OnCompositionRClick);
}

void CMainDlg::ApplySkin() {
    // A missing or unusable style sheet leaves the system's look, silently.
    const QString sheet = ReadStyleSheet(ProgramFile(kSkinFileName));
    if (!sheet.isEmpty())
        setStyleSheet(sheet);
}
