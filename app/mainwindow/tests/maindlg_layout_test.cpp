// The main window's geometry: the template in pixels, the anchors, the smallest size.
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>

#include "app/mainwindow/programfiles.h"
#include "app/mainwindow/tests/maindlg_fixture.h"
#include "controls/tests/headerdrag.h"
#include "platform/tests/unusable_files.h"
#include "res/templates/maindialog.h"

namespace {

// A font fixed by family and pixel size instead of the desktop's, so the base units, and every
// expected pixel rectangle derived from them, are known in advance.
QFont KnownFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

// The share of the window's growth that each edge follows. For example, {1, 0, 1, 0} shifts a
// control right by the full added width and keeps its size, while {0, 0, 1, 1} stretches it both
// ways.
struct Anchor {
    unsigned id;
    double left, top, right, bottom;
};

// Every anchored control with its fractions; the other controls stay where they are.
std::vector<Anchor> AnchorTable() {
    std::vector<Anchor> table;
    // Each id here follows the right edge. Its left and right both move by the whole added width,
    // so it keeps its size and its top.
    for (unsigned id : {2198u, 2199u, 2085u, 2087u, 2089u, 2090u, 2091u, 2092u,  2093u, 2094u,
                        2095u, 2096u, 2086u, 2088u, 4u,    2176u, 2177u, 57670u, 1049u, 1012u,
                        1013u, 1014u, 1015u, 1016u, 1021u, 1022u, 1024u, 1025u,  1026u, 1043u,
                        1044u, 1045u, 1010u, 1011u, 1023u, 1048u, 1050u, 2u})
        table.push_back({id, 1, 0, 1, 0});
    // Stretches in width only.
    table.push_back({2074, 0, 0, 1, 0});
    // Stretches in width and height.
    table.push_back({2075, 0, 0, 1, 1});
    // Moves down with the bottom edge and stretches in width.
    table.push_back({2076, 0, 1, 1, 1});
    // Moves down with the bottom edge and keeps its size, as does the next entry.
    table.push_back({1053, 0, 1, 0, 1});
    table.push_back({1003, 0, 1, 0, 1});
    return table;
}

}  // namespace

class MainDlgLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // The style sheet beside the program is read only when it is a regular file within the
    // bound, in UTF-8, holding more than blanks; anything else leaves the desktop's look at
    // once, whatever stands in the file's place.
    void anUnusableStyleSheetLeavesTheDesktopsLook_data() {
        // At -1 the test writes `contents` as the file. Otherwise MakeUnusableFile puts that kind
        // of unusable file at the path, and `contents` stays empty.
        QTest::addColumn<int>("unusable");  // an UnusableFile, else -1 for `contents`
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("applied");
        const QByteArray sheet = "QWidget { background: #eef3fb; }\n";
        QByteArray atBound = sheet;
        // Pads with spaces to exactly kMaxStyleSheetSize bytes. A sheet of that size must still be
        // read, and the spaces do not make it blank.
        atBound.append(QByteArray(qsizetype(kMaxStyleSheetSize) - sheet.size(), ' '));
        QTest::newRow("a sheet") << -1 << sheet << true;
        QTest::newRow("a sheet at the bound") << -1 << atBound << true;
        QTest::newRow("blanks") << -1 << QByteArray(" \n\t") << false;
        QTest::newRow("not UTF-8") << -1 << QByteArray("QWidget { color: \xff; }") << false;
        // Each kind stands where the sheet would be and must yield an empty result.
        for (UnusableFile kind : {UnusableFile::fifo, UnusableFile::linkToDevZero,
                                  UnusableFile::oversized, UnusableFile::folder})
            QTest::newRow(UnusableFileName(kind)) << int(kind) << QByteArray() << false;
    }
    void anUnusableStyleSheetLeavesTheDesktopsLook() {
        QFETCH(int, unusable);
        QFETCH(QByteArray, contents);
        QFETCH(bool, applied);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("qalt57.qss"));
        if (unusable >= 0) {
            QVERIFY(MakeUnusableFile(QFile::encodeName(path).toStdString(), UnusableFile(unusable),
                                     kMaxStyleSheetSize));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        const Deadline deadline("reading the style sheet", 20);
        const QString sheet = ReadStyleSheet(QFile::encodeName(path).toStdString());
        // An empty string is how the reader reports a sheet it will not apply. An applied sheet
        // must come back byte for byte, padding included.
        QCOMPARE(sheet.isEmpty(), !applied);
        if (applied)
            QCOMPARE(sheet.toUtf8(), contents);
    }

    void placesTheTemplateInPixelsForAKnownFont() {
        WindowFixture fixture;
        const QFont font = KnownFont();
        CMainDlg dialog(nullptr, &font);
        const DialogBaseUnits units = BaseUnitsOf(font);
        const DialogTemplate& t = MainDialogTemplate();
        // The window's size is the template's width and height converted through the font's base
        // units. Its minimum equals that size, so it cannot shrink below the template.
        QCOMPARE(dialog.size(), DialogUnitsToPixels(units, 0, 0, t.width, t.height).size());
        QCOMPARE(dialog.minimumSize(), dialog.size());
        QVERIFY(dialog.isSizeGripEnabled());
        QCOMPARE(dialog.windowTitle(), QString::fromStdString(t.caption));
        for (const ControlTemplate& control : t.controls) {
            QWidget* widget = ControlById(&dialog, control.id);
            QVERIFY2(widget, qPrintable(QString::number(control.id)));
            QRect expected =
                DialogUnitsToPixels(units, control.x, control.y, control.width, control.height);
            // For a drop list the template's height is not the widget's height. Only the position
            // and width are checked against the template, and the widget's own height is kept.
            if (control.kind == ControlKind::DropList)
                expected.setHeight(widget->height());
            QCOMPARE(widget->geometry(), expected);
        }
    }

    // Edge by edge against the anchor table, then back to the template size exactly.
    void resizeFollowsTheAnchorsAndReturnsExactly() {
        WindowFixture fixture;
        const QFont font = KnownFont();
        CMainDlg dialog(nullptr, &font);
        dialog.show();
        const QSize start = dialog.size();
        // Records every template control's rectangle before any resize. These serve as the
        // reference for anchored and fixed controls alike.
        std::map<unsigned, QRect> before;
        for (const ControlTemplate& control : MainDialogTemplate().controls)
            before[control.id] = ControlById(&dialog, control.id)->geometry();

        // Grows the window by 100 × 60. With fractions of 0 or 1, qRound gives either no shift or
        // the full delta; for 2076, the top moves +60 and the right moves +100.
        dialog.resize(start + QSize(100, 60));
        QCOMPARE(dialog.size(), start + QSize(100, 60));
        std::set<unsigned> anchored;
        for (const Anchor& a : AnchorTable()) {
            anchored.insert(a.id);
            const QRect was = before[a.id];
            const QRect now = ControlById(&dialog, a.id)->geometry();
            QCOMPARE(now.left(), was.left() + qRound(100 * a.left));
            QCOMPARE(now.top(), was.top() + qRound(60 * a.top));
            QCOMPARE(now.right(), was.right() + qRound(100 * a.right));
            QCOMPARE(now.bottom(), was.bottom() + qRound(60 * a.bottom));
        }
        // Controls missing from the anchor table must not move or change size at all.
        for (const auto& [id, rect] : before) {
            if (!anchored.count(id))
                QCOMPARE(ControlById(&dialog, id)->geometry(), rect);
        }

        // Shrinking back must restore every rectangle exactly, so growing and shrinking leave no
        // rounding drift.
        dialog.resize(start);
        for (const auto& [id, rect] : before)
            QCOMPARE(ControlById(&dialog, id)->geometry(), rect);

        // Smaller than the template is refused.
        dialog.resize(start - QSize(80, 40));
        // The minimum size clamps the request, so the window stays at the template size.
        QCOMPARE(dialog.size(), start);
    }

    // No list's columns can be dragged into another order.
    void listColumnsStayInTheirOrder() {
        WindowFixture fixture;
        const std::unique_ptr<CMainDlg> dialog = fixture.Open();
        // Loading ten samples gives each list rows and columns whose captions can be dragged.
        LoadTenSamples(*dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        for (unsigned id : {maindlg::kFileList, maindlg::kCompositionList, maindlg::kResultsList}) {
            QHeaderView* header = ControlAs<QTreeView>(dialog.get(), id)->header();
            // Drags caption 1 onto 2 and back again. InModelOrder then requires the visual column
            // order to match the model's.
            DragCaption(header, 1, 2);
            DragCaption(header, 2, 1);
            QVERIFY2(InModelOrder(header), qPrintable(QString::number(id)));
        }
    }
};

// QTEST_MAIN creates the application and runs each private slot. The moc include supplies the
// Q_OBJECT code for this class, which is defined in this .cpp file.
QTEST_MAIN(MainDlgLayoutTest)
#include "maindlg_layout_test.moc"
