// Start-up: the constants file beside the program decides whether the main window opens.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/mainwindow/maindlg.h"
#include "app/startup/mainapp.h"
#include "calc/componentfilecrc.h"
#include "calc/componenttable.h"
#include "chromatogram/tests/tempfolder.h"
#include "controls/messagebox.h"
#include "platform/tests/temp_registry.h"
#include "platform/tests/unusable_files.h"

namespace {

std::uint32_t Crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// `bytes` with four bytes appended that give the file the expected checksum: the CRC of the
// result is an affine function of the appended bits, solved by Gaussian elimination.
QByteArray WithChecksum(QByteArray bytes, std::uint32_t wanted) {
    const auto crcWith = [&](std::uint32_t tail) {
        QByteArray probe = bytes;
        for (int i = 0; i < 4; ++i)
            probe.append(static_cast<char>((tail >> (8 * i)) & 0xFF));
        return Crc32(probe);
    };
    const std::uint32_t base = crcWith(0);
    std::vector<std::uint32_t> columns(32);
    for (int bit = 0; bit < 32; ++bit)
        columns[bit] = crcWith(1u << bit) ^ base;
    // Rows: one equation per output bit; solve columns * x = wanted ^ base.
    std::vector<std::uint64_t> rows(32);
    const std::uint32_t target = wanted ^ base;
    for (int r = 0; r < 32; ++r) {
        std::uint64_t row = 0;
        for (int bit = 0; bit < 32; ++bit)
            row |= static_cast<std::uint64_t>((columns[bit] >> r) & 1u) << bit;
        rows[r] = row | (static_cast<std::uint64_t>((target >> r) & 1u) << 32);
    }
    for (int col = 0, r = 0; col < 32 && r < 32; ++col) {
        int pivot = r;
        while (pivot < 32 && !((rows[pivot] >> col) & 1u))
            ++pivot;
        if (pivot == 32)
            continue;
        std::swap(rows[r], rows[pivot]);
        for (int other = 0; other < 32; ++other)
            if (other != r && ((rows[other] >> col) & 1u))
                rows[other] ^= rows[r];
        ++r;
    }
    std::uint32_t tail = 0;
    for (int r = 0; r < 32; ++r) {
        const std::uint64_t row = rows[r];
        for (int col = 0; col < 32; ++col) {
            if ((row >> col) & 1u) {
                tail |= static_cast<std::uint32_t>((row >> 32) & 1u) << col;
                break;
            }
        }
    }
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((tail >> (8 * i)) & 0xFF));
    return bytes;
}

QByteArray ShippedConstants() {
    QFile file(QStringLiteral(QALT_BIN_DIR "/qalt57data.csv"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct StartupRun {
    int status = -1;
    bool windowRan = false;
    std::vector<MessageRequest> messages;
    bool windowExistedAtMessage = false;
    bool windowShownAtMessage = false;
    double methaneMolarMass = 0;  // as the window that ran saw it
};

// Runs start-up with the program's folder at `folder`; a window that opens is closed at once.
// `betweenCheckAndParse` runs where start-up lets tests change the constants file.
StartupRun RunStartup(const std::string& folder,
                      const std::function<void()>& betweenCheckAndParse = {}) {
    StartupRun run;
    SetMessageHandler([&run](const MessageRequest& request) {
        run.messages.push_back(request);
        run.windowExistedAtMessage = GetMainDlg() != nullptr;
        run.windowShownAtMessage = GetMainDlg() != nullptr && GetMainDlg()->isVisible();
        for (QWidget* widget : QApplication::topLevelWidgets())
            run.windowExistedAtMessage |= qobject_cast<CMainDlg*>(widget) != nullptr;
    });
    run.status = theApp.InitInstance(
        folder,
        [&run](CMainDlg& dialog) {
            run.windowRan = GetMainDlg() == &dialog;
            run.methaneMolarMass = theComponentTable.GetMolarMass(0);
            QTimer::singleShot(0, &dialog, &QDialog::reject);
        },
        betweenCheckAndParse);
    SetMessageHandler({});
    theComponentTable.components.clear();
    return run;
}

// Start-up with the shipped constants file in a folder of its own, `name` within a temporary
// folder (its bytes, in any encoding); a failed copy shows as the message about a missing file.
// `rewrite`, when given, gets the file's path between the check and the parse.
StartupRun RunWithTheShippedFile(const std::string& name = "program",
                                 const std::function<void(const std::string&)>& rewrite = {}) {
    const TempFolder base;  // removed by its bytes, which QTemporaryDir cannot name
    const std::string folder = base.Path(name);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/qalt57data.csv";
    WriteBytes(path, ReadBytes(QALT_BIN_DIR "/qalt57data.csv"));
    if (!rewrite)
        return RunStartup(folder);
    return RunStartup(folder, [&] { rewrite(path); });
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void aBadConstantsFileEndsTheProgramWithItsMessage_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("unusable");  // an UnusableFile in the file's place, else -1
        const QString a = QStringLiteral(
            "Файл базы данных %1 испорчен или отсутствует.\nПереустановите программу заново.");
        const QString b = QStringLiteral(
            "Файл базы данных %1 испорчен. Невозможно загрузить данные.\nПереустановите "
            "программу заново.");
        QByteArray changed = ShippedConstants();
        changed[changed.size() / 2] = changed[changed.size() / 2] ^ 1;
        // The shipped table with blank lines after it up to one byte over the bound, and the
        // checksum right: only the bound refuses it.
        QByteArray oversized = ShippedConstants();
        oversized.append(QByteArray(qsizetype(kMaxComponentFileSize) - 3 - oversized.size(), '\n'));
        oversized = WithChecksum(oversized, kComponentFileCrc);
        QTest::newRow("missing") << QByteArray() << false << a << -1;
        QTest::newRow("changed") << changed << true << a << -1;
        QTest::newRow("empty") << QByteArray() << true << a << -1;
        QTest::newRow("unparsable, right checksum")
            << WithChecksum("not a table\n", kComponentFileCrc) << true << b << -1;
        QTest::newRow("over the bound, right checksum") << oversized << true << a << -1;
        QTest::newRow("a FIFO") << QByteArray() << false << a << int(UnusableFile::fifo);
        QTest::newRow("a link to /dev/zero")
            << QByteArray() << false << a << int(UnusableFile::linkToDevZero);
    }
    void aBadConstantsFileEndsTheProgramWithItsMessage() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, present);
        QFETCH(QString, message);
        QFETCH(int, unusable);
        TempRegistry registry;
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).absoluteFilePath(QStringLiteral("qalt57data.csv"));
        if (present) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        if (unusable >= 0) {
            QVERIFY(MakeUnusableFile(QFile::encodeName(path).toStdString(), UnusableFile(unusable),
                                     kMaxComponentFileSize));
        }
        const Deadline deadline("start-up", 60);
        // A good file in the working folder is not what start-up reads.
        const QString previous = QDir::currentPath();
        QTemporaryDir working;
        QFile::copy(QStringLiteral(QALT_BIN_DIR "/qalt57data.csv"),
                    working.filePath(QStringLiteral("qalt57data.csv")));
        QDir::setCurrent(working.path());
        const StartupRun run = RunStartup(QFile::encodeName(folder.path()).toStdString());
        QDir::setCurrent(previous);

        QVERIFY(run.status != 0);
        QVERIFY(!run.windowRan);
        QVERIFY(!run.windowExistedAtMessage);
        QCOMPARE(run.messages.size(), std::size_t{1});
        QCOMPARE(run.messages[0].text, message.arg(path));
        QCOMPARE(run.messages[0].caption, QStringLiteral("qalt57"));
        QCOMPARE(int(run.messages[0].icon), int(MessageIcon::Information));
    }

    // The message names the program's folder with its control characters marked: a folder name
    // neither reads reversed nor adds a line to the message.
    void theMessageMarksTheControlsOfTheProgramFolder() {
        TempRegistry registry;
        QTemporaryDir base;
        const QString folder = base.path() + QStringLiteral("/rtl-\u202E\nnib");
        QVERIFY(QDir().mkpath(folder));
        const StartupRun run = RunStartup(QFile::encodeName(folder).toStdString());
        QCOMPARE(run.messages.size(), std::size_t{1});
        QCOMPARE(run.messages[0].text,
                 QStringLiteral("Файл базы данных %1/rtl-<U+202E><U+000A>nib/qalt57data.csv "
                                "испорчен или отсутствует.\nПереустановите программу заново.")
                     .arg(base.path()));
    }

    // A folder in Windows-1251 reads as its letters, as the folder tree shows it.
    void theMessageDecodesAProgramFolderInWindows1251() {
        TempRegistry registry;
        const TempFolder base;
        const std::string folder = base.Path("\xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0");
        std::filesystem::create_directories(folder);
        const StartupRun run = RunStartup(folder);
        QCOMPARE(run.messages.size(), std::size_t{1});
        QCOMPARE(run.messages[0].text,
                 QStringLiteral("Файл базы данных %1/Программа/qalt57data.csv испорчен или "
                                "отсутствует.\nПереустановите программу заново.")
                     .arg(QString::fromStdString(folder.substr(0, folder.rfind('/')))));
    }

    // The folder is opened by its bytes, also when they are not UTF-8: a folder copied from the
    // data system's Windows machines is named in Windows-1251.
    void theShippedFileOpensTheMainWindow_data() {
        QTest::addColumn<QByteArray>("folder");
        QTest::newRow("UTF-8") << QByteArray("Программа");
        QTest::newRow("Windows-1251") << QByteArray("\xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0");
    }
    void theShippedFileOpensTheMainWindow() {
        QFETCH(QByteArray, folder);
        TempRegistry registry;
        const StartupRun run = RunWithTheShippedFile(folder.toStdString());
        QCOMPARE(run.status, 0);
        QVERIFY(run.windowRan);
        QVERIFY(run.messages.empty());
        QCOMPARE(GetMainDlg(), nullptr);
    }

    // The constants file is read once: start-up parses the bytes whose checksum passed, whatever
    // the file holds by then.
    void theBytesCheckedAreTheBytesParsed_data() {
        QTest::addColumn<QByteArray>("rewritten");  // the file's new contents; empty: removed
        std::string changed = ReadBytes(QALT_BIN_DIR "/qalt57data.csv");
        const std::size_t methane = changed.find(";16.043;");
        QVERIFY(methane != std::string::npos);
        changed.replace(methane, 8, ";99.999;");
        QTest::newRow("another methane") << QByteArray::fromStdString(changed);
        QTest::newRow("not a table") << QByteArray("not a table\n");
        QTest::newRow("removed") << QByteArray();
    }
    void theBytesCheckedAreTheBytesParsed() {
        QFETCH(QByteArray, rewritten);
        TempRegistry registry;
        const StartupRun run = RunWithTheShippedFile("program", [&](const std::string& path) {
            if (rewritten.isEmpty())
                std::filesystem::remove(path);
            else
                WriteBytes(path, rewritten.toStdString());
        });
        QCOMPARE(run.status, 0);
        QVERIFY(run.windowRan);
        QVERIFY(run.messages.empty());
        QCOMPARE(run.methaneMolarMass, 16.043);
    }

    // The settings cannot be written at the close (a file stands where the user's config folder
    // should be): the user is told while the main window is still on the screen, and the program
    // ends with 0 all the same, its work done.
    void aFailedSettingsWriteIsToldAndTheProgramEndsNormally() {
        TempRegistry registry;
        WriteBytes(registry.folder + "/config", "a file where the folder should be");
        const StartupRun run = RunWithTheShippedFile();
        QCOMPARE(run.status, 0);
        QVERIFY(run.windowRan);
        QCOMPARE(run.messages.size(), std::size_t{1});
        QVERIFY(run.windowExistedAtMessage);
        QVERIFY(run.windowShownAtMessage);
        QVERIFY(run.messages[0].text.contains(QString::fromStdString(registry.userFile)));
        QCOMPARE(int(run.messages[0].icon), int(MessageIcon::Warning));
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
