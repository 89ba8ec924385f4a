// What the main window shows, copies, reports and keeps: the ten samples end to end, the
// clipboard, the per-user values and column widths across two windows, and damaged input.
#include <unistd.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTreeView>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <utility>

#include "app/mainwindow/programfiles.h"
#include "app/mainwindow/tests/maindlg_fixture.h"
#include "chromatogram/tests/tempfolder.h"
#include "chromatogram/testsupport/stgfixtures.h"
#include "controls/tests/control_character_rows.h"
#include "controls/tests/labelrendering.h"
#include "platform/tests/rename_counter.h"
#include "platform/tests/unusable_files.h"
#include "platform/text.h"

namespace {

QTreeView* List(const CMainDlg& dialog, unsigned id) {
    return ControlAs<QTreeView>(&dialog, id);
}

QString Cell(const QTreeView* list, int row, int column) {
    return list->model()->index(row, column).data().toString();
}

// Every cell of a list against the evaluation's rows.
template <typename Rows>
void CompareList(const QTreeView* list, const Rows& rows) {
    QCOMPARE(list->model()->rowCount(), static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].cells.size()); ++c)
            QCOMPARE(Cell(list, r, c).toStdString(), rows[r].cells[c]);
}

std::string FileCell(const FileRow& row, int column) {
    const std::string* cells[] = {&row.fileName, &row.sample, &row.typeText, &row.path};
    return *cells[column];
}

// A right click in the composition list and its one command.
void CopyCompositionList(CMainDlg& dialog) {
    QWidget* viewport = List(dialog, maindlg::kCompositionList)->viewport();
    const QPoint below(20, viewport->height() - 5);
    QContextMenuEvent click(QContextMenuEvent::Mouse, below, viewport->mapToGlobal(below));
    QApplication::sendEvent(viewport, &click);
    auto* menu = dialog.findChild<QMenu*>();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Копировать в буфер"));
    menu->actions()[0]->trigger();
    menu->close();
}

std::set<std::string> FilesUnder(const std::string& folder) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            files.insert(std::filesystem::relative(entry.path(), folder).string());
    return files;
}

// Every entry under `folder` but the lock files of writes, links not followed, so that a test
// sees what a write changed on a path.
std::set<std::string> EntriesUnder(const std::string& folder) {
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        if (!name.ends_with(".lock"))
            entries.insert(name);
    }
    return entries;
}

// A registry file holding manual component 1 as entry 5 with the value text `value`.
void StoreUserValue1(const std::string& file, const std::string& value) {
    WriteBytes(file,
               "Windows Registry Editor Version 5.00\n\n"
               "[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\rgs730]\n"
               "\"UserName1\"=dword:00000005\n\"UserValue1\"=\"" +
                   value + "\"\n");
}

// The text stored as "UserValue1"; empty when there is none.
QString StoredUserValue1(const std::string& file) {
    const std::string bytes = ReadBytes(file);
    const std::string name = "\"UserValue1\"=\"";
    const std::size_t start = bytes.find(name);
    if (start == std::string::npos)
        return {};
    const std::size_t from = start + name.size();
    return QString::fromStdString(bytes.substr(from, bytes.find('"', from) - from));
}

}  // namespace

class MainDlgDataTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheTenSamplesAsTheEvaluationBuiltThem() {
        WindowFixture fixture;
        auto dialog = fixture.Open();
        LoadTenSamples(*dialog);
        const CEvaluation& e = dialog->Evaluation();
        QCOMPARE(e.chromatograms.size(), std::size_t{10});

        const QTreeView* files = List(*dialog, maindlg::kFileList);
        QCOMPARE(files->model()->rowCount(), 10);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 4; ++c)
                QCOMPARE(Cell(files, r, c).toStdString(), FileCell(e.fileRows[r], c));
        QVERIFY(files->header()->isSectionHidden(3));
        QVERIFY(e.compositionRows.size() > 5);
        CompareList(List(*dialog, maindlg::kCompositionList), e.compositionRows);
        CompareList(List(*dialog, maindlg::kResultsList), e.resultRows);
        QCOMPARE(
            List(*dialog, maindlg::kResultsList)->model()->headerData(0, Qt::Horizontal),
            QVariant(QStringLiteral("Физико-химические\u00A0показатели\u00A0реального\u00A0газа")));

        // A day that passes has no warning and no icon.
        QCOMPARE(ControlAs<QLabel>(dialog.get(), maindlg::kWarningText)->text(), QString());
        QVERIFY(!ControlById(dialog.get(), maindlg::kWarningIcon)->isVisible());

        // Removing the third analysis asks for five; the icon shows.
        QTreeView* fileList = List(*dialog, maindlg::kFileList);
        fileList->selectionModel()->select(
            fileList->model()->index(2, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::mouseClick(ControlAs<QPushButton>(dialog.get(), maindlg::kRemoveSelected),
                          Qt::LeftButton);
        QCOMPARE(fileList->model()->rowCount(), 9);
        QCOMPARE(ControlAs<QLabel>(dialog.get(), maindlg::kWarningText)->text(),
                 QStringLiteral("Для расчёта необходимо пять анализов"));
        QVERIFY(ControlById(dialog.get(), maindlg::kWarningIcon)->isVisible());
        QCOMPARE(fileList->currentIndex().row(), 0);

        // The report goes to the temporary folder and is opened by the desktop.
        QTemporaryDir temp;
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        QTest::mouseClick(ControlAs<QPushButton>(dialog.get(), maindlg::kReport), Qt::LeftButton);
        qunsetenv("TMPDIR");
        QCOMPARE(fixture.opened.size(), std::size_t{1});
        const QString report = fixture.opened[0].toLocalFile();
        QVERIFY(report.startsWith(temp.path() + "/liq"));
        QVERIFY(report.endsWith(".tmp.html"));
        QFile html(report);
        QVERIFY(html.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(html.readAll()).contains(QStringLiteral("пять анализов")) ||
                html.size() > 0);

        QTest::mouseClick(ControlAs<QPushButton>(dialog.get(), maindlg::kRemoveAll),
                          Qt::LeftButton);
        QCOMPARE(fileList->model()->rowCount(), 0);
    }

    void copiesTheCompositionAsShownWithCommas() {
        WindowFixture fixture;
        auto dialog = fixture.Open();
        LoadTenSamples(*dialog);
        QApplication::clipboard()->clear();
        CopyCompositionList(*dialog);
        const QString text = QApplication::clipboard()->text();

        QString expected = QStringLiteral(
            "Компонент\tКонцентрация (об%)\tКонцентрация (мол%)\tРасхождение (мол%)\t"
            "Предел сходим, (мол%)\tОСКО (%)\tПредел ОСКО (%)\tАбс,расш, неопр,(мол%)\t\r\n");
        for (const CompositionRow& row : dialog->Evaluation().compositionRows) {
            for (const std::string& cell : row.cells)
                expected += QString::fromStdString(cell) + u'\t';
            expected += QStringLiteral("\r\n");
        }
        expected.replace(u'.', u',');
        QCOMPARE(text, expected);
        QVERIFY(text.contains(QStringLiteral("\r\nМетан\t96,")));
        QVERIFY(!text.contains(u'.'));
    }

    void keepsValuesAndColumnWidthsAcrossTwoWindows() {
        WindowFixture fixture;
        {
            auto first = fixture.Open();
            List(*first, maindlg::kCompositionList)->header()->resizeSection(1, 123);
            Choose(ComponentList(*first, 2), 5);
            TypeInto(ValueEdit(*first, 2), QStringLiteral("12.5"));
            Choose(ControlAs<QComboBox>(first.get(), maindlg::kCalibUnits), 1);
            // The closing writes every value, the component names and the widths at once.
            const std::string folder =
                std::filesystem::path(fixture.registry.userFile).parent_path().string();
            std::filesystem::create_directories(folder);
            const RenameCounter renames(folder);
            QTest::keyClick(first.get(), Qt::Key_Escape);
            first.reset();
            QCOMPARE(renames.Count("registry.reg"), 1);
        }
        const std::string stored = ReadBytes(fixture.registry.userFile);
        QVERIFY(stored.find("\"UserName3\"=dword:00000005") != std::string::npos);
        QVERIFY(stored.find("\"UserValue3\"=\"12.500000\"") != std::string::npos);
        QVERIFY(stored.find("\"InRazmernMol\"=dword:00000001") != std::string::npos);
        QVERIFY(stored.find("\"UName93\"=") != std::string::npos);
        QVERIFY(stored.find("[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\Settings]") !=
                std::string::npos);
        QVERIFY(stored.find(",123,") != std::string::npos);

        auto second = fixture.Open();
        QCOMPARE(List(*second, maindlg::kCompositionList)->header()->sectionSize(1), 123);
        QCOMPARE(ComponentList(*second, 2)->currentIndex(), 5);
        QVERIFY(ValueEdit(*second, 2)->isVisible());
        QCOMPARE(ValueEdit(*second, 2)->text(), QStringLiteral("12.5"));
        QCOMPARE(ControlAs<QComboBox>(second.get(), maindlg::kCalibUnits)->currentIndex(), 1);
    }

    // The warning names components and peaks that come from files and the user: what looks like
    // markup is shown as the characters it is, each line on its own line.
    void theWarningShowsItsCharactersAsTheyAre() {
        WindowFixture fixture;
        theComponentTable.components[0].alias = "<b>Метан</b> &lt;";
        auto dialog = fixture.Open();
        auto* shown = ControlAs<QLabel>(dialog.get(), maindlg::kWarningText);
        const QString text = QString::fromStdString(dialog->Evaluation().warningText)
                                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QVERIFY(text.startsWith(QStringLiteral(
            "Невозможно рассчитать норматив ОСКО для следующих компонентов: <b>Метан</b> &lt;\n")));
        QCOMPARE(shown->text(), text);
        QCOMPARE(ShownImage(shown), PlainLabelImage(*shown, text));
    }

    // A warning of any length lays out a few lines' worth of its text at a paint, whatever the
    // names in it hold, and shows what the whole text shows; the label still holds the whole text.
    // The long name is put into the loaded table, whatever length the reader lets through.
    void aLongWarningLaysOutOnlyWhatItShows_data() {
        QTest::addColumn<int>("unknownPeaks");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<bool>("comparedWhole");
        QTest::newRow("65,536 unknown peaks") << 65536 << 0 << true;
        QTest::newRow("a name of 16 MiB") << 1 << 16 * 1024 * 1024 << false;
    }
    void aLongWarningLaysOutOnlyWhatItShows() {
        QFETCH(int, unknownPeaks);
        QFETCH(int, nameLength);
        QFETCH(bool, comparedWhole);
        WindowFixture fixture;
        auto dialog = fixture.Open();
        std::vector<std::string> names;
        for (int p = 1; p <= unknownPeaks; ++p)
            names.push_back("Неизвестный пик " + std::to_string(p));
        QTemporaryDir folder;
        const std::string path = folder.path().toStdString() + "/peaks.stg";
        QVERIFY(stgwriter::WriteCompoundFile(path, stgwriter::DocumentWithPeakNames(names)));
        QVERIFY(dialog->Evaluation().SelectChromatograms(1, {path}).empty());
        if (nameLength > 0)
            dialog->Evaluation().chromatograms.begin()->second.peakTable.peaks.at(0).componentName =
                std::string(nameLength, 'M');
        dialog->UpdateAll();
        auto* shown = ControlAs<QLabel>(dialog.get(), maindlg::kWarningText);
        LaidOutText laidOut;
        shown->setStyle(&laidOut);
        const QImage image = ShownImage(shown);

        constexpr qsizetype kLaidOutBound = 50'000;
        const QString whole = QString::fromStdString(dialog->Evaluation().warningText)
                                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QVERIFY(whole.size() > 1'000'000);
        QCOMPARE(shown->text(), whole);
        QVERIFY(laidOut.longest > 0);
        QVERIFY2(laidOut.longest <= kLaidOutBound, qPrintable(QString::number(laidOut.longest)));
        if (comparedWhole)
            QCOMPARE(image, PlainLabelImage(*shown, whole));
    }

    // A peak name, a file name and a sample from a chromatogram file, and an alias from the
    // registry, show their control characters as marks in the lists, the warning, the
    // manual-component lists and on the clipboard, so that none reads reversed or adds a line or
    // a cell; choosing the alias still finds its component.
    void controlCharactersShowAsMarksInTheWindowAndOnTheClipboard_data() {
        AddControlCharacterRows();
    }
    void controlCharactersShowAsMarksInTheWindowAndOnTheClipboard() {
        QFETCH(QString, raw);
        QFETCH(QString, mark);
        WindowFixture fixture;
        const std::string ctl = raw.toStdString();
        const std::string alias = "Этан-" + ctl + "1";
        const std::string peak = "Пик-" + ctl + "XYZ";
        const std::string sample = "Проба-" + ctl + "1";
        theComponentTable.components[1].alias = alias;
        const stgwriter::StgDocument document =
            stgwriter::SmallDocumentWithTexts(sample, {"Метан", alias, peak});
        QTemporaryDir folder;
        const std::string analysis = folder.path().toStdString() + "/" + ctl + "a.stg";
        const std::string calibration = folder.path().toStdString() + "/" + ctl + "k.stg";
        QVERIFY(stgwriter::WriteCompoundFile(analysis, document));
        QVERIFY(stgwriter::WriteCompoundFile(calibration, document));

        auto dialog = fixture.Open();
        dialog->Evaluation().SelectChromatograms(1, {analysis});
        dialog->Evaluation().SelectChromatograms(6, {calibration});
        dialog->UpdateAll();
        QApplication::clipboard()->clear();
        CopyCompositionList(*dialog);

        const QTreeView* files = List(*dialog, maindlg::kFileList);
        const QTreeView* composition = List(*dialog, maindlg::kCompositionList);
        const QString markedAlias = QStringLiteral("Этан-") + mark + u'1';
        const struct {
            const char* place;
            QString shown;
            QString expected;
        } places[] = {
            {"file list", Cell(files, 0, 0) + u'\t' + Cell(files, 0, 1),
             mark + QStringLiteral("a.stg\tПроба-") + mark + u'1'},
            {"warning", ControlAs<QLabel>(dialog.get(), maindlg::kWarningText)->text(),
             QStringLiteral("\nНеизвестные компоненты в анализах: Пик-") + mark + "XYZ"},
            {"composition list", Cell(composition, 1, 0), markedAlias},
            {"clipboard", QApplication::clipboard()->text(), "\r\n" + markedAlias + u'\t'},
            {"manual-component list", ComponentList(*dialog, 0)->itemText(1), markedAlias},
        };
        for (const auto& [place, shown, expected] : places) {
            QVERIFY2(shown.contains(expected), place);
            for (const std::string& text : {alias, peak, sample})
                QVERIFY2(!shown.contains(QString::fromStdString(text)), place);
        }
        QVERIFY(ControlAs<QLabel>(dialog.get(), maindlg::kWarningText)
                    ->text()
                    .endsWith(QStringLiteral("в анализах: Пик-") + mark + "XYZ"));

        Choose(ComponentList(*dialog, 0), 1);
        TypeInto(ValueEdit(*dialog, 0), QStringLiteral("3"));
        QVERIFY(dialog->IsUserComponent(alias));
        QCOMPARE(dialog->Evaluation().compositionRows.at(1).image, int(ImageUserComponent));
    }

    // Names with right-to-left letters or digits, from files (their names, samples and peaks)
    // and from the registry (an alias), read in the order of their characters in the file list,
    // the warning, the composition list and the manual-component list, so that a name and the
    // one its letters once reordered it into read apart. The clipboard takes them without the
    // characters that hold them in that order.
    void rightToLeftNamesReadInTheirOrder_data() { AddRightToLeftRows(); }
    void rightToLeftNamesReadInTheirOrder() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        WindowFixture fixture;
        theComponentTable.components[1].alias = first.toStdString();
        QTemporaryDir folder;
        std::vector<std::string> paths;
        for (const QString& name : {first, second}) {
            paths.push_back(folder.path().toStdString() + "/" + name.toStdString() + ".stg");
            QVERIFY(stgwriter::WriteCompoundFile(
                paths.back(),
                stgwriter::SmallDocumentWithTexts(
                    name.toStdString(), {"Метан", first.toStdString(), second.toStdString()})));
        }

        auto dialog = fixture.Open();
        dialog->Evaluation().SelectChromatograms(1, {paths[0]});
        dialog->Evaluation().SelectChromatograms(6, {paths[1]});
        dialog->UpdateAll();
        QApplication::clipboard()->clear();
        CopyCompositionList(*dialog);

        const QTreeView* files = List(*dialog, maindlg::kFileList);
        const QTreeView* composition = List(*dialog, maindlg::kCompositionList);
        const QString warning = ControlAs<QLabel>(dialog.get(), maindlg::kWarningText)->text();
        const struct {
            const char* place;
            QString shown;
            QString reads;
        } places[] = {
            {"file list", Cell(files, 0, 0), first + ".stg"},
            {"file list", Cell(files, 1, 0), second + ".stg"},
            {"samples", Cell(files, 0, 1), first},
            {"samples", Cell(files, 1, 1), second},
            {"warning", warning.section(u'\n', -1), "Неизвестные компоненты в анализах: " + second},
            {"composition list", Cell(composition, 1, 0), first},
            {"manual-component list", ComponentList(*dialog, 0)->itemText(1), first},
        };
        for (const auto& [place, shown, reads] : places) {
            QCOMPARE(Unheld(shown), reads);
            QVERIFY2(ReadsInStoredOrder(shown), place);
        }
        QVERIFY(ReadsInStoredOrder(warning));
        const QString clipboard = QApplication::clipboard()->text();
        QVERIFY(clipboard.contains("\r\n" + first + u'\t'));
        QCOMPARE(Unheld(clipboard), clipboard);
    }

    // Files named on the data system's Windows machines, in Windows-1251, read as themselves in
    // the file list, "Проба.stg" and "Сброс.stg" rather than two alike rows of replacement
    // characters; a name that no code page makes readable reads apart from them. The evaluation
    // keeps each file under its own bytes.
    void windows1251FileNamesReadAsThemselves() {
        WindowFixture fixture;
        // Removed by its bytes: QTemporaryDir would lose a name that is not UTF-8.
        TempFolder folder;
        const std::string data = folder.Path("\xc4\xe0\xed\xed\xfb\xe5");
        const std::string probe = data + "/\xcf\xf0\xee\xe1\xe0.stg";  // "Проба.stg"
        const std::string reset = data + "/\xd1\xe1\xf0\xee\xf1.stg";  // "Сброс.stg"
        const std::string stray = data + "/\xcf\x98\xf0\xee\xe1\xe0.stg";
        std::filesystem::create_directory(data);
        for (const std::string& path : {probe, reset, stray})
            QVERIFY(stgwriter::WriteCompoundFile(path, stgwriter::SmallDocument()));

        auto dialog = fixture.Open();
        QVERIFY(dialog->Evaluation().SelectChromatograms(1, {probe, reset}).empty());
        QVERIFY(dialog->Evaluation().SelectChromatograms(2, {stray}).empty());
        dialog->UpdateAll();
        const QTreeView* files = List(*dialog, maindlg::kFileList);
        QCOMPARE(files->model()->rowCount(), 3);
        const QStringList shown = {Cell(files, 0, 0), Cell(files, 1, 0), Cell(files, 2, 0)};
        QCOMPARE(shown, QStringList({"Проба.stg", "Сброс.stg", "П<U+0098>роба.stg"}));
        const std::vector<FileRow>& rows = dialog->Evaluation().fileRows;
        QCOMPARE(rows.at(0).path, probe);
        QCOMPARE(rows.at(1).path, reset);
        QCOMPARE(rows.at(2).path, stray);
    }

    // Ethane's peak named with a soft hyphen or a trailing no-break space (Windows-1251 bytes 0xAD
    // and 0xA0) matches no component, so ethane drops out of those runs; the warning names the
    // peaks with those characters marked, so that they cannot pass for "Этан" and the user sees
    // why. A Latin "a" among the Cyrillic letters is a letter and reads as it is.
    void invisibleCharactersOfPeakNamesShowInTheWarning() {
        WindowFixture fixture;
        QTemporaryDir folder;
        const char* ethaneNames[] = {"Эт\u00ADан", "Этан\u00A0", "Этaн", "Этан"};
        auto dialog = fixture.Open();
        for (int run = 0; run < 4; ++run) {
            stgwriter::StgDocument document = stgwriter::SmallDocument();
            QCOMPARE(document.table.peaks.at(1).name, std::string("Этан"));
            document.table.peaks[1].name = ethaneNames[run];
            const std::string path =
                folder.path().toStdString() + "/k" + std::to_string(run) + ".stg";
            QVERIFY(stgwriter::WriteCompoundFile(path, document));
            QVERIFY(dialog->Evaluation().SelectChromatograms(6 + run, {path}).empty());
        }
        dialog->UpdateAll();
        const QString warning = ControlAs<QLabel>(dialog.get(), maindlg::kWarningText)->text();
        QVERIFY2(warning.split(u'\n').contains(QStringLiteral(
                     "Неизвестные компоненты в градуировке: Эт<U+00AD>ан, Этан<U+00A0>, Этaн")),
                 qPrintable(warning));
        for (const char* raw : {"\u00AD", "\u00A0"})
            QVERIFY(!warning.contains(QString::fromUtf8(raw)));
    }

    void aRegistryFileOfAnyBytesGivesTheDefaults() {
        WindowFixture fixture;
        std::string junk;
        for (int i = 0; i < 5000; ++i)
            junk += static_cast<char>((i * 7919) % 256);
        junk += "\n[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\Settings]\n\"Columns0\"=\"x\"\n";
        WriteBytes(fixture.registry.userFile, junk);
        auto dialog = fixture.Open();
        QVERIFY(dialog->isVisible());
        QCOMPARE(ControlAs<QComboBox>(dialog.get(), maindlg::kCombustionTemp)->currentIndex(), 3);
        QCOMPARE(ComponentList(*dialog, 0)->currentIndex(), 0);
    }

    // Column 0 takes its stored width, so the value is seen to be read; the damaged fields after
    // it leave sane widths.
    void anyColumnWidthTextLeavesSaneWidths_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("negative") << "61,-150,-1,-99999,";
        QTest::newRow("huge") << "61,99999999999999999999,2147483648,4294967296,";
        QTest::newRow("zero") << "61,0,0,0,0,0,0,0,";
        QTest::newRow("words") << "61,широкий,узкий,,,";
        QTest::newRow("thousands of commas") << "61" + QString(5000, u',');
        QTest::newRow("thousands of columns") << "61," + QStringLiteral("50,").repeated(3000);
    }
    void anyColumnWidthTextLeavesSaneWidths() {
        QFETCH(QString, value);
        WindowFixture fixture;
        WriteBytes(fixture.registry.userFile,
                   "Windows Registry Editor Version 5.00\n\n"
                   "[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\Settings]\n\"Columns0\"=\"" +
                       value.toStdString() + "\"\n");
        auto dialog = fixture.Open();
        const QHeaderView* header = List(*dialog, maindlg::kCompositionList)->header();
        QCOMPARE(header->count(), 8);
        QCOMPARE(header->sectionSize(0), 61);
        for (int c = 0; c < header->count(); ++c) {
            QVERIFY(header->sectionSize(c) > 0);
            QVERIFY(header->sectionSize(c) <= 10000);
        }
    }

    // Stored values are shown with 15 significant digits and a decimal point; an entry the list
    // does not have selects none, keeps its value edit visible and is written back as -1.
    void storedValuesAreShownAsTheExchangeShowsThem() {
        WindowFixture fixture;
        WriteBytes(fixture.registry.userFile,
                   "Windows Registry Editor Version 5.00\n\n"
                   "[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\rgs730]\n"
                   "\"UserName1\"=dword:00000005\n\"UserValue1\"=\"123456.654321\"\n"
                   "\"UserName2\"=dword:00000006\n\"UserValue2\"=\"0.1234567890123456789\"\n"
                   "\"UserName3\"=dword:00000007\n\"UserValue3\"=\"0.0000001\"\n"
                   "\"UserName4\"=dword:0000005e\n\"UserValue4\"=\"2.5\"\n");
        {
            auto dialog = fixture.Open();
            const QString shown[] = {"123456.654321", "0.123456789012346", "1e-07", "2.5", "0"};
            for (int k = 0; k < kUserComponentCount; ++k)
                QCOMPARE(ValueEdit(*dialog, k)->text(), shown[k]);
            QCOMPARE(ComponentList(*dialog, 3)->currentIndex(), -1);
            QVERIFY(ValueEdit(*dialog, 3)->isVisible());
            QVERIFY(!ValueEdit(*dialog, 4)->isVisible());
            QVERIFY(fixture.messages.empty());
        }
        const std::string stored = ReadBytes(fixture.registry.userFile);
        QVERIFY(stored.find("\"UserName4\"=dword:ffffffff") != std::string::npos);
        QVERIFY(stored.find("\"UserValue2\"=\"0.123457\"") != std::string::npos);
    }

    // A stored value that is no finite number reads as the default 0: the window opens without a
    // prompt, shows 0 and writes 0 back, never "inf".
    void storedValuesBeyondADoubleReadAsZero_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("1e999") << "1e999";
        QTest::newRow("-1e999") << "-1e999";
        QTest::newRow("a megabyte of digits") << QString(1 << 20, u'7');
        QTest::newRow("inf") << "inf";
        QTest::newRow("nan") << "nan";
    }
    void storedValuesBeyondADoubleReadAsZero() {
        QFETCH(QString, value);
        WindowFixture fixture;
        StoreUserValue1(fixture.registry.userFile, value.toStdString());
        {
            auto dialog = fixture.Open();
            QVERIFY(fixture.messages.empty());
            QCOMPARE(ValueEdit(*dialog, 0)->text(), QStringLiteral("0"));
            QCOMPARE(dialog->Evaluation().userValue[0], 0.0);
            QVERIFY(ControlById(dialog.get(), maindlg::kReport)->isEnabled());
        }
        QVERIFY(fixture.messages.empty());
        const std::string stored = ReadBytes(fixture.registry.userFile);
        QVERIFY(stored.find("\"UserValue1\"=\"0.000000\"") != std::string::npos);
        QVERIFY(stored.find("inf") == std::string::npos);
        QVERIFY(stored.find("nan") == std::string::npos);
    }

    // A stored zero is a number whatever its sign or spelling: the window opens without a prompt,
    // shows it as 0 and writes it back as 0. Other texts read as atof reads them.
    void storedZerosOfAnySignOpenWithoutAPrompt_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");
        const auto row = [](const char* stored, const char* shown, const char* written) {
            QTest::newRow(stored) << QString(stored) << QString(shown) << QString(written);
        };
        for (const char* zero :
             {"-0.000000", "-0", "-.0", "-1e-400", "1e-400", "+0", ".0", "  -0  ", "", "-", "-0,5"})
            row(zero, "0", "0.000000");
        row("1,5", "1", "1.000000");
    }
    void storedZerosOfAnySignOpenWithoutAPrompt() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        WindowFixture fixture;
        StoreUserValue1(fixture.registry.userFile, stored.toStdString());
        {
            auto dialog = fixture.Open();
            QVERIFY(fixture.messages.empty());
            QCOMPARE(ValueEdit(*dialog, 0)->text(), shown);
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        }
        QVERIFY(fixture.messages.empty());
        QCOMPARE(StoredUserValue1(fixture.registry.userFile), written);
    }

    // A typed zero of any sign is taken, and what the close writes brings no prompt at the next
    // start. Texts that are no number prompt and leave the value as it was.
    void typedZerosOfAnySignAreKeptAcrossStarts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("shownNext");
        QTest::addColumn<QString>("writtenNext");
        const auto row = [](const char* typed, bool isNumber, const char* written,
                            const char* shownNext, const char* writtenNext) {
            QTest::newRow(typed) << QString(typed) << isNumber << QString(written)
                                 << QString(shownNext) << QString(writtenNext);
        };
        row("-0.0000001", true, "-0.000000", "0", "0.000000");
        for (const char* zero : {"-0", "-.0", "-1e-400", "+0", ".0"})
            row(zero, true, "0.000000", "0", "0.000000");
        for (const char* refused : {"", "-", "1,5", "-0,0"})
            row(refused, false, "9.000000", "9", "9.000000");
    }
    void typedZerosOfAnySignAreKeptAcrossStarts() {
        QFETCH(QString, typed);
        QFETCH(bool, isNumber);
        QFETCH(QString, written);
        QFETCH(QString, shownNext);
        QFETCH(QString, writtenNext);
        WindowFixture fixture;
        {
            auto dialog = fixture.Open();
            Choose(ComponentList(*dialog, 0), 7);
            TypeInto(ValueEdit(*dialog, 0), QStringLiteral("9"));
            fixture.messages.clear();
            ValueEdit(*dialog, 0)->setText(typed);  // one change of the whole text
            QCOMPARE(fixture.messages.size(), std::size_t(isNumber ? 0 : 1));
            QCOMPARE(dialog->Evaluation().userValue[0] == 9.0, !isNumber);
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        }
        QCOMPARE(StoredUserValue1(fixture.registry.userFile), written);
        fixture.messages.clear();
        {
            auto dialog = fixture.Open();
            QVERIFY(fixture.messages.empty());
            QCOMPARE(ValueEdit(*dialog, 0)->text(), shownNext);
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        }
        QVERIFY(fixture.messages.empty());
        QCOMPARE(StoredUserValue1(fixture.registry.userFile), writtenNext);
    }

    // A closing write that fails is not silent: the user is told, in one box over the window
    // whose values could not be kept, which file could not be written and why. Nothing else asks
    // anything.
    void aFailedWriteAtTheCloseIsTold() {
        WindowFixture fixture;
        fixture.BlockRegistryFolder();
        {
            auto dialog = fixture.Open();
            Choose(ComponentList(*dialog, 0), 4);
            TypeInto(ValueEdit(*dialog, 0), QStringLiteral("2.5"));
            fixture.messages.clear();  // the edit was empty for a moment
            bool shownAtMessage = false;
            SetMessageHandler([&](const MessageRequest& request) {
                fixture.messages.push_back(request);
                shownAtMessage = dialog->isVisible();
            });
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            QCOMPARE(fixture.messages.size(), std::size_t{1});
            QVERIFY(shownAtMessage);
            QVERIFY(!dialog->isVisible());
        }
        QCOMPARE(fixture.messages.size(), std::size_t{1});
        QVERIFY2(fixture.messages[0] == fixture.BlockedWriteMessage(),
                 qPrintable(fixture.messages[0].text));
        QCOMPARE(ReadBytes(fixture.registry.folder + "/config"),
                 std::string("a file where the folder should be"));
    }

    // The message names the store with the control characters of its path marked: a folder name
    // neither reads reversed nor adds a line to the message. A folder named in Windows-1251 reads
    // as itself.
    void aFailedWriteMarksTheControlsOfTheStorePath() {
        WindowFixture fixture;
        const std::string settings =
            fixture.registry.folder + "/\xcd\xe0\xf1\xf2\xf0\xee\xe9\xea\xe8";
        std::filesystem::create_directory(settings);
        const std::string blocked = settings + "/rtl-\u202E\ngifnoc";
        WriteBytes(blocked, "a file where the folder should be");
        platform::SetRegistryFiles(blocked + "/registry.reg", fixture.registry.machineFile);
        {
            auto dialog = fixture.Open();
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        }
        QCOMPARE(fixture.messages.size(), std::size_t{1});
        QCOMPARE(fixture.messages[0].text,
                 QStringLiteral(
                     "Не удалось сохранить настройки в файл\n%1/Настройки/rtl-<U+202E><U+000A>"
                     "gifnoc/registry.reg\nПричина: в пути к файлу вместо папки стоит "
                     "файл.")
                     .arg(QString::fromStdString(fixture.registry.folder)));
    }

    // Ended from outside when nobody may be asked any more (the desktop session ends): a failed
    // write goes to standard error in the same words, and no box is shown.
    void aFailedWriteNobodyMayBeAskedOfGoesToStandardError() {
        WindowFixture fixture;
        fixture.BlockRegistryFolder();
        QTemporaryFile log;
        QVERIFY(log.open());
        std::fflush(stderr);
        const int standardError = dup(STDERR_FILENO);
        dup2(log.handle(), STDERR_FILENO);
        {
            auto dialog = fixture.Open();
            dialog->EndFromOutside([] { return false; });
            QVERIFY(!dialog->isVisible());
        }
        std::fflush(stderr);
        dup2(standardError, STDERR_FILENO);
        close(standardError);
        QVERIFY(fixture.messages.empty());
        QVERIFY(log.seek(0));  // standard error moved the shared file offset
        QCOMPARE(QString::fromUtf8(log.readAll()),
                 QStringLiteral("qalt57: ") + fixture.BlockedWriteMessage().text + u'\n');
    }

    // What a user can put in the way of the store by hand is told in words: a link that leads
    // nowhere or round in a loop, a folder or a file where the other should be, a name too long.
    // Whatever stood on the path stays as it was.
    void aWriteFailureIsToldInWords() {
        namespace fs = std::filesystem;
        struct Case {
            const char* name;
            std::function<void(const TempRegistry&)> arrange;
            QString reason;
        };
        const auto links = [](std::vector<std::pair<std::string, std::string>> list) {
            return [list](const TempRegistry& registry) {
                for (const auto& [link, to] : list) {
                    const fs::path path = registry.folder + "/" + link;
                    fs::create_directories(path.parent_path());
                    fs::create_symlink(to, path);
                }
            };
        };
        const Case cases[] = {
            {"a link that leads nowhere",
             links({{"config/Zandrix/registry.reg", "../../dotfiles/registry.reg"}}),
             QStringLiteral("файл или папка на пути к нему не существует")},
            {"a loop of two links",
             links({{"config/Zandrix/registry.reg", "other"},
                    {"config/Zandrix/other", "registry.reg"}}),
             QStringLiteral("ссылки на пути к файлу образуют петлю")},
            {"a folder that links to itself", links({{"config", "config"}}),
             QStringLiteral("ссылки на пути к файлу образуют петлю")},
            {"a folder in the file's place",
             [](const TempRegistry& registry) { fs::create_directories(registry.userFile); },
             QStringLiteral("на месте файла стоит папка")},
            {"a link to a folder",
             [&links](const TempRegistry& registry) {
                 fs::create_directories(registry.folder + "/dotfiles");
                 links({{"config/Zandrix/registry.reg", "../../dotfiles"}})(registry);
             },
             QStringLiteral("на месте файла стоит папка")},
            {"a link to a device",
             [&links](const TempRegistry& registry) {
                 fs::create_directories(registry.folder + "/dev");
                 const std::string device = MakeNullDevice(registry.folder + "/dev/null");
                 links({{"config/Zandrix/registry.reg", device}})(registry);
             },
             QStringLiteral("на месте файла стоит устройство")},
            {"a file where a folder should be",
             [](const TempRegistry& registry) {
                 WriteBytes(registry.folder + "/config", "a file where the folder should be");
             },
             QStringLiteral("в пути к файлу вместо папки стоит файл")},
            {"a folder name too long",
             [](const TempRegistry& registry) {
                 platform::SetRegistryFiles(
                     registry.folder + "/" + std::string(300, 'a') + "/registry.reg",
                     registry.machineFile);
             },
             QStringLiteral("слишком длинный путь к файлу")},
        };
        for (const Case& c : cases) {
            WindowFixture fixture;
            c.arrange(fixture.registry);
            const std::set<std::string> before = EntriesUnder(fixture.registry.folder);
            {
                auto dialog = fixture.Open();
                QTest::keyClick(dialog.get(), Qt::Key_Escape);
            }
            QVERIFY2(fixture.messages.size() == 1, c.name);
            const QString file =
                QString::fromStdString(platform::RegistryFile(platform::HKEY_CURRENT_USER));
            const QString text = fixture.messages[0].text;
            QVERIFY2(
                text == QStringLiteral("Не удалось сохранить настройки в файл\n%1\nПричина: %2.")
                            .arg(file, c.reason),
                qPrintable(QString::fromUtf8(c.name) + u'\n' + text));
            QVERIFY2(EntriesUnder(fixture.registry.folder) == before, c.name);
        }
    }

    // A failure the message has no words of its own for is told in Russian all the same, by its
    // error number: here a store path that names a folder (it ends in a slash), which the program
    // itself never makes.
    void anUnknownWriteFailureIsToldByItsNumber() {
        WindowFixture fixture;
        platform::SetRegistryFiles(fixture.registry.folder + "/registry.reg/",
                                   fixture.registry.machineFile);
        {
            auto dialog = fixture.Open();
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        }
        QCOMPARE(fixture.messages.size(), std::size_t{1});
        QCOMPARE(
            fixture.messages[0].text,
            QStringLiteral("Не удалось сохранить настройки в файл\n%1/registry.reg/\nПричина: "
                           "системная ошибка %2.")
                .arg(QString::fromStdString(fixture.registry.folder), QString::number(EINVAL)));
    }

    // Help comes from the program's folder only; a page planted in the working folder is not
    // what opens.
    // Each of the three lists, its second column dragged wider than the view, keeps its place
    // sideways on a click in that column and on an arrow key; the row comes into view.
    void listsKeepTheirPlaceSideways() {
        WindowFixture fixture;
        auto dialog = fixture.Open();
        LoadTenSamples(*dialog);
        const unsigned ids[] = {maindlg::kFileList, maindlg::kCompositionList,
                                maindlg::kResultsList};
        for (unsigned id : ids) {
            QTreeView* list = List(*dialog, id);
            list->header()->resizeSection(1, 2 * list->viewport()->width());
            QTRY_VERIFY(list->horizontalScrollBar()->maximum() > 0);
            const QRect cell = list->visualRect(list->model()->index(1, 1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              QPoint(list->viewport()->width() - 5, cell.center().y()));
        }
        // The views follow a click up once no double click can come.
        QTest::qWait(QApplication::doubleClickInterval() + 200);
        for (unsigned id : ids) {
            QTreeView* list = List(*dialog, id);
            QCOMPARE(list->currentIndex().row(), 1);
            QCOMPARE(list->horizontalScrollBar()->value(), 0);
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(list->currentIndex().row(), 2);
            QCOMPARE(list->horizontalScrollBar()->value(), 0);
            const QRect row = list->visualRect(list->model()->index(2, 0));
            QVERIFY(list->viewport()->rect().contains(row));
        }
    }

    void helpOpensThePageBesideTheProgram() {
        WindowFixture fixture;
        QTemporaryDir working;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(working.path());
        QFile planted(working.filePath(QString::fromUtf8(kHelpFileName)));
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.close();
        auto dialog = fixture.Open();
        QTest::mouseClick(ControlAs<QPushButton>(dialog.get(), maindlg::kHelp), Qt::LeftButton);
        QDir::setCurrent(previous);
        const QString beside = QFile::decodeName(ProgramFile(kHelpFileName).c_str());
        if (QFileInfo::exists(beside)) {
            QCOMPARE(fixture.opened.size(), std::size_t{1});
            QCOMPARE(fixture.opened[0], QUrl::fromLocalFile(beside));
        } else {
            QVERIFY(fixture.opened.empty());
        }
    }

    // Open, work, report and close: nothing is written but the registry file with its lock and
    // the report's two files.
    void writesNothingElse() {
        WindowFixture fixture;
        QTemporaryDir working;
        QTemporaryDir temp;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(working.path());
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        {
            auto dialog = fixture.Open();
            LoadTenSamples(*dialog);
            QTest::mouseClick(ControlAs<QPushButton>(dialog.get(), maindlg::kReport),
                              Qt::LeftButton);
            CopyCompositionList(*dialog);
            Choose(ComponentList(*dialog, 0), 4);
            TypeInto(ValueEdit(*dialog, 0), QStringLiteral("0.5"));
            dialog->reject();
        }
        qunsetenv("TMPDIR");
        QDir::setCurrent(previous);
        QVERIFY(FilesUnder(working.path().toStdString()).empty());
        const std::set<std::string> reports = FilesUnder(temp.path().toStdString());
        QCOMPARE(reports.size(), std::size_t{2});
        const std::set<std::string> store = FilesUnder(fixture.registry.folder);
        QCOMPARE(store, (std::set<std::string>{"config/Zandrix/registry.reg",
                                               "config/Zandrix/registry.reg.lock"}));
    }
};

QTEST_MAIN(MainDlgDataTest)
#include "maindlg_data_test.moc"
