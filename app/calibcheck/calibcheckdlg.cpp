#include "app/calibcheck/calibcheckdlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>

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
    for (int column = 0; column < CCalibCheckModel::kColumnCount; ++column)
        calibList->header()->resizeSection(column, ColumnWidth(*calibList, column));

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
