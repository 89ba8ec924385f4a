// A manual value far beyond any real gas (a slipped finger, or the largest numbers a double
// holds) drives some results past what a double can hold. Such a number is no result: its cell
// is empty in every list, on the clipboard and in the report, and every other cell is as before.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>

#include "app/mainwindow/tests/maindlg_fixture.h"

namespace {

constexpr unsigned kCalibCheckList = 1046;

QStringList Cells(const QTreeView* list) {
    QStringList cells;
    const QAbstractItemModel* model = list->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
    return cells;
}

QStringList ListCells(const CMainDlg& dialog, unsigned id) {
    return Cells(ControlAs<QTreeView>(&dialog, id));
}

// The calibration check's cells, as its button shows them.
QStringList CalibrationCheckCells(CMainDlg& dialog) {
    QStringList cells;
    QTimer::singleShot(0, &dialog, [&] {
        QTRY_VERIFY(qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr);
        auto* check = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        cells = Cells(ControlAs<QTreeView>(check, kCalibCheckList));
        check->reject();
    });
    QTest::mouseClick(ControlAs<QPushButton>(&dialog, maindlg::kCheckCalibration), Qt::LeftButton);
    return cells;
}

// The clipboard's lines after "Копировать в буфер" in the composition list's menu.
QStringList ClipboardLines(CMainDlg& dialog) {
    QWidget* viewport = ControlAs<QTreeView>(&dialog, maindlg::kCompositionList)->viewport();
    const QPoint at(20, viewport->height() - 5);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &click);
    auto* menu = dialog.findChild<QMenu*>();
    if (!menu)
        return {};
    menu->actions()[0]->trigger();
    menu->close();
    return QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
}

// The cells of the report page that the report button writes and opens.
QStringList ReportCells(CMainDlg& dialog, WindowFixture& fixture) {
    QTemporaryDir temp;
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    fixture.opened.clear();
    QTest::mouseClick(ControlAs<QPushButton>(&dialog, maindlg::kReport), Qt::LeftButton);
    qunsetenv("TMPDIR");
    if (fixture.opened.size() != 1)
        return {};
    QFile html(fixture.opened[0].toLocalFile());
    if (!html.open(QIODevice::ReadOnly))
        return {};
    const QString page = QString::fromUtf8(html.readAll());
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList cells;
    for (auto match = cell.globalMatch(page); match.hasNext();)
        cells << match.next().captured(1);
    return cells;
}

struct Shown {
    QStringList composition, results, calibration, clipboard, report;
};

Shown WhatTheUserSees(CMainDlg& dialog, WindowFixture& fixture) {
    return {ListCells(dialog, maindlg::kCompositionList), ListCells(dialog, maindlg::kResultsList),
            CalibrationCheckCells(dialog), ClipboardLines(dialog), ReportCells(dialog, fixture)};
}

// The results list's labels, in their order, with the default settings.
QStringList ResultLabels() {
    return {QStringLiteral("Высшая молярная теплота сгорания, кДж/моль"),
            QStringLiteral("Низшая молярная теплота сгорания, кДж/моль"),
            QStringLiteral("Высшая массовая теплота сгорания, МДж/кг"),
            QStringLiteral("Низшая массовая теплота сгорания, МДж/кг"),
            QStringLiteral("Высшая объёмная теплота сгорания, МДж/м3"),
            QStringLiteral("Низшая объёмная теплота сгорания, МДж/м3"),
            QStringLiteral("Плотность, кг/м3"),
            QStringLiteral("Относительная плотность"),
            QStringLiteral("Средняя молярная масса, кг/моль"),
            QStringLiteral("Число Воббе высшее, МДж/м3"),
            QStringLiteral("Число Воббе низшее, МДж/м3"),
            QStringLiteral("Коэффициент сжимаемости")};
}

bool NamesANonFiniteNumber(const QString& text) {
    return text.contains(QStringLiteral("nan"), Qt::CaseInsensitive) ||
           text.contains(QStringLiteral("inf"), Qt::CaseInsensitive);
}

}  // namespace

class MainDlgNonFiniteTest : public QObject {
    Q_OBJECT
private slots:
    void aNumberThatIsNotFiniteShowsNoText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("emptyResults");  // result rows whose value is no number
        const QStringList wobbe = ResultLabels().mid(9, 2);
        // The relative density turns negative, and the Wobbe indices take its square root.
        QTest::newRow("1000 for 1.000") << QStringLiteral("1000") << wobbe;
        QTest::newRow("1e308") << QStringLiteral("1e308") << ResultLabels();
        QTest::newRow("1.7e308") << QStringLiteral("1.7e308") << ResultLabels();
    }

    void aNumberThatIsNotFiniteShowsNoText() {
        QFETCH(QString, typed);
        QFETCH(QStringList, emptyResults);
        WindowFixture fixture;
        auto dialog = fixture.Open();
        LoadTenSamples(*dialog);
        Choose(ComponentList(*dialog, 0), 3);
        TypeInto(ValueEdit(*dialog, 0), typed);
        QCOMPARE(dialog->Evaluation().userValue[0], typed.toDouble());

        const Shown shown = WhatTheUserSees(*dialog, fixture);
        QVERIFY(!shown.composition.isEmpty());
        QVERIFY(!shown.results.isEmpty());
        QVERIFY(!shown.calibration.isEmpty());
        QVERIFY(shown.clipboard.size() > 2);
        QVERIFY(!shown.report.isEmpty());
        const QStringList* all[] = {&shown.composition, &shown.results, &shown.calibration,
                                    &shown.clipboard, &shown.report};
        for (const QStringList* texts : all)
            for (const QString& text : *texts)
                QVERIFY2(!NamesANonFiniteNumber(text), qPrintable(text));

        // Only those numbers go: every result row stays, and just the rows named lose their value.
        QStringList shownLabels, emptyLabels;
        for (qsizetype r = 0; r + 2 < shown.results.size(); r += 3) {
            shownLabels << shown.results[r];
            if (shown.results[r + 1].isEmpty()) {
                emptyLabels << shown.results[r];
                // An empty value has no uncertainty either.
                QVERIFY2(shown.results[r + 2].isEmpty(), qPrintable(shown.results[r]));
            }
        }
        QCOMPARE(shownLabels, ResultLabels());
        QCOMPARE(emptyLabels, emptyResults);
        // The report's results table: label, value and uncertainty, as the list shows them.
        for (const QString& label : emptyResults) {
            const qsizetype at = shown.report.indexOf(label);
            QVERIFY2(at >= 0 && at + 2 < shown.report.size(), qPrintable(label));
            QCOMPARE(shown.report[at + 1], QString());
            QCOMPARE(shown.report[at + 2], QString());
        }
        if (typed == QStringLiteral("1000"))
            QVERIFY(shown.composition.contains(QStringLiteral("1000.0")));
    }
};

QTEST_MAIN(MainDlgNonFiniteTest)
#include "maindlg_nonfinite_test.moc"
