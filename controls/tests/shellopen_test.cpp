// The URL the desktop's opener is given for a local file names that file's bytes.
#include <QtTest>
#include <string>

#include "controls/shellopen.h"

class ShellOpenTest : public QObject {
    Q_OBJECT
private slots:
    // A path in UTF-8, whatever ASCII it holds, gets the URL that QUrl::fromLocalFile gives it.
    void aPathInUtf8GetsTheUsualUrl() {
        for (char c = ' '; c < 127; ++c) {
            const std::string path = std::string("/tmp/Отчёт ") + c + "x/liq.tmp.html";
            const QUrl url = LocalFileUrl(path);
            QVERIFY2(url.isValid(), path.c_str());
            QCOMPARE(url, QUrl::fromLocalFile(QString::fromStdString(path)));
        }
    }

    // A name that is not UTF-8 comes back byte for byte from the URL; QUrl::fromLocalFile cannot
    // name it at all.
    void aNameThatIsNotUtf8KeepsItsBytes_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("Windows-1251")
            << QByteArray("/tmp/\xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0/a.html");
        QTest::newRow("a stray byte and escapes") << QByteArray("/tmp/%41\xff#?/\x80 b%.html");
        QTest::newRow("control characters") << QByteArray("/tmp/\x01\n\x7f/a.html");
    }
    void aNameThatIsNotUtf8KeepsItsBytes() {
        QFETCH(QByteArray, path);
        const QUrl url = LocalFileUrl(path.toStdString());
        QVERIFY(url.isValid());
        QVERIFY(url.isLocalFile());
        QCOMPARE(url.scheme(), QStringLiteral("file"));
        QVERIFY(url.host().isEmpty());
        QCOMPARE(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()), path);
        QCOMPARE(QByteArray::fromPercentEncoding(url.toEncoded().mid(7)), path);
    }
};

QTEST_MAIN(ShellOpenTest)
#include "shellopen_test.moc"
