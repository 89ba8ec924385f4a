#include "app/calibcheck/calibcheckdlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <numeric>
#include <vector>

#include "app/calibcheck/calibcheckmodel.h"
#include "calc/analysisseries.h"
#include "calc/calcsettings.h"
#include "controls/muldiv.h"
#include "controls/templatelayer.h"
#include "res/templates/calibcheckdialog.h"

namespace {

constexpr unsigned kListId = 1046;
constexpr unsigned kVerdictTextId = 1047;
constexpr unsigned kWarningIconId = 1053;

// The column widths are pixels of a font whose average character is 6 pixels wide; a wider font
// widens them alike, and no heading is cut.
constexpr int kDesignCharWidth = 6;

int ColumnWidth(const QTreeView& list, int column) {
    const int scaled = MulDiv(CCalibCheckModel::ColumnWidth(column), BaseUnitsOf(list.font()).cx,
                              kDesignCharWidth);
    return std::max(scaled, list.header()->sectionSizeHint(column));
}

// Widths that add up to no more than `room`. What is too much comes out of the room each column
// has beyond its heading, in proportion to it; only when that is not enough do all columns
// narrow alike.
std::vector<int> FitWidths(std::vector<int> widths, const std::vector<int>& least, int room) {
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    const int excess = total - room;
    if (excess <= 0 || room <= 0)
        return widths;
    int slack = 0;
    for (size_t c = 0; c < widths.size(); ++c)
        slack += std::max(0, widths[c] - least[c]);
    if (slack >= excess) {
        for (size_t c = 0; c < widths.size(); ++c) {
            const int own = std::max(0, widths[c] - least[c]);
            widths[c] -=
                static_cast<int>((static_cast<long long>(excess) * own + slack - 1) / slack);
        }
        return widths;
    }
    const int leastTotal = std::accumulate(least.begin(), least.end(), 0);
    for (size_t c = 0; c < widths.size(); ++c)
        widths[c] = MulDiv(least[c], room, leastTotal);
    return widths;
}

// The columns fill the list: they fit beside a vertical scroll bar, and the last one takes
// whatever room is left, with the bar or without it.
void SetColumnWidths(QTreeView& list) {
    std::vector<int> widths;
    std::vector<int> least;
    for (int column = 0; column < CCalibCheckModel::kColumnCount; ++column) {
        widths.push_back(ColumnWidth(list, column));
        least.push_back(list.header()->sectionSizeHint(column));
    }
    const int scrollBar =
        list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list.verticalScrollBar());
    widths = FitWidths(widths, least, list.maximumViewportSize().width() - scrollBar);
    list.header()->setStretchLastSection(true);
    for (int column = 0; column < CCalibCheckModel::kColumnCount; ++column)
        list.header()->resizeSection(column, widths[static_cast<size_t>(column)]);
}

}  // namespace

CCalibCheckDlg::CCalibCheckDlg(QWidget* parent) : QDialog(parent) {
    BuildFromTemplate(this, CalibCheckDialogTemplate());
    setSizeGripEnabled(false);
    // The list and the verdict take the template's room; the dialog has no size of its own.
    setFixedSize(size());
    connect(ControlAs<QPushButton>(this, 1), &QPushButton::clicked, this, &QDialog::accept);
}

void CCalibCheckDlg::DoDataExchange() {
    calibList = ControlAs<QTreeView>(this, kListId);
}

bool CCalibCheckDlg::OnInitDialog() {
    DoDataExchange();
    if (!calibList || !series)
        return false;

    delete model_;
    model_ = new CCalibCheckModel(CalibCheckRows(*series, calcSettings.calib_zn), this);
    calibList->setModel(model_);
    calibList->setIconSize(QSize(16, 16));
    calibList->setSelectionMode(QAbstractItemView::SingleSelection);
    calibList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    calibList->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetColumnWidths(*calibList);

    ControlAs<QLabel>(this, kVerdictTextId)
        ->setText(QString::fromStdString(series->GetVerdictText()));
    ControlById(this, kWarningIconId)->setVisible(series->overallVerdict != VerdictPassed);
    return true;
}

int CCalibCheckDlg::DoModalForSeries(const CAnalysisSeries& shown) {
    series = &shown;
    OnInitDialog();
    return exec();
}

int CCalibCheckDlg::Run(QWidget* parent, const CAnalysisSeries& series) {
    CCalibCheckDlg dialog(parent);
    return dialog.DoModalForSeries(series);
}
