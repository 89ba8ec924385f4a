// The main window's list models over the evaluation of the shipped sample set, and the pictures
// they and the window use.
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QTableView>
#include <QtTest>

#include <memory>
#include <string>

#include "app/mainwindow/columnwidths.h"
#include "app/mainwindow/compositionlistmodel.h"
#include "app/mainwindow/filelistmodel.h"
#include "app/mainwindow/resultslistmodel.h"
#include "calc/calcsettings.h"
#include "calc/componenttable.h"
#include "evaluation/evaluation.h"
#include "platform/tests/temp_registry.h"
#include "res/icons.h"

namespace {

// QALT_SOURCE_DIR joins "/samples/" as adjacent literals, and adding name makes a std::string:
// Sample("analysis-3") is <source>/samples/analysis-3.stg.
std::string Sample(const std::string& name) {
    return QALT_SOURCE_DIR "/samples/" + name + ".stg";
}

// Renders the icon's 16x16 picture at the given device pixel ratio and converts it to ARGB32, so
// alpha counts and image comparisons see one pixel format whatever the icon engine returned.
QImage Picture(const QIcon& icon, qreal ratio = 1.0) {
    return icon.pixmap(QSize(16, 16), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts every pixel whose alpha is above zero, whether it is fully or partly drawn.
int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return count;
}

// Every cell and caption of a model against the text the evaluation holds.
template <typename Rows, typename CellOf>
void CompareWithRows(const QAbstractItemModel& model, const Rows& rows, int columns,
                     CellOf cellOf) {
    // A failing QCOMPARE returns from this helper only: the calling test function goes on, but the
    // failure is recorded.
    QCOMPARE(model.rowCount(), static_cast<int>(rows.size()));
    QCOMPARE(model.columnCount(), columns);
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            const QModelIndex index = model.index(r, c);
            QCOMPARE(model.data(index).toString().toStdString(), cellOf(rows[r], c));
            // Every cell must also be left aligned and centred vertically.
            QCOMPARE(model.data(index, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                     Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
}

void CompareCaptions(const QAbstractItemModel& model, const std::vector<ListColumn>& columns) {
    QCOMPARE(model.columnCount(), static_cast<int>(columns.size()));
    for (int c = 0; c < model.columnCount(); ++c) {
        // Captions are compared as std::string with each ListColumn's caption, with the same
        // alignment rule as the cells.
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString().toStdString(), columns[c].caption);
        QCOMPARE(model.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignLeft | Qt::AlignVCenter);
    }
}

}  // namespace

class ListModelsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // A fresh registry object for each test function, released in cleanup.
        registry_ = std::make_unique<TempRegistry>();
        // calcSettings and theComponentTable are globals, so resetting them keeps one test's
        // changes, such as Ideal, out of the next; the table is then loaded from the source tree's
        // CSV.
        calcSettings = CCalcSettings{};
        theComponentTable = CComponentTable{};
        QVERIFY(theComponentTable.LoadCsv(QALT_SOURCE_DIR "/res/qalt57data.csv"));
    }
    void cleanup() { registry_.reset(); }

    void pictures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("empty");
        for (const char* name :
             {"program", "warning", "row-failed", "row-passed", "row-nolimit", "button-analysis",
              "button-calibration", "button-remove", "button-remove-all", "button-report"}) {
            QTest::newRow(name) << QString::fromLatin1(name) << false;
        }
        // The manual-entry row picture is expected to draw nothing.
        QTest::newRow("row-manual") << QStringLiteral("row-manual") << true;
    }
    // Every picture renders at 16 px, and at twice that on a high-DPI screen; only the picture
    // of a component entered by hand is empty.
    void pictures() {
        QFETCH(QString, name);
        QFETCH(bool, empty);
        const QIcon icon(IconResourcePath(name.toStdString()));
        for (qreal ratio : {1.0, 2.0}) {
            const QImage image = Picture(icon, ratio);
            QVERIFY(!image.isNull());
            // At ratio 2 the image is 32x32 physical pixels, because its size scales with the
            // ratio.
            QCOMPARE(image.size(), QSize(16, 16) * ratio);
            if (empty) {
                QCOMPARE(OpaquePixels(image), 0);
            } else {
                // More than a third must be opaque: over 85 of 256 pixels at ratio 1, and over 341
                // of 1024 at ratio 2.
                QVERIFY(OpaquePixels(image) > image.width() * image.height() / 3);
            }
        }
    }

    // The three models show exactly the rows and captions the evaluation built from the ten
    // samples, and follow it when it changes.
    void samplesShownAsBuilt() {
        CEvaluation e;
        e.calibUnitsMol = 1;
        CFileListModel files(e);
        CCompositionListModel composition(e);
        CResultsListModel results(e);
        // Only the composition model's resets are counted, and the three Refresh calls below must
        // give it exactly one.
        QSignalSpy resets(&composition, &QAbstractItemModel::modelReset);
        for (int run = 1; run <= 5; ++run) {
            // Calibration run n goes to slot n+5 and analysis n to slot n; an empty result means
            // the file was taken.
            QVERIFY(e.SelectChromatograms(run + 5, {Sample("calibration-" + std::to_string(run))})
                        .empty());
            QVERIFY(
                e.SelectChromatograms(run, {Sample("analysis-" + std::to_string(run))}).empty());
        }
        files.Refresh();
        composition.Refresh();
        results.Refresh();
        QCOMPARE(resets.count(), 1);

        QCOMPARE(e.fileRows.size(), size_t{10});
        QVERIFY(e.compositionRows.size() > 5);
        // Ten files, one per slot, and twelve result rows from this sample set.
        QCOMPARE(e.resultRows.size(), size_t{12});
        CompareCaptions(files, FileListColumns());
        CompareCaptions(composition, CompositionColumns());
        CompareCaptions(results, ResultsColumns());
        CompareWithRows(files, e.fileRows, 4, [](const FileRow& row, int c) {
            // FileRow has named fields rather than cells, so this array maps columns 0-3 to them,
            // with the path last.
            const std::string* cells[] = {&row.fileName, &row.sample, &row.typeText, &row.path};
            return *cells[c];
        });
        CompareWithRows(composition, e.compositionRows, kCompositionColumnCount,
                        [](const CompositionRow& row, int c) { return row.cells[c]; });
        CompareWithRows(results, e.resultRows, kResultsColumnCount,
                        [](const ResultRow& row, int c) { return row.cells[c]; });

        // Removing every file leaves the one methane row and no results.
        e.RemoveAll();
        files.Refresh();
        composition.Refresh();
        results.Refresh();
        QCOMPARE(files.rowCount(), 0);
        QCOMPARE(composition.rowCount(), 1);
        QCOMPARE(composition.data(composition.index(0, 0)).toString(), QStringLiteral("Метан"));
        QCOMPARE(results.rowCount(), 0);
        // With no rows, the results list still keeps its three columns.
        QCOMPARE(results.columnCount(), 3);
    }

    // Each row image is its own picture in front of the component's name, nowhere else, and
    // assistive tools read what the picture means together with the name.
    void rowImages() {
        CEvaluation e;
        e.UpdateAll();
        CCompositionListModel model(e);
        const char* pictures[] = {"row-failed", "row-passed", "row-manual", "row-nolimit"};
        const char* meanings[] = {"не соответствует", "соответствует", "введён вручную",
                                  "нет предела ОСКО"};
        // A copy is needed, because the resize below may reallocate the vector that a reference
        // would point into.
        const CompositionRow methane = e.compositionRows.front();
        e.compositionRows.resize(5, methane);
        for (int image = 0; image < 4; ++image) {
            // Rows 0-3 take images 0-3, which match pictures[] and meanings[] by index.
            e.compositionRows[image].image = image;
        }
        // Being out of range, this row gets neither a decoration nor accessible text.
        e.compositionRows[4].image = 7;  // no such picture
        // The rows were changed behind the model, so only the refresh makes it read them.
        model.Refresh();
        for (int image = 0; image < 4; ++image) {
            const QVariant decoration = model.data(model.index(image, 0), Qt::DecorationRole);
            QVERIFY(decoration.canConvert<QIcon>());
            const QIcon expected(IconResourcePath(pictures[image]));
            QCOMPARE(Picture(decoration.value<QIcon>()), Picture(expected));
            // Only column 0 carries the picture and its accessible text.
            QVERIFY(!model.data(model.index(image, 1), Qt::DecorationRole).isValid());
            // The accessible text is the name, a comma and the picture's meaning: for image 1 it
            // is "Метан, соответствует".
            QCOMPARE(model.data(model.index(image, 0), Qt::AccessibleTextRole).toString(),
                     QStringLiteral("Метан, %1").arg(QString::fromUtf8(meanings[image])));
            QVERIFY(!model.data(model.index(image, 1), Qt::AccessibleTextRole).isValid());
        }
        QVERIFY(!model.data(model.index(4, 0), Qt::DecorationRole).isValid());
        QVERIFY(!model.data(model.index(4, 0), Qt::AccessibleTextRole).isValid());
    }

    // The results title follows the ideal/real setting at the next refresh.
    void resultsTitleFollowsIdeal() {
        CEvaluation e;
        // Ideal 0 gives the real-gas caption, and 1 gives the ideal-gas one.
        calcSettings.Ideal = 0;
        e.UpdateAll();
        CResultsListModel model(e);
        QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
        // This is checked before any Refresh, because the constructor has already loaded the
        // captions.
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Физико-химические\u00A0показатели\u00A0реального\u00A0газа"));
        calcSettings.Ideal = 1;
        e.UpdateAll();
        model.Refresh();
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Физико-химические\u00A0показатели\u00A0идеального\u00A0газа"));
        // There is one headerDataChanged for the one refresh that changed the caption.
        QCOMPARE(headers.count(), 1);
    }

    // The columns' own widths, the file list's path column hidden; stored widths applied only
    // to the columns that exist.
    void columnWidthsApplied() {
        CEvaluation e;
        e.UpdateAll();
        CFileListModel files(e);
        QTableView view;
        view.setModel(&files);
        // The column list gives widths 200, 330 and 80 and hides the path in column 3.
        ApplyColumnWidths(view.horizontalHeader(), FileListColumns());
        QHeaderView* header = view.horizontalHeader();
        QCOMPARE(header->sectionSize(0), 200);
        QCOMPARE(header->sectionSize(1), 330);
        QCOMPARE(header->sectionSize(2), 80);
        QVERIFY(header->isSectionHidden(3));
        // There are six stored widths for four columns; giving column 3 a stored width shows it
        // again.
        ApplyColumnWidths(header, std::vector<int>{50, 60, 70, 80, 90, 100});
        QCOMPARE(header->sectionSize(0), 50);
        QCOMPARE(header->sectionSize(3), 80);
        QVERIFY(!header->isSectionHidden(3));
        // A refresh keeps the widths the view has.
        files.Refresh();
        QCOMPARE(header->sectionSize(0), 50);
        QCOMPARE(header->sectionSize(3), 80);
    }

private:
    // Owned here so that cleanup can destroy it before the next init creates another.
    std::unique_ptr<TempRegistry> registry_;
};

// QTEST_MAIN creates the application and runs each private slot, with init and cleanup around it;
// the moc include is needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(ListModelsTest)
#include "listmodels_test.moc"
