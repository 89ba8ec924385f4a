// The two-line header: captions at half the header font's height, wrapped at blanks from the
// top or one centred clipped line, cut at 255 characters; plain sections drawn by the header.
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include "controls/multilineheader.h"

namespace {

// Rows of a section that hold caption ink: the captions are drawn in pure red, which neither
// the frame nor the background of a header use.
struct Ink {
    int top = -1;
    int bottom = -1;
    bool any() const { return top >= 0; }
    int height() const { return bottom - top + 1; }
};

Ink InkOf(const QImage& image, int left, int width) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = left; x < left + width; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() - c.green() > 80 && c.red() - c.blue() > 80) {
                if (ink.top < 0) {
                    ink.top = y;
                }
                ink.bottom = y;
                break;
            }
        }
    }
    return ink;
}

QFont PixelFont(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

class MultiLineHeaderTest : public QObject {
    Q_OBJECT
private slots:
    void captionFontHalvesTheHeight_data() {
        QTest::addColumn<QFont>("headerFont");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("made");
        QFont points15;
        points15.setPointSize(15);
        QFont points17half;
        points17half.setPointSizeF(17.5);
        QTest::newRow("26 px") << PixelFont(26) << 13 << -1 << true;
        QTest::newRow("15 px") << PixelFont(15) << 7 << -1 << true;
        QTest::newRow("15 pt") << points15 << -1 << 7 << true;
        QTest::newRow("17.5 pt") << points17half << -1 << 8 << true;
        QTest::newRow("1 px: none") << PixelFont(1) << 0 << 0 << false;
    }
    void captionFontHalvesTheHeight() {
        QFETCH(QFont, headerFont);
        QFETCH(int, pixels);
        QFETCH(int, points);
        QFETCH(bool, made);
        headerFont.setBold(true);
        const std::optional<QFont> font = CMultiLineHeaderCtrl::CaptionFont(headerFont);
        QCOMPARE(font.has_value(), made);
        if (made) {
            QCOMPARE(font->pixelSize(), pixels);
            QCOMPARE(font->pointSize(), points);
            QVERIFY(font->bold());
            QCOMPARE(font->family(), headerFont.family());
        }
    }

    void captionCutAt255() {
        const QString longCaption = QString(250, QLatin1Char('a')) + QString(50, QLatin1Char('b'));
        QCOMPARE(CMultiLineHeaderCtrl::CaptionText(longCaption), longCaption.left(255));
        QCOMPARE(CMultiLineHeaderCtrl::CaptionText(QStringLiteral("Компонент")),
                 QStringLiteral("Компонент"));
    }

    // What the user sees in a list whose header font is 26 px: two-line header, captions at
    // 13 px, the plain section in the header's own 26 px.
    void drawsCaptions() {
        QStandardItemModel model(1, 7);
        const QString cut =
            QString(255, QLatin1Char('i')) + QLatin1Char(' ') + QString(44, QLatin1Char('i'));
        model.setHorizontalHeaderLabels({QStringLiteral("Аааа Бббб Вввв"), QString(),
                                         QStringLiteral("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"), QString(), cut,
                                         QStringLiteral("Ж"), QStringLiteral("Ж")});
        QTableView view;
        auto* header = new CMultiLineHeaderCtrl(&view);
        view.setHorizontalHeader(header);
        view.setModel(&model);
        header->setFont(PixelFont(26));
        const int widths[] = {60, 40, 60, 40, 80, 40, 40};
        for (int section = 0; section < 7; ++section) {
            header->resizeSection(section, widths[section]);
        }
        header->SetOwnerDrawAll();
        header->SetOwnerDraw(6, false);
        QPalette palette = header->palette();
        palette.setColor(QPalette::ButtonText, Qt::red);
        header->setPalette(palette);
        view.resize(600, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Two lines of the caption font fit.
        const QFontMetrics caption(*CMultiLineHeaderCtrl::CaptionFont(header->font()));
        QVERIFY2(header->height() >= 2 * caption.height(),
                 qPrintable(QString::number(header->height())));

        const QImage image = header->grab().toImage();
        auto section = [&](int index) {
            return InkOf(image, header->sectionViewportPosition(index), header->sectionSize(index));
        };
        const Ink wrapped = section(0);
        const Ink single = section(2);
        const Ink cutInk = section(4);
        const Ink small = section(5);
        const Ink plain = section(6);
        QVERIFY(wrapped.any() && single.any() && cutInk.any() && small.any() && plain.any());
        const int height = image.height();

        // The caption with blanks starts at the top and runs over more than one line.
        QVERIFY2(wrapped.top <= 4, qPrintable(QString::number(wrapped.top)));
        QVERIFY(wrapped.height() > 1.6 * small.height());
        // The caption without a blank is one line in the middle; too wide, it stays clipped to
        // its section, leaving the empty neighbours blank.
        QVERIFY2(
            single.top >= 6 && height - 1 - single.bottom >= 4,
            qPrintable(
                QStringLiteral("%1..%2 of %3").arg(single.top).arg(single.bottom).arg(height)));
        QVERIFY(single.height() <= small.height() + 1);
        QVERIFY(!section(1).any());
        QVERIFY(!section(3).any());
        // 300 characters whose only blank comes after the 255th: cut, it has no blank and is
        // one centred line.
        QVERIFY2(cutInk.top >= 6, qPrintable(QString::number(cutInk.top)));
        // The plain section draws in the header's font, twice the caption's height.
        QVERIFY(plain.height() > 1.6 * small.height());
    }

    // A caption wraps at its blanks only: never after a hyphen, never between "." and "(". A
    // word wider than its column stays whole on its line, clipped.
    void wrapsAtBlanksOnly_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("widestWord");
        QTest::newRow("points and parentheses")
            << QStringLiteral("Абс.расш. неопр.(мол%)") << QStringLiteral("неопр.(мол%)");
        QTest::newRow("hyphen") << QStringLiteral("Физико-химические показатели")
                                << QStringLiteral("Физико-химические");
    }
    void wrapsAtBlanksOnly() {
        QFETCH(QString, caption);
        QFETCH(QString, widestWord);
        QStandardItemModel model(1, 1);
        model.setHorizontalHeaderLabels({caption});
        CMultiLineHeaderCtrl header;
        header.setModel(&model);
        header.setFont(PixelFont(26));
        const QFontMetrics metrics(*CMultiLineHeaderCtrl::CaptionFont(header.font()));
        // Narrower than the widest word, and tall enough to show a third line if one were made.
        header.resizeSection(0, metrics.horizontalAdvance(widestWord) - 6);
        header.SetOwnerDrawAll();
        QPalette palette = header.palette();
        palette.setColor(QPalette::ButtonText, Qt::red);
        header.setPalette(palette);
        header.resize(header.sectionSize(0), 5 * metrics.lineSpacing());
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));

        const Ink ink = InkOf(header.grab().toImage(), 0, header.sectionSize(0));
        QVERIFY(ink.any());
        QVERIFY2(ink.height() > metrics.lineSpacing(), qPrintable(QString::number(ink.height())));
        QVERIFY2(ink.height() <= metrics.lineSpacing() + metrics.height(),
                 qPrintable(QStringLiteral("%1 px of ink, lines %2 px apart")
                                .arg(ink.height())
                                .arg(metrics.lineSpacing())));
    }
};

QTEST_MAIN(MultiLineHeaderTest)
#include "multilineheader_test.moc"
