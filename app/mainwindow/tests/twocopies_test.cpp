// Two copies of the program on one store, each with its own configuration folder, the store of
// one of them a link to the other's file (a second login whose configuration lives in the first
// one's folder of dotfiles): one presses OK in "Настройка" again and again while the other opens
// and closes its window. Each copy is a storecopy process.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <string>

#include "app/mainwindow/tests/storecopy.h"
#include "platform/registry.h"
#include "platform/tests/temp_registry.h"

namespace {

constexpr int kRounds = 40;

// Starts a copy of the program on the configuration folder `config`.
void StartCopy(QProcess& copy, const std::string& config, const QString& mode) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(config));
    copy.setProcessEnvironment(environment);
    copy.start(QStringLiteral(STORECOPY), {mode, QString::number(kRounds)});
}

}  // namespace

class TwoCopiesTest : public QObject {
    Q_OBJECT
private slots:
    // Every OK and every close is written, and never told as failed: the numbers of the last OK
    // are what the store holds at the end, read by either route.
    void twoCopiesByTwoRoutesLoseNothing_data() {
        QTest::addColumn<bool>("settingsByTheLink");
        QTest::newRow("the settings by the link") << true;
        QTest::newRow("the closes by the link") << false;
    }
    void twoCopiesByTwoRoutesLoseNothing() {
        QFETCH(bool, settingsByTheLink);
        QTemporaryDir root;
        namespace fs = std::filesystem;
        const std::string owner = root.path().toStdString() + "/owner";
        const std::string linked = root.path().toStdString() + "/linked";
        fs::create_directories(owner + "/Zandrix");
        fs::create_directories(linked + "/Zandrix");
        WriteBytes(owner + "/Zandrix/registry.reg", "Windows Registry Editor Version 5.00\n\n");
        fs::create_symlink("../../owner/Zandrix/registry.reg", linked + "/Zandrix/registry.reg");

        QProcess settings;
        QProcess closes;
        StartCopy(settings, settingsByTheLink ? linked : owner, QStringLiteral("settings"));
        StartCopy(closes, settingsByTheLink ? owner : linked, QStringLiteral("close"));
        for (QProcess* copy : {&settings, &closes}) {
            QVERIFY(copy->waitForFinished(240000));
            QVERIFY2(copy->exitStatus() == QProcess::NormalExit && copy->exitCode() == 0,
                     copy->readAllStandardError().constData());
        }

        for (const std::string& config : {owner, linked}) {
            platform::SetRegistryFiles(config + "/Zandrix/registry.reg", "");
            CCalcSettings stored;
            stored.LoadFromRegistry();
            for (std::size_t k = 0; k < kSettingsNumberEdits.size(); ++k)
                QCOMPARE(stored.*kSettingsNumberEdits[k].field, SettingsNumber(kRounds, k));
        }
        platform::SetRegistryFiles("", "");
        QVERIFY(fs::is_symlink(linked + "/Zandrix/registry.reg"));
    }
};

QTEST_MAIN(TwoCopiesTest)
#include "twocopies_test.moc"
