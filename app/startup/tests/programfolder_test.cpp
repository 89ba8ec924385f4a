// The program finds the files beside it by the bytes of its folder, and hands the desktop the
// help page and the report by the URLs of their own bytes, also when the folders are named in
// Windows-1251, as folders copied from the data system's Windows machines are. A QString cannot
// hold such a name, so only a program that really runs from such a folder shows it: the test
// copies itself there with the shipped files and runs the copy, which starts as the program does.
#include <spawn.h>
#include <sys/wait.h>
#include <zlib.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/about/aboutdlg.h"
#include "app/mainwindow/programfiles.h"
#include "app/mainwindow/tests/maindlg_fixture.h"
#include "app/startup/mainapp.h"
#include "chromatogram/tests/tempfolder.h"
#include "platform/tests/unusable_files.h"

extern char** environ;

namespace {

constexpr char kInProgramFolder[] = "--in-program-folder";
// "Программа" and "Временные" in Windows-1251: neither is UTF-8.
const std::string kProgramFolderName = "\xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0";
const std::string kTempFolderName = "\xc2\xf0\xe5\xec\xe5\xed\xed\xfb\xe5";
constexpr char kCopyName[] = "programfolder_tests";
constexpr char kSheet[] = "QWidget { background: #eef3fb; }\n";

// The file that a "file:" URL names, byte for byte; empty for any other URL.
std::string PathOfUrl(const QUrl& url) {
    if (url.scheme() != QStringLiteral("file") || !url.host().isEmpty())
        return {};
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

std::uint32_t ZlibCrc(const std::string& bytes) {
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0),
                                            reinterpret_cast<const Bytef*>(bytes.data()),
                                            static_cast<uInt>(bytes.size())));
}

// What the program did, seen from inside the copy.
struct ProgramRun {
    int status = -1;
    std::vector<MessageRequest> messages;
    std::vector<QUrl> opened;
    QString styleSheet;
    QString checksum;
};

// Starts as the program does and, once the main window runs, presses "Справка" and, with the
// samples in their slots, "Отчёт", as the user does; reads the checksum that "О программе" shows.
ProgramRun RunTheProgram() {
    ProgramRun run;
    SetMessageHandler([&run](const MessageRequest& request) { run.messages.push_back(request); });
    SetShellOpenHandler([&run](const QUrl& url) {
        run.opened.push_back(url);
        return true;
    });
    QTimer::singleShot(0, [&run] {
        CMainDlg* window = GetMainDlg();
        if (window == nullptr)
            return;
        run.styleSheet = window->styleSheet();
        QTest::mouseClick(ControlAs<QPushButton>(window, maindlg::kHelp), Qt::LeftButton);
        LoadTenSamples(*window);
        QTest::mouseClick(ControlAs<QPushButton>(window, maindlg::kReport), Qt::LeftButton);
        CAboutDlg about(window);
        about.show();
        run.checksum = about.findChild<QLabel*>(QStringLiteral("2691"))->text();
        window->reject();
    });
    run.status = theApp.InitInstance();
    SetMessageHandler({});
    SetShellOpenHandler({});
    return run;
}

}  // namespace

// Runs inside the copy; its program folder is the first argument after kInProgramFolder.
class InProgramFolder : public QObject {
    Q_OBJECT
public:
    explicit InProgramFolder(std::string folder) : folder_(std::move(folder)) {}

private slots:
    void everyFileBesideTheProgramIsFound() {
        TempRegistry registry;
        const std::string tempFolder = std::getenv("TMPDIR");
        const ProgramRun run = RunTheProgram();
        // The constants were read: the window ran and nobody was told of a missing file.
        QCOMPARE(run.status, 0);
        QVERIFY(run.messages.empty());
        QCOMPARE(run.styleSheet, QString::fromUtf8(kSheet));
        // The help page, then the report: a report is written only when its stylesheet was read.
        QCOMPARE(run.opened.size(), std::size_t{2});
        QCOMPARE(PathOfUrl(run.opened[0]), folder_ + "/qalt57-help.html");
        const std::string report = PathOfUrl(run.opened[1]);
        QCOMPARE(FolderOf(report), tempFolder);
        QVERIFY(QByteArray::fromStdString(ReadBytes(report)).contains("<html"));
        const std::uint32_t crc = ZlibCrc(ReadBytes(folder_ + "/" + kCopyName));
        QCOMPARE(run.checksum, QStringLiteral("Контрольная сумма: ") + QString::number(crc, 16));
        QCOMPARE(ProgramFolder(), folder_);
    }

private:
    std::string folder_;
};

class ProgramFolderTest : public QObject {
    Q_OBJECT
private slots:
    void theProgramRunsFromAFolderNamedInWindows1251() {
        const TempFolder base;  // removed by its bytes, which QTemporaryDir cannot name
        const std::string folder = base.Path(kProgramFolderName);
        const std::string temp = base.Path(kTempFolderName);
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(temp);
        const std::string program = folder + "/" + kCopyName;
        std::filesystem::copy_file("/proc/self/exe", program);
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        for (const char* shipped : {"qalt57data.csv", "qalt57.xsl", "qalt57-help.html"})
            WriteBytes(folder + "/" + shipped, ReadBytes(QALT_BIN_DIR "/" + std::string(shipped)));
        WriteBytes(folder + "/qalt57.qss", kSheet);

        // The copy's environment is this one's, with its temporary folder named in Windows-1251.
        // Qt's own runtime folder is otherwise made in the temporary folder, which a QString
        // cannot name either: the copy would make it at the root.
        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (std::strncmp(*variable, "TMPDIR=", 7) != 0 &&
                std::strncmp(*variable, "XDG_RUNTIME_DIR=", 16) != 0)
                variables.emplace_back(*variable);
        }
        const std::string runtime = base.Path("runtime");
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        variables.push_back("TMPDIR=" + temp);
        variables.push_back("XDG_RUNTIME_DIR=" + runtime);
        std::vector<char*> environment;
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        std::string flag = kInProgramFolder;
        std::string folderArgument = folder;
        std::string programArgument = program;
        char* arguments[] = {programArgument.data(), flag.data(), folderArgument.data(), nullptr};

        const Deadline deadline("the program in its folder", 120);
        pid_t child = 0;
        QCOMPARE(
            posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()),
            0);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], kInProgramFolder) == 0) {
        InProgramFolder test(argv[2]);
        return QTest::qExec(&test, 1, argv);
    }
    ProgramFolderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "programfolder_test.moc"
