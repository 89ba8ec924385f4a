/*
 * Answers the shared list model from the evaluation: ResultsColumns gives the columns, and
 * resultRows gives the row count and the cells.
 */
#include "app/mainwindow/resultslistmodel.h"

#include "evaluation/evaluation.h"

CResultsListModel::CResultsListModel(const CEvaluation& evaluation, QObject* parent)
    : CListRowsModel(evaluation, parent) {
    LoadCaptions();
}

std::vector<ListColumn> CResultsListModel::Columns() const {
    return ResultsColumns();
}

int CResultsListModel::RowCount() const {
    return static_cast<int>(Evaluation().resultRows.size());
}

const std::string& CResultsListModel::Cell(int row, int column) const {
    // Row and column are not checked here and must lie inside RowCount and the row's cells.
    return Evaluation().resultRows[static_cast<size_t>(row)].cells[static_cast<size_t>(column)];
}
