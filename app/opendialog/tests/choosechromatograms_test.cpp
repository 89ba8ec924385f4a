#include "app/opendialog/choosechromatograms.h"

#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include "app/opendialog/openchromatogramdlg.h"
#include "app/opendialog/tests/runfiles.h"
#include "calc/componenttable.h"
#include "chromatogram/tests/tempfolder.h"
#include "controls/messagebox.h"
#include "controls/templatelayer.h"
#include "evaluation/evaluation.h"
#include "platform/tests/temp_registry.h"

class ChooseChromatogramsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(theComponentTable.LoadCsv(QALT_SOURCE_DIR "/res/qalt57data.csv")); }

    // Slot 1: a click on one of three runs injected together chooses all three; the two that
    // load join the evaluation as analyses of slot 1, the one without a signal is named to the
    // user in one message.
    void aSlotTakesTheChosenFilesAndNamesTheUnreadable() {
        TempRegistry registry;
        TempFolder folder;
        const std::int32_t noon = stgwriter::kDefaultFixtureTime + 4 * 3600;
        runfiles::WriteRun(folder.Path("a.stg"), runfiles::At(noon));
        runfiles::WriteRun(folder.Path("b.stg"), runfiles::At(noon + 2));
        stgwriter::StgStreams noSignal =
            stgwriter::BuildStreams(runfiles::RunDocument(runfiles::At(noon + 1)));
        noSignal.Remove(stgwriter::kRawDataStream);
        QVERIFY(stgwriter::WriteCompoundFile(folder.Path("c.stg"), noSignal));
        WriteBytes(registry.userFile,
                   "Windows Registry Editor Version 5.00\n\n"
                   "[HKEY_CURRENT_USER\\Software\\Zandrix\\Velmora]\n"
                   "\"LastOpenPath2\"=\"" +
                       folder.Path("") + "\"\n");
        std::vector<MessageRequest> messages;
        SetMessageHandler([&](const MessageRequest& request) { messages.push_back(request); });

        QTimer::singleShot(0, [] {
            COpenChromatogramDlg* dialog = nullptr;
            QTRY_VERIFY((dialog = qobject_cast<COpenChromatogramDlg*>(
                             QApplication::activeModalWidget())) != nullptr);
            auto* list = ControlAs<QTreeView>(dialog, 2074);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(0, 1)).center());
            QTest::mouseClick(ControlAs<QPushButton>(dialog, 1), Qt::LeftButton);
        });
        CEvaluation evaluation;
        const std::vector<std::string> chosen = ChooseChromatograms(nullptr);
        QCOMPARE(chosen, (std::vector<std::string>{folder.Path("b.stg"), folder.Path("c.stg"),
                                                   folder.Path("a.stg")}));
        ReportUnreadableChromatograms(nullptr, evaluation.SelectChromatograms(1, chosen));
        SetMessageHandler({});

        QCOMPARE(evaluation.fileRows.size(), std::size_t{2});
        for (const FileRow& row : evaluation.fileRows)
            QCOMPARE(row.typeText, std::string("Анализ1"));
        QCOMPARE(messages.size(), std::size_t{1});
        QVERIFY(messages[0].text.contains(QString::fromStdString(folder.Path("c.stg"))));
        QVERIFY(!messages[0].text.contains(QString::fromStdString(folder.Path("a.stg"))));
    }

    // Files named on the data system's Windows machines, in Windows-1251, that cannot be read are
    // named as they read, "Данные/Проба.stg" and "Данные/Сброс.stg", not as two alike rows of
    // replacement characters; a name that no code page makes readable reads apart from them. The
    // file that loads joins under its own bytes.
    void theMessageNamesWindows1251FilesAsTheyRead() {
        TempFolder folder;
        const std::string data = folder.Path("\xc4\xe0\xed\xed\xfb\xe5");  // "Данные"
        const std::string probe = data + "/\xcf\xf0\xee\xe1\xe0.stg";      // "Проба.stg"
        const std::string reset = data + "/\xd1\xe1\xf0\xee\xf1.stg";      // "Сброс.stg"
        const std::string stray = data + "/\x98\xcf.stg";
        const std::string loads = data + "/\xc0.stg";  // "А.stg"
        std::filesystem::create_directory(data);
        stgwriter::StgStreams noSignal =
            stgwriter::BuildStreams(runfiles::RunDocument(runfiles::At(0)));
        noSignal.Remove(stgwriter::kRawDataStream);
        for (const std::string& path : {probe, reset, stray})
            QVERIFY(stgwriter::WriteCompoundFile(path, noSignal));
        runfiles::WriteRun(loads, runfiles::At(0));
        std::vector<MessageRequest> messages;
        SetMessageHandler([&](const MessageRequest& request) { messages.push_back(request); });
        CEvaluation evaluation;
        ReportUnreadableChromatograms(
            nullptr, evaluation.SelectChromatograms(1, {probe, reset, stray, loads}));
        SetMessageHandler({});

        const QString shownFolder = QString::fromStdString(folder.Path("Данные"));
        QCOMPARE(messages.size(), std::size_t{1});
        QCOMPARE(messages[0].text.split(u'\n'),
                 QStringList({"Не удалось прочитать хроматограммы, они не добавлены:",
                              shownFolder + "/Проба.stg", shownFolder + "/Сброс.stg",
                              shownFolder + "/<U+0098>П.stg"}));
        QCOMPARE(evaluation.chromatograms.size(), std::size_t{1});
        QCOMPARE(evaluation.chromatograms.count(loads), std::size_t{1});
    }

    // The message names each unreadable file with the control characters of its path as marks:
    // no name reads reversed or shows as lines that look like other files.
    void theMessageMarksControlCharacters() {
        std::vector<MessageRequest> messages;
        SetMessageHandler([&](const MessageRequest& request) { messages.push_back(request); });
        ReportUnreadableChromatograms(nullptr, {"/d/rtl-\u202Egts.exe.stg", "/d/a\nb.stg",
                                                "/d/c\r\nd.stg", "/d/e\u2028\u2029\t\x1B.stg"});
        SetMessageHandler({});
        QCOMPARE(messages.size(), std::size_t{1});
        QCOMPARE(
            messages[0].text.split(u'\n'),
            QStringList({"Не удалось прочитать хроматограммы, они не добавлены:",
                         "/d/rtl-<U+202E>gts.exe.stg", "/d/a<U+000A>b.stg",
                         "/d/c<U+000D><U+000A>d.stg", "/d/e<U+2028><U+2029><U+0009><U+001B>.stg"}));
    }
};

QTEST_MAIN(ChooseChromatogramsTest)
#include "choosechromatograms_test.moc"
