#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "controls/editlist.h"
#include "controls/templatelayer.h"

namespace {

constexpr int kRows = 40;
// Two columns wider than the narrow list, the second beyond its right edge.
const int kWidths[] = {60, 200, 300};

// A narrow window with one list of the program's two kinds: the template layer's list view or
// the editable list.
struct NarrowList {
    explicit NarrowList(bool editable) {
        window.resize(170, 160);
        if (editable) {
            auto* edit = new CEditListCtrl(&window);
            edit->ParseColumnSpec(QStringLiteral("A,60;B,200;C,300"));
            edit->AllowCellEdit(true);
            for (int row = 0; row < kRows; ++row) {
                edit->InsertItem(row, QStringLiteral("r%1").arg(row));
                edit->SetItemText(row, 1, QStringLiteral("b%1").arg(row));
            }
            editList = edit;
            list = edit;
        } else {
            DialogTemplate t;
            t.width = 100;
            t.height = 100;
            t.controls = {{20, ControlKind::ListView, "", 0, 0, 10, 10, StyleBorder}};
            BuildFromTemplate(&window, t);
            auto* view = ControlAs<QTreeView>(&window, 20);
            model = std::make_unique<QStandardItemModel>(kRows, 3);
            view->setModel(model.get());
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
            for (int column = 0; column < 3; ++column)
                view->header()->resizeSection(column, kWidths[column]);
            list = view;
        }
        list->setGeometry(5, 5, 150, 150);
        window.show();
        QApplication::setActiveWindow(&window);
        list->setFocus();
    }

    QScrollBar* Sideways() const { return list->horizontalScrollBar(); }
    // The row lies wholly within the list's view, top to bottom.
    bool RowInView(int row) const {
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        return cell.top() >= 0 && cell.bottom() < list->viewport()->height();
    }
    // A click near the view's right edge, on the second column, which reaches beyond it.
    void ClickSecondColumn(int row) {
        const QRect cell = list->visualRect(list->model()->index(row, 1));
        QVERIFY(cell.right() >= list->viewport()->width());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(list->viewport()->width() - 10, cell.center().y()));
        // The view follows a click up once no double click can come.
        QTest::qWait(QApplication::doubleClickInterval() + 200);
    }

    QWidget window;
    std::unique_ptr<QStandardItemModel> model;
    QAbstractItemView* list = nullptr;
    CEditListCtrl* editList = nullptr;
};

}  // namespace

class RowScrollingTest : public QObject {
    Q_OBJECT
private slots:
    void clickAndArrowKeysKeepTheListSideways_data() {
        QTest::addColumn<bool>("editable");
        QTest::newRow("list view") << false;
        QTest::newRow("editable list") << true;
    }

    // A click on a cell wider than the view, and the arrow keys after it, bring the row into view
    // vertically and leave the list where it is sideways.
    void clickAndArrowKeysKeepTheListSideways() {
        QFETCH(bool, editable);
        NarrowList narrow(editable);
        QVERIFY(QTest::qWaitForWindowExposed(&narrow.window));
        QVERIFY(narrow.Sideways()->maximum() > 0);

        narrow.ClickSecondColumn(2);
        QCOMPARE(narrow.list->currentIndex().row(), 2);
        QCOMPARE(narrow.Sideways()->value(), 0);

        for (int i = 0; i < 20; ++i)
            QTest::keyClick(narrow.list, Qt::Key_Down);
        QCOMPARE(narrow.list->currentIndex().row(), 22);
        QVERIFY(narrow.RowInView(22));
        QVERIFY(!narrow.RowInView(0));
        QCOMPARE(narrow.Sideways()->value(), 0);

        // The user scrolls sideways himself (by pixels in one list, by columns in the other): a
        // click and a key keep that place too.
        narrow.Sideways()->setValue(1);
        narrow.ClickSecondColumn(21);
        QTest::keyClick(narrow.list, Qt::Key_Up);
        QCOMPARE(narrow.list->currentIndex().row(), 20);
        QVERIFY(narrow.RowInView(20));
        QCOMPARE(narrow.Sideways()->value(), 1);
    }

    // A cell opened for editing is brought into view sideways too, so its edit box is seen; Tab
    // takes the edit into the next column, beyond the view's right edge.
    void editedCellComesIntoView() {
        NarrowList narrow(true);
        QVERIFY(QTest::qWaitForWindowExposed(&narrow.window));
        narrow.ClickSecondColumn(3);
        QTest::mouseClick(narrow.list->viewport(), Qt::LeftButton, {},
                          narrow.list->visualRect(narrow.list->model()->index(3, 1)).center());
        QLineEdit* box = narrow.editList->EditBox();
        QVERIFY(box && box->isVisible());
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(narrow.list->currentIndex().column(), 2);
        const QRect shown = narrow.list->viewport()->rect();
        QVERIFY2(shown.intersects(box->geometry()),
                 qPrintable(QStringLiteral("edit box at %1").arg(box->geometry().x())));
    }
};

QTEST_MAIN(RowScrollingTest)
#include "rowscrolling_test.moc"
