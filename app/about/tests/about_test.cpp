/*
 * Tests the About box and its text helpers with Qt Test. The data-driven cases feed BuildDateText,
 * VersionText and ChecksumText fixed inputs. The dialog tests build a real CAboutDlg, find its
 * labels by their control ids used as object names, and compare what they show. The checksum is
 * checked against zlib's CRC-32 of the running executable. The link test swaps the shell opener
 * for a recording handler, so clicks open nothing on the desktop.
 */
#include <zlib.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QtTest>

#include "app/about/aboutdlg.h"
#include "app/about/abouttexts.h"
#include "controls/shellopen.h"

namespace {

QString LabelText(const QWidget& dialog, const char* id) {
    // Controls are found by their decimal id as object name, for example "2690" for the version
    // label.
    return dialog.findChild<QLabel*>(QString::fromLatin1(id))->text();
}

// The CRC-32 of a file computed by zlib, independently of the program's own routine.
quint32 ZlibCrcOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // crc32 with a null buffer returns zlib's starting value, and each 64 KiB block then extends
    // it.
    uLong crc = crc32(0L, Z_NULL, 0);
    while (!file.atEnd()) {
        const QByteArray block = file.read(1 << 16);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(block.constData()),
                    static_cast<uInt>(block.size()));
    }
    return static_cast<quint32>(crc);
}

}  // namespace

class AboutTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test and clears the recording handler, so the lambda that captures a local
    // list does not outlive its test.
    void cleanup() { SetShellOpenHandler({}); }

    void buildDateText_data() {
        QTest::addColumn<QString>("compilerDate");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two-digit day") << "Feb 24 2011"
                                       << "24 февраля 2011";
        QTest::newRow("upper case token") << "FEB 24 2011"
                                          << "24 февраля 2011";
        QTest::newRow("one-digit day keeps its blank") << "Feb  4 2011"
                                                       << " 4 февраля 2011";
        QTest::newRow("lower case token") << "dec 31 1999"
                                          << "31 декабря 1999";
        QTest::newRow("May") << "May  9 2024"
                             << " 9 мая 2024";
        QTest::newRow("Sep") << "Sep 01 2020"
                             << "01 сентября 2020";
        QTest::newRow("unknown token stays") << "Xyz 12 2000"
                                             << "12 Xyz 2000";
        // With a single blank the day part is empty, and only the month and the year remain.
        QTest::newRow("one blank") << "Jan 2000"
                                   << "января 2000";
        QTest::newRow("no blank") << "2011"
                                  << "2011";
    }
    void buildDateText() {
        QFETCH(QString, compilerDate);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(BuildDateText(compilerDate.toStdString())), shown);
    }

    void versionText_data() {
        QTest::addColumn<int>("fourth");
        QTest::addColumn<QString>("shown");
        QTest::newRow("release") << 0 << "Версия 1.3";
        QTest::newRow("beta") << 1 << "Версия 1.3 beta";
        QTest::newRow("alpha") << 2 << "Версия 1.3 alpha";
        // Only 1 and 2 add a suffix; any other fourth number reads as a release.
        QTest::newRow("3 gives none") << 3 << "Версия 1.3";
    }
    void versionText() {
        QFETCH(int, fourth);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(VersionText(1, 3, fourth)), shown);
    }

    void checksumText_data() {
        QTest::addColumn<quint32>("crc");
        QTest::addColumn<QString>("shown");
        QTest::newRow("leading zeros dropped") << quint32(0x1ABCD) << "Контрольная сумма: 1abcd";
        QTest::newRow("all digits") << quint32(0xFFFFFFFF) << "Контрольная сумма: ffffffff";
        // %x prints zero as a single digit.
        QTest::newRow("zero") << quint32(0) << "Контрольная сумма: 0";
    }
    void checksumText() {
        QFETCH(quint32, crc);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(ChecksumText(crc)), shown);
    }

    void unreadableFileGivesChecksumZero() {
        QCOMPARE(FileChecksum("/nonexistent/qalt57"), 0u);
        // A directory path is expected to give 0 as well.
        QCOMPARE(FileChecksum(QDir::tempPath().toStdString()), 0u);
    }

    // The dialog shows the project's version, today's kind of build date and the CRC of the
    // running program file as zlib computes it.
    void dialogShowsVersionBuildDateAndChecksum() {
        CAboutDlg dialog;
        dialog.show();
        // The expected text ties the test to the build's version numbers 1.3, with no beta or
        // alpha suffix.
        QCOMPARE(LabelText(dialog, "2690"), QStringLiteral("Версия 1.3"));
        // The day starts with a blank or 1 to 3, because a day below 10 keeps its leading blank,
        // as BuildDateText shows.
        static const QRegularExpression date(QStringLiteral(
            "^[ 123][0-9] (января|февраля|марта|апреля|мая|июня|июля|августа|сентября|"
            "октября|ноября|декабря) [0-9]{4}$"));
        QVERIFY2(date.match(LabelText(dialog, "2435")).hasMatch(),
                 qPrintable(LabelText(dialog, "2435")));
        const quint32 crc = ZlibCrcOfFile(QCoreApplication::applicationFilePath());
        // A zero CRC would match what an unreadable file gives, so it is rejected before the
        // comparison.
        QVERIFY(crc != 0);
        // QString::number in base 16 writes lower case without leading zeros, the same form
        // ChecksumText uses.
        QCOMPARE(LabelText(dialog, "2691"),
                 QStringLiteral("Контрольная сумма: ") + QString::number(crc, 16));
    }

    // Each link opens its address through the desktop's opener and shows the hand pointer;
    // the rest of the dialog keeps the normal pointer.
    void linksOpenTheirAddressesAndShowTheHandPointer() {
        QList<QUrl> opened;
        SetShellOpenHandler([&](const QUrl& url) {
            opened << url;
            return true;
        });
        CAboutDlg dialog;
        dialog.show();
        // Clicks are sent only after the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* web = dialog.findChild<QLabel*>(QStringLiteral("2424"));
        auto* mail = dialog.findChild<QLabel*>(QStringLiteral("2425"));
        QTest::mouseClick(web, Qt::LeftButton);
        QTest::mouseClick(mail, Qt::LeftButton);
        // A click on a plain label must add nothing, so the list must hold exactly the two
        // addresses, in click order.
        QTest::mouseClick(dialog.findChild<QLabel*>(QStringLiteral("2691")), Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>({QUrl(QStringLiteral("https://zandrix.example/")),
                                      QUrl(QStringLiteral("mailto:support@zandrix.example"))}));
        for (QLabel* link : {web, mail}) {
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY(link->font().underline());
            QCOMPARE(link->font().weight(), QFont::Normal);
            QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 127));
        }
        // The cursor is set only on the links, never on the dialog as a whole.
        QVERIFY(!dialog.testAttribute(Qt::WA_SetCursor));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("2691"))->cursor().shape(),
                 Qt::ArrowCursor);
    }

    void okClosesTheDialog() {
        CAboutDlg dialog;
        dialog.show();
        QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("1")), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

// Creates the application object the tests need and runs every private slot; the moc include
// supplies the Q_OBJECT code for this class.
QTEST_MAIN(AboutTest)
#include "about_test.moc"
