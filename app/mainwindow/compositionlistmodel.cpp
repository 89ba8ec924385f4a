/*
 * Feeds the composition list from the evaluation's composition rows. Each cell's text is read
 * straight from its row, and only column 0 also gets the row's picture and the spoken text built
 * from that picture and the component's name.
 */
#include "app/mainwindow/compositionlistmodel.h"

#include "evaluation/evaluation.h"

CCompositionListModel::CCompositionListModel(const CEvaluation& evaluation, QObject* parent)
    : CListRowsModel(evaluation, parent) {
    // A row's image value indexes the picture list in the order the member gives it: failed,
    // passed, manual, no limit. These enum values must stay at those positions.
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
    if (column != 0)
        return {};
    return rowImages_.Image(Evaluation().compositionRows[static_cast<size_t>(row)].image);
}

QVariant CCompositionListModel::AccessibleText(int row, int column) const {
    if (column != 0)
        return {};
    return rowImages_.AccessibleText(Evaluation().compositionRows[static_cast<size_t>(row)].image,
                                     QString::fromStdString(Cell(row, column)));
}
