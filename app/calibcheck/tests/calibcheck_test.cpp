#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <functional>

#include "app/calibcheck/calibcheckdlg.h"
#include "calc/analysisseries.h"
#include "calc/calcsettings.h"
#include "calc/componenttable.h"
#include "calc/tests/testcomponenttable.h"
#include "controls/tests/headerdrag.h"
#include "res/icons.h"

namespace {

constexpr int kEthane = 1;
constexpr int kPropane = 2;
constexpr int kIsobutane = 3;
constexpr int kButane = 4;

// A calibration series of `runs` runs whose statistics are set by the test (each component with
// a measured area), with the verdicts the method gives them.
struct SeriesBuilder {
    CAnalysisSeries series;

    explicit SeriesBuilder(int runs) { series.analyses.resize(runs); }
    SeriesBuilder& Component(int i, double mean, double rsd, double factor, double spread) {
        series.molMean[i] = mean;
        series.areaMean[i] = 100.0;
        series.rsd[i] = rsd;
        series.factorMean[i] = factor;
        series.factorSpread[i] = spread;
        return *this;
    }
    CAnalysisSeries& Checked() {
        series.CheckCalibration();
        return series;
    }
};

// Which of the program's row pictures the icon shows: the main window's composition list shows
// the same ones for the same meaning.
QString IconName(const QIcon& icon) {
    const QImage shown = icon.pixmap(QSize(16, 16)).toImage();
    for (const char* name : {"row-failed", "row-passed", "row-nolimit"}) {
        const QIcon candidate(IconResourcePath(name));
        if (!shown.isNull() && candidate.pixmap(QSize(16, 16)).toImage() == shown)
            return QLatin1String(name);
    }
    return QStringLiteral("none");
}

// What the user sees in the open dialog.
struct Shown {
    QStringList rows;    // the cells of each row joined by "|"
    QStringList icons;   // the verdict icon of each row, by its picture's name
    QStringList spoken;  // what assistive tools read for the first cell of each row
    QString verdictText;
    bool warningVisible = false;
    bool fixedSize = false;
    QStringList headings;
    // The cache keys of the pixmaps shown: the warning's picture and each row's verdict icon.
    QList<qint64> pixmaps;
};

// Opens the dialog for the series, reads what it shows, and closes it with a click on OK.
Shown ShowSeries(const CAnalysisSeries& series) {
    Shown shown;
    CCalibCheckDlg dialog;
    QTimer::singleShot(0, &dialog, [&] {
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("1046"));
        QAbstractItemModel* model = list->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            shown.rows << cells.join(u'|');
            shown.icons << IconName(model->index(r, 0).data(Qt::DecorationRole).value<QIcon>());
            shown.spoken << model->index(r, 0).data(Qt::AccessibleTextRole).toString();
            shown.pixmaps << model->index(r, 0)
                                 .data(Qt::DecorationRole)
                                 .value<QIcon>()
                                 .pixmap(QSize(16, 16))
                                 .cacheKey();
        }
        shown.pixmaps.prepend(
            dialog.findChild<QLabel*>(QStringLiteral("1053"))->pixmap().cacheKey());
        for (int c = 0; c < model->columnCount(); ++c)
            shown.headings << model->headerData(c, Qt::Horizontal).toString();
        shown.verdictText = dialog.findChild<QLabel*>(QStringLiteral("1047"))->text();
        shown.warningVisible = dialog.findChild<QLabel*>(QStringLiteral("1053"))->isVisible();
        shown.fixedSize = dialog.minimumSize() == dialog.maximumSize();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    const int result = dialog.DoModalForSeries(series);
    if (result != QDialog::Accepted)
        qWarning("OK did not close the dialog with its result");
    return shown;
}

int Decimals(const QString& cell) {
    const qsizetype point = cell.indexOf(u'.');
    return point < 0 ? 0 : static_cast<int>(cell.size() - point - 1);
}

}  // namespace

class CalibCheckTest : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetCalcGlobals(); }

    void noRunsShowsAnEmptyListTheTooFewRunsTextAndTheWarning() {
        CAnalysisSeries series;
        series.CheckCalibration();
        const Shown shown = ShowSeries(series);
        QVERIFY(shown.rows.isEmpty());
        QCOMPARE(shown.verdictText,
                 QStringLiteral("Калибровку невозможно проверить. Количество калибровочных "
                                "хроматограмм должно быть не менее пяти."));
        QVERIFY(shown.warningVisible);
        QVERIFY(shown.fixedSize);
        QCOMPARE(shown.headings,
                 QStringList({"Компонент", "Ср. конц. (мол%)", "ОСКО (%)", "Предел ОСКО (%)",
                              "Средний К.К.", "Расхождение К.К (%)"}));
    }

    // Ethane fails, propane at 50 mol% has no permissible RSD, a tiny isobutane content is
    // listed, butane at exactly 0 is not, and methane never is.
    void missingLimitShowsQuestionMarksAndEveryOtherCellAsANumber() {
        calcSettings.calib_zn = 3;
        SeriesBuilder builder(5);
        builder.Component(0, 40.0, 0.01, 1.0, 0.0)
            .Component(kEthane, 1.23456, 0.6, 0.0123456, 1.5)
            .Component(kPropane, 50.0, 0.3, 2.5, 0.25)
            .Component(kIsobutane, 1e-12, 4.0, 3.0, 0.0);
        builder.series.verdict[kButane] = VerdictFailed;  // left from an earlier evaluation
        builder.series.rsdLimit[kButane] = 1.5;
        const Shown shown = ShowSeries(builder.Checked());
        QCOMPARE(shown.rows, QStringList({
                                 "Этан|1.23|0.600|0.500|0.0123|1.50",
                                 "Пропан|50.0|0.300|???|2.50|0.250",
                                 "2-Метилпропан|0.0000000000|4.00|???|3.00|0.00",
                             }));
        QCOMPARE(shown.icons, QStringList({"row-failed", "row-nolimit", "row-nolimit"}));
        QCOMPARE(shown.spoken, QStringList({"Этан, не соответствует", "Пропан, нет предела ОСКО",
                                            "2-Метилпропан, нет предела ОСКО"}));
        QCOMPARE(
            shown.verdictText,
            QStringLiteral("Калибровку невозможно проверить. Нет возможности расчитать норматив."));
        QVERIFY(shown.warningVisible);
    }

    // Aliases from the store show their control characters as marks, in the list and in what
    // assistive tools read: none reads reversed or breaks its row.
    void aliasesShowTheirControlCharactersAsMarks() {
        theComponentTable.components[kEthane].alias = "Этан-\u202E1";
        theComponentTable.components[kPropane].alias = "\u200FПропан\r\nx\t";
        SeriesBuilder builder(5);
        builder.Component(kEthane, 3.0, 0.1, 1.0, 0.5).Component(kPropane, 2.0, 0.1, 1.0, 0.5);
        const Shown shown = ShowSeries(builder.Checked());
        QCOMPARE(shown.rows.size(), 2);
        QCOMPARE(shown.rows[0].section(u'|', 0, 0), QStringLiteral("Этан-<U+202E>1"));
        QCOMPARE(shown.rows[1].section(u'|', 0, 0),
                 QStringLiteral("<U+200F>Пропан<U+000D><U+000A>x<U+0009>"));
        QCOMPARE(shown.spoken,
                 QStringList({"Этан-<U+202E>1, соответствует",
                              "<U+200F>Пропан<U+000D><U+000A>x<U+0009>, соответствует"}));
    }

    void everyComponentPassingWithFiveRunsHidesTheWarning() {
        calcSettings.calib_zn = 15;
        SeriesBuilder builder(5);
        builder.Component(kEthane, 3.0, 0.123456789, 0.000123456789, 0.5)
            .Component(kPropane, 0.0012345678901, 1.0, 123.456, 2.0);
        const Shown shown = ShowSeries(builder.Checked());
        QCOMPARE(shown.verdictText, QStringLiteral("Калибровка произведена корректно."));
        QVERIFY(!shown.warningVisible);
        QCOMPARE(shown.rows.size(), 2);
        QCOMPARE(shown.icons, QStringList({"row-passed", "row-passed"}));
        QCOMPARE(shown.spoken, QStringList({"Этан, соответствует", "Пропан, соответствует"}));
        for (const QString& row : shown.rows) {
            for (const QString& cell : row.split(u'|').mid(1))
                QVERIFY2(Decimals(cell) <= 10, qPrintable(row));
        }
        QCOMPARE(shown.rows[0].split(u'|')[4], QStringLiteral("0.0001234568"));
    }

    // Five runs whose propane peaks have a mean area that is not a positive number, or areas too
    // small to square: the statistics would pass (an RSD of 0, a negative one, or -0), but
    // propane has no response factor or its spread, and the calibration is shown as failed.
    void propaneWithoutAPositiveAreaOrWithTinyAreasFailsTheCalibration() {
        struct Case {
            const char* what;
            double areas[5];
            const char* row;  // up to the permissible RSD
        };
        const Case cases[] = {
            {"area 0 in every run", {0, 0, 0, 0, 0}, "Пропан|1.00|0.00|0.500"},
            {"negative areas apart", {-20, -20.2, -19.9, -20.1, -19.8}, "Пропан|1.00|-0.354|0.500"},
            {"equal negative areas", {-20, -20, -20, -20, -20}, "Пропан|1.00|-0.00|0.500"},
            {"tiny areas 8 % apart",
             {1e-200, 1.08e-200, 0.93e-200, 1.05e-200, 0.96e-200},
             "Пропан|1.00|2.76|0.500"},
        };
        calcSettings.calib_zn = 3;
        for (const Case& c : cases) {
            CAnalysisSeries series;
            for (int run = 6; run <= 10; ++run) {
                series.AddPeak("Этан", run, 0, 4.0, 400.0 + run);
                series.AddPeak("Пропан", run, 0, 1.0, c.areas[run - 6]);
            }
            series.CalcStatistics();
            series.CheckCalibration();
            const Shown shown = ShowSeries(series);
            QVERIFY2(shown.rows.size() == 2, c.what);
            QCOMPARE(shown.rows[1].section(u'|', 0, 3), QString::fromUtf8(c.row));
            QCOMPARE(shown.icons, QStringList({"row-passed", "row-failed"}));
            QCOMPARE(shown.spoken[1], QStringLiteral("Пропан, не соответствует"));
            QCOMPARE(shown.verdictText, QStringLiteral("Калибровка некорректна."));
            QVERIFY(shown.warningVisible);
        }
    }

    // A second opening shows the very pixmaps of the first, the warning's picture and the
    // verdicts', none rendered anew for the pixmap cache to keep.
    void everyOpeningShowsThePixmapsOfTheFirst() {
        SeriesBuilder builder(5);
        builder.Component(kEthane, 3.0, 0.1, 1.0, 0.5).Component(kPropane, 2.0, 0.1, 1.0, 0.5);
        const CAnalysisSeries& series = builder.Checked();
        const Shown first = ShowSeries(series);
        QCOMPARE(first.pixmaps.size(), 3);
        QVERIFY(!first.pixmaps.contains(0));
        QCOMPARE(ShowSeries(series).pixmaps, first.pixmaps);
    }

    void columnsStayInTheirOrder() {
        SeriesBuilder builder(5);
        builder.Component(kEthane, 3.0, 0.1, 1.0, 0.5);
        CCalibCheckDlg dialog;
        bool inOrder = false;
        QTimer::singleShot(0, &dialog, [&] {
            QHeaderView* header = dialog.findChild<QTreeView*>(QStringLiteral("1046"))->header();
            DragCaption(header, 1, 2);
            DragCaption(header, 4, 3);
            inOrder = InModelOrder(header);
            dialog.accept();
        });
        dialog.DoModalForSeries(builder.Checked());
        QVERIFY(inOrder);
    }

    // At the template's size the columns fill the list's width and fit in it, with few rows or
    // with more than the list can show at once, and no heading is cut.
    void columnsFitTheList_data() {
        QTest::addColumn<int>("components");
        QTest::newRow("few rows") << 3;
        QTest::newRow("more rows than the list shows") << 80;
    }
    void columnsFitTheList() {
        QFETCH(int, components);
        SeriesBuilder builder(5);
        for (int i = 1; i <= components; ++i)
            builder.Component(i, 1.0 / i, 0.1, 1.0, 0.5);
        CCalibCheckDlg dialog;
        QString report;
        QTimer::singleShot(0, &dialog, [&] {
            auto* list = dialog.findChild<QTreeView*>(QStringLiteral("1046"));
            const QHeaderView* header = list->header();
            int total = 0;
            for (int c = 0; c < header->count(); ++c) {
                total += header->sectionSize(c);
                if (header->sectionSize(c) < header->sectionSizeHint(c))
                    report += QStringLiteral("column %1 cut; ").arg(c);
            }
            if (total != list->viewport()->width())
                report += QStringLiteral("columns %1 px in %2 px; ")
                              .arg(total)
                              .arg(list->viewport()->width());
            if (list->horizontalScrollBar()->isVisible())
                report += QStringLiteral("horizontal scroll bar; ");
            dialog.accept();
        });
        dialog.DoModalForSeries(builder.Checked());
        QVERIFY2(report.isEmpty(), qPrintable(report));
    }

    void escapeClosesTheDialog() {
        CAnalysisSeries series;
        series.CheckCalibration();
        CCalibCheckDlg dialog;
        QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QCOMPARE(dialog.DoModalForSeries(series), int(QDialog::Rejected));
    }
};

QTEST_MAIN(CalibCheckTest)
#include "calibcheck_test.moc"
