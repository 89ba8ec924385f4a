// The widget tests run with Qt's runtime folder in the build tree, private to the user, so that a
// test run makes nothing in $TMPDIR and Qt warns of nothing. Without the folder Qt makes
// $TMPDIR/runtime-<user>; a folder that others may read it refuses with a warning and takes one
// in /tmp instead. This test runs as every widget test does, through ctest.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

class QtRuntimeTest : public QObject {
    Q_OBJECT
private slots:
    void runtimeFolderIsPrivateInTheBuildTree() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QStandardPaths")));
        const QString buildTree = QDir(QStringLiteral(QALT_BIN_DIR "/..")).canonicalPath();
        const QFileInfo runtime(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
        QVERIFY2(runtime.canonicalFilePath().startsWith(buildTree + u'/'),
                 qPrintable(runtime.filePath() + QStringLiteral(" is not in ") + buildTree));
        const QFileDevice::Permissions userAlone =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
            QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
        QCOMPARE(runtime.permissions(), userAlone);
    }
};

QTEST_MAIN(QtRuntimeTest)
#include "qtruntime_test.moc"
