/*
 * Feeds the file list from the evaluation's file rows, mapping columns 0 to 2 to the file name,
 * sample and type text.
 */
#include "app/mainwindow/filelistmodel.h"

#include "evaluation/evaluation.h"

CFileListModel::CFileListModel(const CEvaluation& evaluation, QObject* parent)
    : CListRowsModel(evaluation, parent) {
    LoadCaptions();
}

std::vector<ListColumn> CFileListModel::Columns() const {
    return FileListColumns();
}

int CFileListModel::RowCount() const {
    return static_cast<int>(Evaluation().fileRows.size());
}

const std::string& CFileListModel::Cell(int row, int column) const {
    const FileRow& r = Evaluation().fileRows[static_cast<size_t>(row)];
    switch (column) {
        case 0:
            return r.fileName;
        case 1:
            return r.sample;
        case 2:
            return r.typeText;
        // Every column past 2, the hidden path column among them, reads the full path.
        default:
            return r.path;
    }
}
