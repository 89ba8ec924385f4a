#include "controls/editlist.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringList>
#include <algorithm>

#include "platform/cnumbers.h"

namespace {

// The edit box keeps every key it is given: keys typed into it never reach the list behind it.
class CellEditBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        QLineEdit::keyPressEvent(event);
        event->accept();
    }
};

// Header widths are pixels; a definition's width stays within what a header section can hold.
constexpr int kWidestColumn = 32767;

// The most characters a user may type into a cell.
constexpr int kTypedLength = 32767;

// Room an image takes at the left of a cell; the edit box starts right of it.
constexpr int kImageWidth = 16;

Qt::Alignment AlignmentOfFormat(int format) {
    switch (format) {
        case CEditListCtrl::FormatCenter:
            return Qt::AlignHCenter;
        case CEditListCtrl::FormatRight:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

int AtoiOf(const QString& text) {
    return platform::AtoiC(text.toUtf8().toStdString());
}

}  // namespace

CEditListCtrl::CEditListCtrl(QWidget* parent) : CRowScrolling<QTableWidget>(parent) {
    // A report view: rows selected whole, no grid, no row numbers, no editor of the view's own.
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    setFrameShape(QFrame::StyledPanel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setMinimumSectionSize(0);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CEditListCtrl::OnColumnClick);
}

bool CEditListCtrl::ParseColumnSpec(const QString& spec) {
    DeleteAllItems();
    DeleteAllColumns();
    bool inserted = false;
    for (const QString& part : spec.split(u';', Qt::SkipEmptyParts)) {
        const QStringList fields = part.split(u',', Qt::SkipEmptyParts);
        if (fields.isEmpty())
            continue;
        const int width = fields.size() > 1 ? AtoiOf(fields[1]) : 100;
        const int format = fields.size() > 2 ? AtoiOf(fields[2]) : FormatLeft;
        if (InsertColumn(GetColumnCount(), fields[0], format, width) >= 0)
            inserted = true;
    }
    return inserted;
}

void CEditListCtrl::AllowCellEdit(bool allow) {
    if (!allow)
        FinishCellEdit(true);
    editingAllowed_ = allow;
}

void CEditListCtrl::ResetSortState() {
    sortColumn_ = -1;
    ascending_ = true;
}

// Every cell is an item of its own, in the colours of the moment it was made.
void CEditListCtrl::MakeCell(int row, int column, Qt::Alignment alignment) {
    auto* cell = new QTableWidgetItem;
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    cell->setTextAlignment(alignment | Qt::AlignVCenter);
    cell->setForeground(palette().color(QPalette::Text));
    cell->setBackground(palette().color(QPalette::Base));
    setItem(row, column, cell);
}

Qt::Alignment CEditListCtrl::ColumnAlignment(int column) const {
    const QTableWidgetItem* heading = horizontalHeaderItem(column);
    if (heading == nullptr || horizontalHeader()->isHidden())
        return Qt::AlignLeft;
    return Qt::Alignment(heading->textAlignment()) & Qt::AlignHorizontal_Mask;
}

int CEditListCtrl::InsertItem(int index, const QString& text) {
    FinishCellEdit(true);
    ResetSortState();
    if (index < 0)
        return -1;
    const int row = std::min(index, rowCount());
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column)
        MakeCell(row, column, ColumnAlignment(column));
    if (QTableWidgetItem* first = item(row, 0))
        first->setText(text);
    return row;
}

bool CEditListCtrl::SetItemText(int row, int column, const QString& text) {
    FinishCellEdit(true);
    ResetSortState();
    QTableWidgetItem* cell = item(row, column);
    if (cell == nullptr)
        return false;
    cell->setText(text);
    return true;
}

QString CEditListCtrl::GetItemText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell != nullptr ? cell->text() : QString();
}

int CEditListCtrl::InsertColumn(int index, const QString& heading, int format, int width) {
    FinishCellEdit(true);
    if (index < 0)
        return -1;
    const int column = std::min(index, columnCount());
    const Qt::Alignment alignment = AlignmentOfFormat(format);
    insertColumn(column);
    auto* headingItem = new QTableWidgetItem(heading);
    headingItem->setTextAlignment(alignment | Qt::AlignVCenter);
    setHorizontalHeaderItem(column, headingItem);
    setColumnWidth(column, std::clamp(width, 0, kWidestColumn));
    for (int row = 0; row < rowCount(); ++row)
        MakeCell(row, column, alignment);
    return column;
}

bool CEditListCtrl::DeleteColumn(int index) {
    FinishCellEdit(true);
    if (index < 0 || index >= columnCount())
        return false;
    removeColumn(index);
    return true;
}

bool CEditListCtrl::DeleteAllColumns() {
    FinishCellEdit(true);
    while (GetColumnCount() > 0)
        DeleteColumn(0);
    return true;
}

int CEditListCtrl::DeleteAllItems() {
    FinishCellEdit(false);
    const int count = rowCount();
    setUpdatesEnabled(false);
    setRowCount(0);
    setUpdatesEnabled(true);
    return count;
}

int CEditListCtrl::GetColumnCount() const {
    return columnCount();
}

bool CEditListCtrl::IsEditing() const {
    return editingAllowed_ && editRow_ >= 0 && editRow_ < rowCount() && editColumn_ >= 0 &&
           editColumn_ < columnCount();
}

bool CEditListCtrl::BeginCellEdit(int row, int column) {
    if (!editingAllowed_ || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    if (IsEditing() && row == editRow_ && column == editColumn_)
        return true;
    FinishCellEdit(true);
    // The stored edit's listeners may have changed the list.
    if (row >= rowCount() || column >= columnCount())
        return false;
    editRow_ = row;
    editColumn_ = column;

    const QModelIndex cellIndex = model()->index(row, column);
    selectionModel()->setCurrentIndex(
        cellIndex, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The row came into view with the focus; the edit box needs the cell in sight as well.
    ScrollCellIntoView(cellIndex);

    if (editBox_ == nullptr) {
        editBox_ = new CellEditBox(viewport());
        editBox_->setObjectName(QStringLiteral("cellEditBox"));
        editBox_->setFrame(false);
        // A thin border, as a box laid over a cell has, and the cell's full height for the text.
        editBox_->setStyleSheet(
            QStringLiteral("QLineEdit { border: 1px solid palette(text); padding: 0px 1px; }"));
        editBox_->installEventFilter(this);
        editBox_->hide();
    }
    editBox_->setAlignment(ColumnAlignment(column) | Qt::AlignVCenter);
    editBox_->setFont(font());

    QRect rect = visualRect(cellIndex);
    const QTableWidgetItem* cell = item(row, column);
    if (cell != nullptr && !cell->icon().isNull())
        rect.setLeft(rect.left() + kImageWidth);
    editBox_->setGeometry(rect);

    // A user types at most kTypedLength characters, but a longer text the owner put in the
    // cell goes into the box whole, so that an edit passing over it does not cut it.
    const QString text = GetItemText(row, column);
    editBox_->setMaxLength(std::max(kTypedLength, static_cast<int>(text.size())));
    editBox_->setText(text);
    editBox_->show();
    editBox_->raise();
    editBox_->selectAll();
    editBox_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool CEditListCtrl::FinishCellEdit(bool store) {
    if (!IsEditing())
        return false;
    const QString text = editBox_->text();
    bool stored = false;
    const int row = editRow_;
    const int column = editColumn_;
    QTableWidgetItem* cell = item(row, column);
    if (store && cell != nullptr && text != cell->text()) {
        cell->setText(text);
        ResetSortState();
        emit EditedCellChanged(row, column);
        stored = true;
    }
    if (editBox_ != nullptr) {
        // The list keeps the keyboard, rather than the next control of the dialog.
        if (editBox_->hasFocus())
            setFocus(Qt::OtherFocusReason);
        editBox_->hide();
    }
    editRow_ = -1;
    editColumn_ = -1;
    return stored;
}

bool CEditListCtrl::PreTranslateMessage(const QKeyEvent* key) {
    // Keys with Alt are system keys, as menus see them; the list leaves them alone.
    if (key->modifiers() & Qt::AltModifier)
        return false;
    if (!IsEditing())
        return key->key() == Qt::Key_Space;

    const int row = editRow_;
    const int column = editColumn_;
    switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            FinishCellEdit(true);
            BeginCellEdit(row, column + 1 < GetColumnCount() ? column + 1 : 0);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            FinishCellEdit(true);
            return true;
        case Qt::Key_Escape:
            FinishCellEdit(false);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int next = key->key() == Qt::Key_Up ? row - 1 : row + 1;
            if (next < 0 || next >= rowCount())
                return false;
            FinishCellEdit(true);
            if (BeginCellEdit(next, column))
                scrollTo(model()->index(next, column));
            return true;
        }
        default:
            return false;
    }
}

bool CEditListCtrl::event(QEvent* event) {
    // Before the view's own handling, which would move the focus on Tab.
    if (event->type() == QEvent::KeyPress && PreTranslateMessage(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableWidget::event(event);
}

bool CEditListCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editBox_ && event->type() == QEvent::KeyPress &&
        PreTranslateMessage(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void CEditListCtrl::mousePressEvent(QMouseEvent* event) {
    OnMouseDown(event);
}

// The second press of a double-click arrives as the double-click alone; it is a press like the
// first (the view's own double-click handling would start no edit of ours).
void CEditListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    OnMouseDown(event);
}

void CEditListCtrl::OnMouseDown(QMouseEvent* event) {
    const QModelIndex hit = indexAt(event->position().toPoint());
    const int row = hit.isValid() ? hit.row() : -1;
    const int column = hit.isValid() ? hit.column() : -1;
    const bool wasEditing = IsEditing();
    FinishCellEdit(true);
    const bool left = event->button() == Qt::LeftButton;
    const bool selectedAndFocused = left && row >= 0 && row < rowCount() &&
                                    selectionModel()->isRowSelected(row, QModelIndex()) &&
                                    currentIndex().row() == row;
    QTableWidget::mousePressEvent(event);
    if (left && editingAllowed_ && !wasEditing && selectedAndFocused)
        BeginCellEdit(row, column);
}
