#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "controls/editlist.h"

namespace {

// A dialog with the list and a default and a cancel button, shown and active, with rows
// "r0".."r(n-1)" and cells "r<row>c<column>".
struct ListDialog {
    explicit ListDialog(int rows = 3, const QString& spec = QStringLiteral("A,80;B,80;C,80")) {
        dialog.resize(400, 300);
        list = new CEditListCtrl(&dialog);
        list->setGeometry(5, 5, 390, 200);
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setGeometry(5, 250, 80, 30);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        list->ParseColumnSpec(spec);
        list->AllowCellEdit(true);
        for (int row = 0; row < rows; ++row) {
            list->InsertItem(row, QStringLiteral("r%1c0").arg(row));
            for (int column = 1; column < list->GetColumnCount(); ++column)
                list->SetItemText(row, column, QStringLiteral("r%1c%2").arg(row).arg(column));
        }
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        list->setFocus();
    }

    QPoint CellCenter(int row, int column) const {
        return list->visualRect(list->model()->index(row, column)).center();
    }
    void Click(int row, int column, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(list->viewport(), button, {}, CellCenter(row, column));
    }
    // A click on a row that is not yet selected and focused selects it; the next one opens
    // the edit box.
    void StartEdit(int row, int column) {
        if (!list->selectionModel()->isRowSelected(row, {}) || list->currentIndex().row() != row)
            Click(row, column);
        Click(row, column);
    }
    QLineEdit* Box() const { return list->EditBox(); }
    bool BoxShown() const { return Box() != nullptr && Box()->isVisible(); }
    // The cell the edit box lies over, or (-1, -1).
    QPair<int, int> BoxCell() const {
        if (!BoxShown())
            return {-1, -1};
        const QModelIndex index = list->indexAt(Box()->geometry().center());
        return {index.row(), index.column()};
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = BoxShown() ? static_cast<QWidget*>(Box()) : list;
        QTest::keyClick(target, key, modifiers);
    }

    QDialog dialog;
    CEditListCtrl* list = nullptr;
    QPushButton* ok = nullptr;
};

}  // namespace

class EditListTest : public QObject {
    Q_OBJECT
private slots:
    void parseColumnSpec_data() {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("alignments");
        const int L = Qt::AlignLeft;
        const int C = Qt::AlignHCenter;
        const int R = Qt::AlignRight;
        QTest::newRow("names dialog")
            << QStringLiteral("Компонент, 120; Формула, 70; Имя, 150; Неопр. град %, 100")
            << QStringList{QStringLiteral("Компонент"), QStringLiteral(" Формула"),
                           QStringLiteral(" Имя"), QStringLiteral(" Неопр. град %")}
            << QList<int>{120, 70, 150, 100} << QList<int>{L, L, L, L};
        QTest::newRow("formats") << QStringLiteral("A,50,1;B,60,2;C") << QStringList{"A", "B", "C"}
                                 << QList<int>{50, 60, 100} << QList<int>{C, R, L};
        QTest::newRow("blank part kept")
            << QStringLiteral("A, 50; ;B") << QStringList{"A", " ", "B"} << QList<int>{50, 100, 100}
            << QList<int>{L, L, L};
        QTest::newRow("width not a number")
            << QStringLiteral("A,x") << QStringList{"A"} << QList<int>{0} << QList<int>{L};
        QTest::newRow("negative width")
            << QStringLiteral("A,-20,7") << QStringList{"A"} << QList<int>{0} << QList<int>{L};
        QTest::newRow("empty") << QString() << QStringList{} << QList<int>{} << QList<int>{};
        QTest::newRow("semicolons only")
            << QStringLiteral(";;") << QStringList{} << QList<int>{} << QList<int>{};
        QTest::newRow("commas only")
            << QStringLiteral(",,;,") << QStringList{} << QList<int>{} << QList<int>{};
    }
    // A definition replaces every row and column that were there.
    void parseColumnSpec() {
        QFETCH(QString, spec);
        QFETCH(QStringList, headings);
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, alignments);
        CEditListCtrl list;
        list.ParseColumnSpec(QStringLiteral("Old,10;Older,10"));
        list.InsertItem(0, QStringLiteral("row"));

        QCOMPARE(list.ParseColumnSpec(spec), !headings.isEmpty());
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(list.GetColumnCount(), headings.size());
        for (int column = 0; column < headings.size(); ++column) {
            QCOMPARE(list.horizontalHeaderItem(column)->text(), headings[column]);
            QCOMPARE(list.columnWidth(column), widths[column]);
            QCOMPARE(list.horizontalHeaderItem(column)->textAlignment() & Qt::AlignHorizontal_Mask,
                     alignments[column]);
        }
    }

    // Colours belong to their cells: a column inserted or removed between others moves them
    // along, and new cells take the colours of the moment.
    void cellColoursStayWithTheirColumns() {
        CEditListCtrl list;
        list.ParseColumnSpec(QStringLiteral("A;B;C"));
        list.InsertItem(0, QStringLiteral("a"));
        list.SetItemText(0, 2, QStringLiteral("c"));
        list.item(0, 2)->setForeground(QColor(Qt::red));
        list.item(0, 2)->setBackground(QColor(Qt::yellow));

        QCOMPARE(list.InsertColumn(1, QStringLiteral("New"), CEditListCtrl::FormatRight, 40), 1);
        QCOMPARE(list.GetItemText(0, 3), QStringLiteral("c"));
        QCOMPARE(list.item(0, 3)->foreground().color(), QColor(Qt::red));
        QCOMPARE(list.item(0, 3)->background().color(), QColor(Qt::yellow));
        QCOMPARE(list.item(0, 1)->foreground().color(), list.palette().color(QPalette::Text));
        QCOMPARE(list.item(0, 1)->background().color(), list.palette().color(QPalette::Base));

        QVERIFY(list.DeleteColumn(0));
        QCOMPARE(list.item(0, 2)->background().color(), QColor(Qt::yellow));
        QVERIFY(!list.DeleteColumn(3));
        QCOMPARE(list.InsertColumn(-1, QStringLiteral("X"), 0, 10), -1);
        QCOMPARE(list.InsertColumn(99, QStringLiteral("End"), 0, 10), 3);
        QCOMPARE(list.InsertItem(-1, QStringLiteral("refused")), -1);
        QCOMPARE(list.InsertItem(99, QStringLiteral("last")), 1);
        QVERIFY(!list.SetItemText(5, 0, QStringLiteral("nowhere")));
        for (int row = 0; row < list.rowCount(); ++row) {
            for (int column = 0; column < list.GetColumnCount(); ++column)
                QVERIFY(list.item(row, column) != nullptr);
        }
    }

    // The first click selects a row, the second opens the edit box over the clicked cell with
    // all of its text selected.
    void secondClickOnSelectedRowEdits() {
        ListDialog d;
        d.Click(1, 2);
        QVERIFY(!d.BoxShown());
        QVERIFY(d.list->selectionModel()->isRowSelected(1, {}));

        d.Click(1, 1);
        QVERIFY(d.BoxShown());
        QCOMPARE(d.BoxCell(), qMakePair(1, 1));
        QCOMPARE(d.Box()->text(), QStringLiteral("r1c1"));
        QCOMPARE(d.Box()->selectedText(), QStringLiteral("r1c1"));
        QVERIFY(d.Box()->hasFocus());
        QVERIFY(d.list->IsEditing());
    }

    void doubleClickOnUnselectedRowEdits() {
        ListDialog d;
        // Through the window, so the events come as the platform sends them: the second press
        // reaches the list as a double-click only.
        QTest::mouseDClick(d.dialog.windowHandle(), Qt::LeftButton, {},
                           d.list->viewport()->mapTo(&d.dialog, d.CellCenter(2, 0)));
        QVERIFY(d.BoxShown());
        QCOMPARE(d.BoxCell(), qMakePair(2, 0));
    }

    // A click while a cell is edited stores the edit and opens none, even on the edited row;
    // a right click stores too.
    void clickWhileEditingStoresAndStartsNothing() {
        ListDialog d;
        QSignalSpy changed(d.list, &CEditListCtrl::EditedCellChanged);
        d.StartEdit(0, 0);
        QTest::keyClicks(d.Box(), QStringLiteral("new"));
        d.Click(0, 1);
        QVERIFY(!d.BoxShown());
        QCOMPARE(d.list->GetItemText(0, 0), QStringLiteral("new"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0), (QList<QVariant>{0, 0}));

        d.Click(0, 1);  // the row is selected and focused: this click edits
        QVERIFY(d.BoxShown());
        QTest::keyClicks(d.Box(), QStringLiteral("x"));
        d.Click(2, 2, Qt::RightButton);
        QVERIFY(!d.BoxShown());
        QCOMPARE(d.list->GetItemText(0, 1), QStringLiteral("x"));
        QCOMPARE(changed.count(), 2);
    }

    void keysWhileEditing() {
        ListDialog d;
        d.StartEdit(0, 2);
        QTest::keyClicks(d.Box(), QStringLiteral("t"));
        d.Key(Qt::Key_Tab);  // after the last column: column 0 of the same row
        QCOMPARE(d.BoxCell(), qMakePair(0, 0));
        QCOMPARE(d.list->GetItemText(0, 2), QStringLiteral("t"));
        d.Key(Qt::Key_Backtab);  // Shift does not change the direction
        QCOMPARE(d.BoxCell(), qMakePair(0, 1));

        d.Key(Qt::Key_Up);  // row 0: the box stays where it is
        QCOMPARE(d.BoxCell(), qMakePair(0, 1));
        d.Key(Qt::Key_Down);
        d.Key(Qt::Key_Down);
        QCOMPARE(d.BoxCell(), qMakePair(2, 1));
        QVERIFY(d.list->selectionModel()->isRowSelected(2, {}));
        QVERIFY(!d.list->selectionModel()->isRowSelected(0, {}));
        d.Key(Qt::Key_Down);  // last row: stays
        QCOMPARE(d.BoxCell(), qMakePair(2, 1));
        d.Key(Qt::Key_Up);
        QCOMPARE(d.BoxCell(), qMakePair(1, 1));
        QVERIFY(d.dialog.isVisible());
    }

    // Up and Down bring the newly edited row into view.
    void upAndDownScrollTheRowIntoView() {
        ListDialog d(60);
        d.StartEdit(0, 0);
        for (int i = 0; i < 59; ++i)
            d.Key(Qt::Key_Down);
        QCOMPARE(d.BoxCell(), qMakePair(59, 0));
        QVERIFY(d.list->viewport()->rect().contains(d.Box()->geometry().center()));
        d.Key(Qt::Key_Down);
        QCOMPARE(d.BoxCell(), qMakePair(59, 0));
    }

    // Esc and an unchanged Enter send nothing; a changed Enter sends the cell while the box is
    // still shown and the cell holds the new text.
    void enterAndEscape() {
        ListDialog d;
        QSignalSpy changed(d.list, &CEditListCtrl::EditedCellChanged);
        d.StartEdit(1, 1);
        QTest::keyClicks(d.Box(), QStringLiteral("dropped"));
        d.Key(Qt::Key_Escape);
        QVERIFY(!d.BoxShown());
        QCOMPARE(d.list->GetItemText(1, 1), QStringLiteral("r1c1"));

        d.StartEdit(1, 1);
        d.Key(Qt::Key_Return);
        QVERIFY(!d.BoxShown());
        QCOMPARE(changed.count(), 0);

        bool shownAtSignal = false;
        QString textAtSignal;
        connect(d.list, &CEditListCtrl::EditedCellChanged, this, [&](int row, int column) {
            shownAtSignal = d.BoxShown() && d.list->IsEditing();
            textAtSignal = d.list->GetItemText(row, column);
        });
        d.StartEdit(1, 1);
        QTest::keyClicks(d.Box(), QStringLiteral("kept"));
        d.Key(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0), (QList<QVariant>{1, 1}));
        QVERIFY(shownAtSignal);
        QCOMPARE(textAtSignal, QStringLiteral("kept"));
        QVERIFY(!d.BoxShown());
        QVERIFY(d.dialog.isVisible());
        QCOMPARE(d.dialog.result(), 0);
    }

    // The dialog's default and cancel keys work only while no cell is edited.
    void enterAndEscapeReachTheDialogOnlyWhenIdle() {
        {
            ListDialog d;
            d.StartEdit(0, 0);
            d.Key(Qt::Key_Escape);
            QVERIFY(d.dialog.isVisible());
            d.Key(Qt::Key_Escape);
            QVERIFY(!d.dialog.isVisible());
            QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
        }
        {
            ListDialog d;
            d.StartEdit(0, 0);
            d.Key(Qt::Key_Return);
            QVERIFY(d.dialog.isVisible());
            d.Key(Qt::Key_Return);
            QVERIFY(!d.dialog.isVisible());
            QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        }
    }

    // Space does nothing while no cell is edited; while one is, it is typed.
    void spaceIsSwallowedWhileIdle() {
        ListDialog d;
        d.list->AllowCellEdit(false);
        d.Click(1, 0);
        QTest::mouseClick(d.list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          d.CellCenter(1, 0));
        QVERIFY(!d.list->selectionModel()->isRowSelected(1, {}));
        QCOMPARE(d.list->currentIndex().row(), 1);
        d.Key(Qt::Key_Space);
        QVERIFY(!d.list->selectionModel()->isRowSelected(1, {}));
        QVERIFY(!d.BoxShown());

        d.list->AllowCellEdit(true);
        d.StartEdit(1, 0);
        d.Key(Qt::Key_End);
        d.Key(Qt::Key_Space);
        d.Key(Qt::Key_Return);
        QCOMPARE(d.list->GetItemText(1, 0), QStringLiteral("r1c0 "));
    }

    // Operations that change the list end a running edit first, storing it; DeleteAllItems
    // drops it.
    void operationsEndARunningEdit() {
        ListDialog d;
        QSignalSpy changed(d.list, &CEditListCtrl::EditedCellChanged);
        d.StartEdit(0, 0);
        QTest::keyClicks(d.Box(), QStringLiteral("a"));
        d.list->SetItemText(2, 2, QStringLiteral("z"));
        QCOMPARE(d.list->GetItemText(0, 0), QStringLiteral("a"));
        QVERIFY(!d.BoxShown());

        d.StartEdit(0, 0);
        QTest::keyClicks(d.Box(), QStringLiteral("b"));
        d.list->AllowCellEdit(false);
        QCOMPARE(d.list->GetItemText(0, 0), QStringLiteral("b"));
        QVERIFY(!d.list->BeginCellEdit(0, 0));
        d.Click(0, 0);
        QVERIFY(!d.BoxShown());

        d.list->AllowCellEdit(true);
        QVERIFY(d.list->BeginCellEdit(1, 1));
        QTest::keyClicks(d.Box(), QStringLiteral("lost"));
        QCOMPARE(d.list->DeleteAllItems(), 3);
        QVERIFY(!d.BoxShown());
        QCOMPARE(changed.count(), 2);
        QVERIFY(!d.list->BeginCellEdit(0, 0));
    }

    // A cell longer than a user may type (text set by the owner) goes through an edit whole:
    // passing over it changes nothing and reports nothing.
    void longCellSurvivesAnEdit() {
        ListDialog d;
        const QString longText = QString(40000, u'ж') + QStringLiteral("end");
        d.list->SetItemText(1, 1, longText);
        QSignalSpy changed(d.list, &CEditListCtrl::EditedCellChanged);
        d.StartEdit(1, 1);
        d.Key(Qt::Key_Tab);
        d.Key(Qt::Key_Escape);
        QCOMPARE(d.list->GetItemText(1, 1).size(), longText.size());
        QCOMPARE(changed.count(), 0);
    }

    // Whatever is typed into a cell is stored as typed and can be edited again.
    void anyTypedTextIsStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("long") << QString(5000, u'Ж');
        QTest::newRow("symbols") << QStringLiteral("%;,\"'\\&<>");
        QTest::newRow("outside cp1251") << QStringLiteral("α✓😀");
        QTest::newRow("control") << QStringLiteral("a\tb");
    }
    void anyTypedTextIsStored() {
        QFETCH(QString, typed);
        ListDialog d;
        d.StartEdit(1, 2);
        d.Box()->setText(typed);  // as a paste would
        d.Key(Qt::Key_Return);
        QCOMPARE(d.list->GetItemText(1, 2), typed);
        d.StartEdit(1, 2);
        QCOMPARE(d.Box()->text(), typed);
        d.Key(Qt::Key_Tab);
        QCOMPARE(d.BoxCell(), qMakePair(1, 0));
    }
};

QTEST_MAIN(EditListTest)
#include "editlist_test.moc"
