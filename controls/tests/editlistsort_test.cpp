/*
 * Tests how a CEditListCtrl sorts its rows: CompareCellTexts and ReadDateCell decide the order of
 * two cell texts, and a click on a header section sorts the rows by that column and emits
 * SortedByColumn with the column and the direction. SortList builds a shown list of two columns.
 * The second column names each row, so the new order of the rows can be read back after a sort.
 * init fixes the default locale to English (United States) before each test and cleanup restores
 * the system one, because the date readings depend on the default locale.
 */
#include <QHeaderView>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include "controls/cellcompare.h"
#include "controls/editlist.h"

namespace {

// Reduces a comparison to -1, 0 or 1, so the tests check only its direction, never its size: 7
// gives 1 and -3 gives -1.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

// A shown list of two columns: the given texts in column 0, the row's letter a, b, ... in
// column 1, so the order of the rows can be read back.
struct SortList {
    // Row 0 gets "a" in column 1, row 2 gets "c", and so on. The spec gives both columns a width
    // of 100 pixels, which ClickHeader relies on when it finds each section.
    explicit SortList(const QStringList& texts) {
        list.resize(400, 300);
        list.ParseColumnSpec(QStringLiteral("Value,100;Row,100"));
        for (int row = 0; row < texts.size(); ++row) {
            list.InsertItem(row, texts[row]);
            list.SetItemText(row, 1, QString(QChar(u'a' + row)));
        }
        list.show();
    }
    // Clicks the middle of the section inside the header's viewport, so a scrolled header still
    // gets the right section. For column 1 at widths of 100 this is x = 100 + 50 = 150, at half
    // the header's height.
    void ClickHeader(int column) {
        QHeaderView* header = list.horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // The texts of one column from top to bottom, in the order the rows have now.
    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < list.rowCount(); ++row)
            texts << list.GetItemText(row, column);
        return texts;
    }

    CEditListCtrl list;
};

}  // namespace

class EditListSortTest : public QObject {
    Q_OBJECT
private slots:
    // The same locale for every test keeps date readings fixed: here "15.01.2010" is no date.
    // datesFollowTheLocale changes the default in the middle of its run, and cleanup undoes that.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    // The first reading both texts pass decides: hexadecimal, number, date, bytes.
    void compareCellTexts_data() {
        // Each row expects the sign of CompareCellTexts(first, second). "-1" comes after "5" and
        // "abc" after "100" because both pairs are read as hexadecimal. Texts beyond 32 bits
        // compare equal to "FFFFFFFF", and texts with a decimal comma, a doubled percent sign or a
        // trailing blank fall through to byte order.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("expected");
        QTest::newRow("hex 9 < A") << "9"
                                   << "A" << -1;
        QTest::newRow("hex A < 10") << "A"
                                    << "10" << -1;
        QTest::newRow("hex F < AB") << "F"
                                    << "AB" << -1;
        QTest::newRow("hex abc > 100") << "abc"
                                       << "100" << 1;
        QTest::newRow("minus one wraps") << "-1"
                                         << "5" << 1;
        QTest::newRow("0x prefix") << "0x1A"
                                   << "1b" << -1;
        QTest::newRow("leading blanks and sign") << "  +ff"
                                                 << "100" << -1;
        QTest::newRow("beyond 32 bits saturates") << "100000000"
                                                  << "FFFFFFFF" << 0;
        QTest::newRow("negative beyond 32 bits") << "-100000000"
                                                 << "FFFFFFFF" << 0;
        QTest::newRow("number 1.5 < 2%") << "1.5"
                                         << "2%" << -1;
        QTest::newRow("number 2% < 10") << "2%"
                                        << "10" << -1;
        QTest::newRow("number 1.5 < 10") << "1.5"
                                         << "10" << -1;
        QTest::newRow("number 2% = 2") << "2%"
                                       << "2" << 0;
        QTest::newRow("hex 1e3 read as number") << "1e3"
                                                << "999.5" << 1;
        QTest::newRow("decimal comma is text") << "0,5"
                                               << "0.4" << -1;
        QTest::newRow("percent only in the end") << "5%%"
                                                 << "10" << 1;
        QTest::newRow("trailing blank is text") << "9 "
                                                << "10" << 1;
        QTest::newRow("bytes Бутан < азот") << "Бутан"
                                            << "азот" << -1;
        QTest::newRow("bytes digits < Latin") << "1x"
                                              << "Ax" << -1;
        QTest::newRow("bytes capitals < small") << "Zebra"
                                                << "apple" << -1;
        QTest::newRow("bytes Latin < Ё") << "zz"
                                         << "Ёж" << -1;
        QTest::newRow("bytes Ё < А") << "Ёж"
                                     << "Азот" << -1;
        QTest::newRow("bytes case-sensitive") << "азот"
                                              << "Азот" << 1;
        QTest::newRow("empty first") << ""
                                     << "0" << -1;
        QTest::newRow("empty equal") << ""
                                     << "" << 0;
        QTest::newRow("blank not a number") << " "
                                            << "1" << -1;
    }
    void compareCellTexts() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, expected);
        // Swapping the arguments must flip the sign, so each row checks the comparison in both
        // directions and an equal pair must stay 0.
        QCOMPARE(Sign(CompareCellTexts(first, second)), expected);
        QCOMPARE(Sign(CompareCellTexts(second, first)), -expected);
    }

    // Dates are read with the formats of the default locale.
    void datesFollowTheLocale() {
        // With the Russian locale "01.02.2010" is read as the 1st of February. An ascending sort
        // therefore puts row c (31.12.2009) first, then b (15.01.2010), then a.
        const QString february = QStringLiteral("01.02.2010");
        const QString january = QStringLiteral("15.01.2010");
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QDateTime when;
        QVERIFY(ReadDateCell(february, &when));
        QCOMPARE(when.date(), QDate(2010, 2, 1));
        QCOMPARE(Sign(CompareCellTexts(february, january)), 1);
        QCOMPARE(Sign(CompareCellTexts(QStringLiteral("15.01.2010 10:30"),
                                       QStringLiteral("02.02.2010 09:00"))),
                 -1);
        SortList s({february, january, QStringLiteral("31.12.2009")});
        s.ClickHeader(0);
        QCOMPARE(s.Column(1), (QStringList{"c", "b", "a"}));

        // A month.day.year locale reads neither text as a date: the bytes decide.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Month 15 cannot exist under month.day.year, so ReadDateCell refuses the text. The bytes
        // then put "01..." before "15...", which turns the earlier result of 1 into -1.
        QVERIFY(!ReadDateCell(january, &when));
        QCOMPARE(Sign(CompareCellTexts(february, january)), -1);
    }

    void headerClicksSortTheExamples_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("ascending");
        // Each row pairs the cells in first order with the column expected after one header click,
        // which always sorts in ascending order.
        QTest::newRow("hexadecimal") << QStringList{"10", "9", "A"} << QStringList{"9", "A", "10"};
        QTest::newRow("numbers") << QStringList{"1.5", "10", "2%"}
                                 << QStringList{"1.5", "2%", "10"};
        QTest::newRow("minus one last") << QStringList{"-1", "5"} << QStringList{"5", "-1"};
        QTest::newRow("abc after 100") << QStringList{"abc", "100"} << QStringList{"100", "abc"};
        QTest::newRow("capital Б first")
            << QStringList{"азот", "Бутан", ""} << QStringList{"", "Бутан", "азот"};
    }
    void headerClicksSortTheExamples() {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, ascending);
        SortList s(cells);
        s.ClickHeader(0);
        QCOMPARE(s.Column(0), ascending);
    }

    // Ascending, descending, ascending; another column starts ascending; a changed cell resets
    // the direction.
    void clickCycle() {
        // The spy records each sort as (column, ascending). The third click on column 0 goes back
        // to ascending, and two of the three recorded sorts are checked for that cycle.
        SortList s({"b", "c", "a"});
        QSignalSpy sorted(&s.list, &CEditListCtrl::SortedByColumn);
        s.ClickHeader(0);
        QCOMPARE(s.Column(0), (QStringList{"a", "b", "c"}));
        s.ClickHeader(0);
        QCOMPARE(s.Column(0), (QStringList{"c", "b", "a"}));
        s.ClickHeader(0);
        QCOMPARE(s.Column(0), (QStringList{"a", "b", "c"}));
        QCOMPARE(sorted.count(), 3);
        QCOMPARE(sorted.at(1), (QList<QVariant>{0, false}));
        QCOMPARE(sorted.at(2), (QList<QVariant>{0, true}));

        // A click on another column starts that column ascending. Coming back to column 0 also
        // starts ascending rather than going on from its old direction.
        s.ClickHeader(1);
        QCOMPARE(sorted.last(), (QList<QVariant>{1, true}));
        s.ClickHeader(0);
        QCOMPARE(sorted.last(), (QList<QVariant>{0, true}));
        // Changing any cell resets the direction, so the next click on column 0 sorts ascending
        // again instead of descending.
        s.list.SetItemText(0, 1, QStringLiteral("z"));
        s.ClickHeader(0);
        QCOMPARE(sorted.last(), (QList<QVariant>{0, true}));
        QCOMPARE(s.Column(0), (QStringList{"a", "b", "c"}));

        // An edit that stores a changed text resets the direction as well.
        s.ClickHeader(0);
        QCOMPARE(sorted.last(), (QList<QVariant>{0, false}));
        s.list.AllowCellEdit(true);
        // The edit box still holds "changed", unstored, when the header is clicked. The sort must
        // store it first, and the stored change resets the direction to ascending.
        QVERIFY(s.list.BeginCellEdit(0, 1));
        s.list.EditBox()->setText(QStringLiteral("changed"));
        s.ClickHeader(0);  // the sort stores the edit first, then starts ascending
        QCOMPARE(sorted.last(), (QList<QVariant>{0, true}));
        QVERIFY(s.Column(1).contains(QStringLiteral("changed")));
    }

    // Equal cells come out in the order of the row quicksort, not in their first order.
    void equalCellsTakeTheQuicksortOrder() {
        // Rows a to e hold 2, 1, 2, 1, 2. Ascending gives the two 1s as d, b and the three 2s as
        // e, a, c, an order only the row quicksort explains. Descending and an all-equal column
        // pin that order down too.
        SortList s({"2", "1", "2", "1", "2"});
        s.ClickHeader(0);
        QCOMPARE(s.Column(1), (QStringList{"d", "b", "e", "a", "c"}));
        SortList t({"2", "1", "2", "1", "2"});
        t.list.SortByColumn(0, false);
        QCOMPARE(t.Column(1), (QStringList{"c", "e", "a", "d", "b"}));
        SortList u({"same", "same", "same"});
        u.ClickHeader(0);
        QCOMPARE(u.Column(1), (QStringList{"c", "b", "a"}));
    }

    // Rows move whole: texts, selection, focus, colours and any data of their cells.
    void rowsMoveWhole() {
        // Row 0 ("c") carries a red foreground, a UserRole value of 42 and the current, selected
        // cell in column 1. After the sort all of these must be found on row 2, and row 0 must
        // have the palette's default text colour.
        SortList s({"c", "a", "b"});
        QTableWidgetItem* cell = s.list.item(0, 1);
        cell->setForeground(QColor(Qt::red));
        cell->setData(Qt::UserRole, 42);
        s.list.selectionModel()->setCurrentIndex(
            s.list.model()->index(0, 1),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        s.ClickHeader(0);
        QCOMPARE(s.Column(0), (QStringList{"a", "b", "c"}));
        QCOMPARE(s.list.GetItemText(2, 1), QStringLiteral("a"));
        QCOMPARE(s.list.item(2, 1)->foreground().color(), QColor(Qt::red));
        QCOMPARE(s.list.item(2, 1)->data(Qt::UserRole).toInt(), 42);
        QCOMPARE(s.list.item(0, 1)->foreground().color(), s.list.palette().color(QPalette::Text));
        QVERIFY(s.list.selectionModel()->isRowSelected(2, {}));
        QVERIFY(!s.list.selectionModel()->isRowSelected(0, {}));
        QCOMPARE(s.list.currentIndex(), s.list.model()->index(2, 1));
    }

    // A click on a list of one row or none still reports a sort.
    void smallListsStillReport() {
        // Even a list of no row or one row must emit one SortedByColumn and record column 0 as the
        // sort column.
        for (const QStringList& cells : {QStringList{}, QStringList{"only"}}) {
            SortList s(cells);
            QSignalSpy sorted(&s.list, &CEditListCtrl::SortedByColumn);
            s.ClickHeader(0);
            QCOMPARE(sorted.count(), 1);
            QCOMPARE(s.list.SortColumn(), 0);
        }
    }

    // Without a header, or with one that takes no clicks, nothing sorts.
    void noSortWithoutAClickableHeader() {
        SortList s({"b", "a"});
        QSignalSpy sorted(&s.list, &CEditListCtrl::SortedByColumn);
        // With sections that take no clicks, neither the click nor SortByColumn sorts. A hidden
        // header also refuses SortByColumn, and so does column 5, which does not exist. SortColumn
        // stays at -1 throughout.
        s.list.horizontalHeader()->setSectionsClickable(false);
        s.ClickHeader(0);
        s.list.SortByColumn(0, true);
        s.list.horizontalHeader()->setSectionsClickable(true);
        s.list.horizontalHeader()->hide();
        s.list.SortByColumn(0, true);
        s.list.SortByColumn(5, true);
        QCOMPARE(s.Column(0), (QStringList{"b", "a"}));
        QCOMPARE(sorted.count(), 0);
        QCOMPARE(s.list.SortColumn(), -1);
    }

    // Texts of every kind mixed in one column (the readings then give no consistent order):
    // each sort keeps every row exactly once and never leaves the list.
    void mixedTextsSortWithoutHarm() {
        // The fixed seed makes every run build the same 200 texts of up to six characters. The
        // alphabet mixes characters of the hexadecimal, number, date and byte readings.
        const QString alphabet = QStringLiteral("0x-+ .%1aF,Ё:9e");
        QRandomGenerator random(12345);
        QStringList cells;
        for (int row = 0; row < 200; ++row) {
            QString text;
            const int length = random.bounded(7);
            for (int i = 0; i < length; ++i)
                text += alphabet[random.bounded(alphabet.size())];
            cells << text;
        }
        SortList s(cells);
        // Column 1 is rewritten with row numbers, so each row keeps a unique id that can be read
        // back as an integer.
        for (int row = 0; row < s.list.rowCount(); ++row)
            s.list.SetItemText(row, 1, QString::number(row));
        // The clicks alternate between columns 0 and 1 for four sorts. After each one, sorting the
        // ids numerically must give exactly 0 to 199, so no row was lost or duplicated.
        for (int click = 0; click < 4; ++click) {
            s.ClickHeader(click % 2);
            QStringList ids = s.Column(1);
            std::sort(ids.begin(), ids.end(),
                      [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
            for (int row = 0; row < ids.size(); ++row)
                QCOMPARE(ids[row].toInt(), row);
        }
    }
};

QTEST_MAIN(EditListSortTest)
#include "editlistsort_test.moc"
