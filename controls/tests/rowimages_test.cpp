// The image list of a list view: each index gives its own picture and the cell's spoken text;
// an index outside the list gives nothing.
#include <QPixmap>
#include <QtTest>

#include "controls/rowimages.h"

namespace {

QIcon Filled(Qt::GlobalColor color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// The colour of the picture the list gives for the image, or "none" when it gives no picture.
QString ColorShown(const QVariant& image) {
    if (!image.canConvert<QIcon>())
        return QStringLiteral("none");
    return image.value<QIcon>().pixmap(QSize(16, 16)).toImage().pixelColor(8, 8).name();
}

}  // namespace

class RowImagesTest : public QObject {
    Q_OBJECT
private slots:
    void imageAndSpokenText_data() {
        QTest::addColumn<int>("image");
        QTest::addColumn<QString>("cellText");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QVariant>("spoken");
        QTest::newRow("cell text and meaning")
            << 0 << QStringLiteral("Этан") << QStringLiteral("#ff0000")
            << QVariant(QStringLiteral("Этан, первая"));
        QTest::newRow("empty cell: the meaning alone")
            << 1 << QString() << QStringLiteral("#0000ff") << QVariant(QStringLiteral("вторая"));
        QTest::newRow("picture without a meaning")
            << 2 << QStringLiteral("Этан") << QStringLiteral("#00ff00") << QVariant();
        QTest::newRow("before the first")
            << -1 << QStringLiteral("Этан") << QStringLiteral("none") << QVariant();
        QTest::newRow("after the last")
            << 3 << QStringLiteral("Этан") << QStringLiteral("none") << QVariant();
    }
    void imageAndSpokenText() {
        QFETCH(int, image);
        QFETCH(QString, cellText);
        QFETCH(QString, color);
        QFETCH(QVariant, spoken);
        const CRowImageList list({{Filled(Qt::red), QStringLiteral("первая")},
                                  {Filled(Qt::blue), QStringLiteral("вторая")},
                                  {Filled(Qt::green), QString()}});
        QCOMPARE(ColorShown(list.Image(image)), color);
        QCOMPARE(list.AccessibleText(image, cellText), spoken);
    }
};

QTEST_MAIN(RowImagesTest)
#include "rowimages_test.moc"
