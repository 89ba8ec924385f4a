#include "app/mainwindow/compositionlistmodel.h"

#include "evaluation/evaluation.h"

CCompositionListModel::CCompositionListModel(const CEvaluation& evaluation, QObject* parent)
    : CListRowsModel(evaluation, parent),
      rowImages_{QIcon(QStringLiteral(":/icons/row-failed.svg")),
                 QIcon(QStringLiteral(":/icons/row-passed.svg")),
                 QIcon(QStringLiteral(":/icons/row-manual.svg")),
                 QIcon(QStringLiteral(":/icons/row-nolimit.svg"))} {
    static_assert(ImageFailed == 0 && ImagePassed == 1 && ImageUserComponent == 2 &&
                  ImageNoLimit == 3);
    LoadCaptions();
}

std::vector<ListColumn> CCompositionListModel::Columns() const {
    return CompositionColumns();
}

int CCompositionListModel::RowCount() const {
    return static_cast<int>(Evaluation().compositionRows.size());
}

const std::string& CCompositionListModel::Cell(int row, int column) const {
    return Evaluation()
        .compositionRows[static_cast<size_t>(row)]
        .cells[static_cast<size_t>(column)];
}

QVariant CCompositionListModel::Decoration(int row, int column) const {
    const int image = Evaluation().compositionRows[static_cast<size_t>(row)].image;
    if (column != 0 || image < 0 || image >= static_cast<int>(rowImages_.size())) {
        return {};
    }
    return rowImages_[static_cast<size_t>(image)];
}
