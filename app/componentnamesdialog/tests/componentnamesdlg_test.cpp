#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/componentnamesdialog/componentnamesdlg.h"
#include "calc/calcsettings.h"
#include "calc/componenttable.h"
#include "calc/tests/testcomponenttable.h"
#include "controls/cellcompare.h"
#include "controls/editlist.h"
#include "controls/templatelayer.h"
#include "controls/tests/control_character_rows.h"
#include "platform/tests/temp_registry.h"

namespace {

constexpr int kAliasColumn = 2;
constexpr int kUncertaintyColumn = 3;

// The dialog shown and active, driven through its list as a user does.
struct NamesDialog {
    NamesDialog() {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        list = ControlAs<CEditListCtrl>(&dialog, 1056);
    }
    int RowOf(const QString& standardName) const {
        for (int row = 0; row < list->rowCount(); ++row) {
            if (list->GetItemText(row, 0) == standardName)
                return row;
        }
        return -1;
    }
    void Click(int row, int column) {
        const QRect cell = list->visualRect(list->model()->index(row, column));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // A click selects the row unless it is selected and focused; the next one opens the cell.
    void OpenCell(int row, int column) {
        if (!list->selectionModel()->isRowSelected(row, {}) || list->currentIndex().row() != row)
            Click(row, column);
        Click(row, column);
    }
    // Opens the cell, opens the cell, types the text over the old one and presses Enter.
    void Type(int row, int column, const QString& text) {
        list->scrollTo(list->model()->index(row, column));
        OpenCell(row, column);
        QVERIFY(list->EditBox() && list->EditBox()->isVisible());
        QTest::keyClick(list->EditBox(), Qt::Key_Delete);
        QTest::keyClicks(list->EditBox(), text);
        QTest::keyClick(list->EditBox(), Qt::Key_Return);
    }
    void ClickHeader(int column) {
        QHeaderView* header = list->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    QPushButton* Button(unsigned id) const { return ControlAs<QPushButton>(&dialog, id); }

    CComponentNamesDlg dialog;
    CEditListCtrl* list = nullptr;
};

bool FileHas(const TempRegistry& registry, const std::string& line) {
    return ReadBytes(registry.userFile).find(line) != std::string::npos;
}

// The line of the store that holds a value, as the file has it.
std::string StoredLine(const TempRegistry& registry, const std::string& name) {
    const std::string file = ReadBytes(registry.userFile);
    const std::size_t start = file.find("\"" + name + "\"=");
    return start == std::string::npos ? std::string()
                                      : file.substr(start, file.find('\n', start) - start);
}

}  // namespace

class ComponentNamesDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        ResetCalcGlobals();
        theComponentTable.components[1].formula = "C2H6";
    }

    void showsTheFourColumns() {
        TempRegistry registry;
        calcSettings.comp_zn = 2;
        calibGasUncertainty[1] = 0.126;
        theComponentTable.components[1].alias = "C2";
        NamesDialog d;
        QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Имена компонентов"));
        QCOMPARE(d.list->rowCount(), kComponentCount);
        QCOMPARE(d.list->horizontalHeaderItem(3)->text(), QStringLiteral(" Неопр. град %"));
        QCOMPARE(d.list->GetItemText(1, 0), QStringLiteral("Этан"));
        QCOMPARE(d.list->GetItemText(1, 1), QStringLiteral("C2H6"));
        QCOMPARE(d.list->GetItemText(1, kAliasColumn), QStringLiteral("C2"));
        QCOMPARE(d.list->GetItemText(1, kUncertaintyColumn), QStringLiteral("0.13"));
        QCOMPARE(d.list->GetItemText(93, 0), QStringLiteral("2-Метилпропан-2-тиол"));
    }

    // Uncertainties show with comp_zn decimals, whatever the setting holds.
    void uncertaintyDecimals_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << 0 << 0.4 << "0";
        QTest::newRow("two") << 2 << 0.126 << "0.13";
        QTest::newRow("five") << 5 << 1.5 << "1.50000";
        QTest::newRow("negative count") << -3 << 2.6 << "3";
        QTest::newRow("huge count") << 2000000000 << 0.5 << "0.5" + QString(1099, u'0');
    }
    void uncertaintyDecimals() {
        QFETCH(int, decimals);
        QFETCH(double, value);
        QFETCH(QString, shown);
        TempRegistry registry;
        calcSettings.comp_zn = decimals;
        calibGasUncertainty[4] = value;
        NamesDialog d;
        QCOMPARE(d.list->GetItemText(4, kUncertaintyColumn), shown);
    }

    // After a sort by alias every row still belongs to its component: OK gives each component
    // what its row shows and reads uncertainties as atof does. The store is written only when the
    // main window closes; what it then writes is what the dialog took.
    void okAfterSortByAliasWritesEachComponent() {
        TempRegistry registry;
        calcSettings.comp_zn = 2;
        calibGasUncertainty[1] = 0.126;
        calibGasUncertainty[5] = 0.25;
        NamesDialog d;
        d.ClickHeader(kAliasColumn);
        QVERIFY(d.RowOf(QStringLiteral("Метан")) != 0);

        d.Type(d.RowOf(QStringLiteral("Метан")), kAliasColumn, QStringLiteral("CH4"));
        d.Type(d.RowOf(QStringLiteral("Метан")), kUncertaintyColumn, QStringLiteral("1.5%"));
        d.Type(d.RowOf(QStringLiteral("Пропан")), kUncertaintyColumn, QStringLiteral("0,5"));
        d.Type(d.RowOf(QStringLiteral("н-Бутан")), kUncertaintyColumn, QString());
        d.Type(d.RowOf(QStringLiteral("Азот")), kUncertaintyColumn, QStringLiteral("  0.75 abc"));
        d.Type(d.RowOf(QStringLiteral("Азот")), 0, QStringLiteral("ignored"));
        d.ClickHeader(kUncertaintyColumn);
        QVERIFY(d.dialog.isVisible());

        QTest::mouseClick(d.Button(1), Qt::LeftButton);
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        const std::vector<ComponentRecord>& c = theComponentTable.components;
        QCOMPARE(c[0].alias, std::string("CH4"));
        QCOMPARE(c[0].standardName, std::string("Метан"));
        QCOMPARE(c[1].alias, std::string("Этан"));
        QCOMPARE(c[87].standardName, std::string("Азот"));
        QCOMPARE(calibGasUncertainty[0], 1.5);
        QCOMPARE(calibGasUncertainty[1], 0.13);
        QCOMPARE(calibGasUncertainty[2], 0.0);
        QCOMPARE(calibGasUncertainty[4], 0.0);
        QCOMPARE(calibGasUncertainty[5], 0.25);
        QCOMPARE(calibGasUncertainty[87], 0.75);
        for (int index = 6; index < kComponentCount; ++index)
            QCOMPARE(c[index].alias, c[index].standardName);

        QVERIFY(!FileHas(registry, "UName"));
        theComponentTable.SaveComponentNames();
        QVERIFY(FileHas(registry, "\"UName0\"=\"CH4\""));
        QVERIFY(FileHas(registry, "\"UxGr0\"=\"1.500000\""));
        QVERIFY(FileHas(registry, "\"UxGr1\"=\"0.130000\""));
        QVERIFY(FileHas(registry, "\"UxGr2\"=\"0.000000\""));
        QVERIFY(FileHas(registry, "\"UName87\"=\"Азот\""));
    }

    // Aliases from the store show their control characters as marks, so that none reads reversed
    // or passes for another name. OK writes an alias the user left alone back with its own
    // bytes, also after a sort, and a typed one as typed, without the marks it was shown with.
    void aliasesShowMarksAndKeepTheirBytes() {
        TempRegistry registry;
        std::vector<ComponentRecord>& c = theComponentTable.components;
        const std::string oxygen = "\u200FКислород";
        const std::string broken = "iC4\xFF\u2029";
        c[88].alias = oxygen;
        c[1].alias = "Этан-\u202E1";
        c[2].alias = "Пропан\r\nx\t";
        c[3].alias = broken;
        theComponentTable.SaveComponentNames();
        const std::string oxygenLine = StoredLine(registry, "UName88");
        const std::string brokenLine = StoredLine(registry, "UName3");
        QVERIFY(!oxygenLine.empty() && !brokenLine.empty());
        for (int d : {88, 1, 2, 3})
            c[d].alias = c[d].standardName;
        theComponentTable.LoadComponentNames();

        NamesDialog d;
        QCOMPARE(d.list->GetItemText(88, kAliasColumn), QStringLiteral("<U+200F>Кислород"));
        QCOMPARE(d.list->GetItemText(1, kAliasColumn), QStringLiteral("Этан-<U+202E>1"));
        QCOMPARE(d.list->GetItemText(2, kAliasColumn),
                 QStringLiteral("Пропан<U+000D><U+000A>x<U+0009>"));
        QCOMPARE(d.list->GetItemText(3, kAliasColumn), QStringLiteral("iC4\uFFFD<U+2029>"));
        d.ClickHeader(kAliasColumn);
        d.Type(d.RowOf(QStringLiteral("Этан")), kAliasColumn, QStringLiteral("C2"));
        // Typed on after the shown text: the marks go, what was typed stays.
        const int propane = d.RowOf(QStringLiteral("Пропан"));
        d.OpenCell(propane, kAliasColumn);
        QTest::keyClick(d.list->EditBox(), Qt::Key_End);
        QTest::keyClicks(d.list->EditBox(), QStringLiteral("y"));
        QTest::keyClick(d.list->EditBox(), Qt::Key_Return);
        QCOMPARE(d.list->GetItemText(propane, kAliasColumn), QStringLiteral("Пропанxy"));
        QTest::mouseClick(d.Button(1), Qt::LeftButton);
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));

        QCOMPARE(c[88].alias, oxygen);
        QCOMPARE(c[3].alias, broken);
        QCOMPARE(c[1].alias, std::string("C2"));
        QCOMPARE(c[2].alias, std::string("Пропанxy"));
        theComponentTable.SaveComponentNames();
        QCOMPARE(StoredLine(registry, "UName88"), oxygenLine);
        QCOMPARE(StoredLine(registry, "UName3"), brokenLine);
        QVERIFY(FileHas(registry, "\"UName1\"=\"C2\""));
        QVERIFY(FileHas(registry, "\"UName2\"=\"Пропанxy\""));
    }

    // An alias with right-to-left letters shows held in the order of its characters and sorts by
    // what it reads; typed on, it is taken without what held it. An alias that holds the text of
    // a mark shows that mark's "<" marked, so that it reads apart from the character, and keeps
    // the text whether left alone or typed on.
    void aliasesReadInOrderAndApartFromMarks() {
        TempRegistry registry;
        std::vector<ComponentRecord>& c = theComponentTable.components;
        c[4].alias = "Б שלום";
        c[5].alias = "Б<U+00A0>";
        c[6].alias = "В<U+00A0>";
        c[7].alias = "В\u00A0";

        NamesDialog d;
        QCOMPARE(d.list->GetItemText(4, kAliasColumn),
                 QStringLiteral("\u2066\u202DБ שלום\u202C\u2069"));
        QCOMPARE(d.list->GetItemText(5, kAliasColumn), QStringLiteral("Б<U+003C>U+00A0>"));
        QCOMPARE(d.list->GetItemText(7, kAliasColumn), QStringLiteral("В<U+00A0>"));
        d.ClickHeader(kAliasColumn);
        for (int row = 1; row < d.list->rowCount(); ++row) {
            const auto reads = [&](int r) { return Unheld(d.list->GetItemText(r, kAliasColumn)); };
            QVERIFY2(CompareCellTexts(reads(row - 1), reads(row)) <= 0, qPrintable(reads(row)));
        }
        for (int component : {4, 6}) {
            const int row = d.RowOf(QString::fromStdString(c[component].standardName));
            d.OpenCell(row, kAliasColumn);
            QTest::keyClick(d.list->EditBox(), Qt::Key_End);
            QTest::keyClicks(d.list->EditBox(), QStringLiteral("y"));
            QTest::keyClick(d.list->EditBox(), Qt::Key_Return);
        }
        QTest::mouseClick(d.Button(1), Qt::LeftButton);
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));

        QCOMPARE(c[4].alias, std::string("Б שלוםy"));
        QCOMPARE(c[5].alias, std::string("Б<U+00A0>"));
        QCOMPARE(c[6].alias, std::string("В<U+00A0>y"));
        QCOMPARE(c[7].alias, std::string("В\u00A0"));
    }

    // An uncertainty beyond a double, typed or stored, is no number: it reads as 0, shows as 0
    // and is stored as 0, never as "inf".
    void uncertaintyBeyondADoubleReadsAsZero() {
        TempRegistry registry;
        calcSettings.comp_zn = 2;
        WriteBytes(registry.userFile,
                   "Windows Registry Editor Version 5.00\n\n"
                   "[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\rgs730]\n"
                   "\"UxGr4\"=\"1e999\"\n");
        theComponentTable.LoadComponentNames();
        QCOMPARE(calibGasUncertainty[4], 0.0);
        NamesDialog d;
        QCOMPARE(d.list->GetItemText(4, kUncertaintyColumn), QStringLiteral("0.00"));
        d.Type(2, kUncertaintyColumn, QStringLiteral("1e999"));
        d.Type(3, kUncertaintyColumn, QStringLiteral("-1e999"));
        QTest::mouseClick(d.Button(1), Qt::LeftButton);
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(calibGasUncertainty[2], 0.0);
        QCOMPARE(calibGasUncertainty[3], 0.0);
        theComponentTable.SaveComponentNames();
        for (const char* line :
             {"\"UxGr2\"=\"0.000000\"", "\"UxGr3\"=\"0.000000\"", "\"UxGr4\"=\"0.000000\""})
            QVERIFY(FileHas(registry, line));
        QVERIFY(!FileHas(registry, "inf"));
    }

    // Cancel after edits takes nothing and writes nothing.
    void cancelChangesNothing() {
        TempRegistry registry;
        calibGasUncertainty[2] = 0.3;
        NamesDialog d;
        d.Type(2, kAliasColumn, QStringLiteral("C3"));
        d.Type(2, kUncertaintyColumn, QStringLiteral("9"));
        QTest::mouseClick(d.Button(2), Qt::LeftButton);
        QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
        QCOMPARE(theComponentTable.components[2].alias, std::string("Пропан"));
        QCOMPARE(calibGasUncertainty[2], 0.3);
        QVERIFY(!FileHas(registry, "UName"));
    }

    // Enter and Esc end an edit and leave the dialog open; with no edit they close it.
    void enterAndEscapeWhileEditing() {
        TempRegistry registry;
        {
            NamesDialog d;
            d.OpenCell(3, kAliasColumn);
            QTest::keyClicks(d.list->EditBox(), QStringLiteral("x"));
            QTest::keyClick(d.list->EditBox(), Qt::Key_Escape);
            QVERIFY(d.dialog.isVisible());
            QTest::keyClick(d.list, Qt::Key_Escape);
            QVERIFY(!d.dialog.isVisible());
            QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
        }
        {
            NamesDialog d;
            d.Type(3, kAliasColumn, QStringLiteral("iC4"));
            QVERIFY(d.dialog.isVisible());
            QTest::keyClick(d.list, Qt::Key_Return);
            QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
            QCOMPARE(theComponentTable.components[3].alias, std::string("iC4"));
        }
    }

    // A text still being typed when OK is clicked is taken, not lost.
    void okTakesTheTextBeingTyped() {
        TempRegistry registry;
        NamesDialog d;
        d.OpenCell(6, kAliasColumn);
        QTest::keyClick(d.list->EditBox(), Qt::Key_End);
        QTest::keyClicks(d.list->EditBox(), QStringLiteral(" (C5)"));
        QTest::mouseClick(d.Button(1), Qt::LeftButton);
        QCOMPARE(theComponentTable.components[6].alias, std::string("н-Пентан (C5)"));
    }

    // Stored values of the wrong type or text open as the defaults: the standard name, 0.
    void badStoredValuesOpenAsDefaults() {
        TempRegistry registry;
        WriteBytes(registry.userFile,
                   "Windows Registry Editor Version 5.00\n\n"
                   "[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\rgs730]\n"
                   "\"UName3\"=dword:00000007\n"
                   "\"UxGr3\"=\"abc\"\n"
                   "\"UName4\"=hex(3):41,42\n"
                   "\"UxGr4\"=dword:00000002\n"
                   "\"UName5\"=\"\"\n"
                   "\"UxGr5\"=\"nan\"\n");
        calcSettings.comp_zn = 2;
        theComponentTable.LoadComponentNames();
        NamesDialog d;
        QCOMPARE(d.list->GetItemText(3, kAliasColumn), QStringLiteral("2-Метилпропан"));
        QCOMPARE(d.list->GetItemText(3, kUncertaintyColumn), QStringLiteral("0.00"));
        QCOMPARE(d.list->GetItemText(4, kAliasColumn), QStringLiteral("н-Бутан"));
        QCOMPARE(d.list->GetItemText(4, kUncertaintyColumn), QStringLiteral("0.00"));
        QCOMPARE(d.list->GetItemText(5, kAliasColumn), QString());
        d.ClickHeader(kUncertaintyColumn);
        QTest::mouseClick(d.Button(1), Qt::LeftButton);
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    }

    // A damaged table short of components shows what it has.
    void shortTableShowsItsRows() {
        TempRegistry registry;
        theComponentTable.components.resize(10);
        NamesDialog d;
        QCOMPARE(d.list->rowCount(), 10);
        d.Type(9, kAliasColumn, QStringLiteral("C6"));
        QTest::mouseClick(d.Button(1), Qt::LeftButton);
        QCOMPARE(theComponentTable.components[9].alias, std::string("C6"));
    }

    // The list follows the dialog's edges; the buttons keep their size, stay centred and move
    // down with the bottom edge.
    void anchorsFollowAResize() {
        TempRegistry registry;
        NamesDialog d;
        const QSize first = d.dialog.size();
        QCOMPARE(d.dialog.minimumSize(), first);
        const QRect list = d.list->geometry();
        const QRect ok = d.Button(1)->geometry();
        const QRect cancel = d.Button(2)->geometry();
        QVERIFY(list.bottom() < ok.top());
        QVERIFY(qAbs(ok.left() + cancel.right() - (first.width() - 1)) <= 4);
        d.dialog.resize(first + QSize(200, 100));
        QCOMPARE(d.list->geometry(), list.adjusted(0, 0, 200, 100));
        QCOMPARE(d.Button(1)->geometry(), ok.translated(100, 100));
        QCOMPARE(d.Button(2)->geometry(), cancel.translated(100, 100));
    }

    // The main window's entry: modal, OK reported as true.
    void runReportsTheChoice() {
        TempRegistry registry;
        auto press = [](unsigned id) {
            QTimer::singleShot(0, [id] {
                auto* dialog = qobject_cast<CComponentNamesDlg*>(QApplication::activeModalWidget());
                QVERIFY(dialog != nullptr);
                ControlAs<QPushButton>(dialog, id)->click();
            });
        };
        press(1);
        QVERIFY(CComponentNamesDlg::Run(nullptr));
        press(2);
        QVERIFY(!CComponentNamesDlg::Run(nullptr));
    }
};

QTEST_MAIN(ComponentNamesDialogTest)
#include "componentnamesdlg_test.moc"
