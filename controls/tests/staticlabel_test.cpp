// A static of a text far longer than its box shows what the whole text shows, and lays out no more
// than a few lines' worth of it.
#include <QLabel>
#include <QtTest>

#include "controls/templatelayer.h"
#include "controls/tests/labelrendering.h"

namespace {

// Far below the texts below, and above what a box of a few lines lays out.
constexpr qsizetype kLaidOutBound = 50'000;

// A static as wide and high as the main window's warning, in the given style.
DialogTemplate StaticTemplate(unsigned style) {
    DialogTemplate t;
    t.width = 551;
    t.height = 60;
    t.controls = {{10, ControlKind::Static, "", 5, 5, 504, 40, style}};
    return t;
}

}  // namespace

class StaticLabelTest : public QObject {
    Q_OBJECT
private slots:
    void showsWhatTheWholeTextShows_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<unsigned>("style");
        QString names = QStringLiteral("Неизвестные компоненты в анализах: ");
        QString lines;
        for (int k = 1; k <= 5000; ++k) {
            names += QStringLiteral("Неизвестный пик 1-%1, ").arg(k);
            lines += QStringLiteral("Строка %1\n").arg(k);
        }
        const QString prefix = QStringLiteral("Неизвестные компоненты в анализах: Этан, ");
        const struct {
            const char* name;
            QString text;
        } texts[] = {
            {"many names", names},
            {"many lines", lines},
            {"a word longer than the box", prefix + QStringLiteral("ы").repeated(60000) +
                                               QStringLiteral("-конец, Пропан\nВторая строка")},
            {"a right-to-left word",
             prefix + QStringLiteral("ש").repeated(60000) + QStringLiteral("א, Пропан")},
            {"right-to-left lines", QStringLiteral("שלום עולם, 12 ").repeated(5000)},
            {"runs of blanks",
             (QStringLiteral("Пик") + QStringLiteral(" ").repeated(3000)).repeated(30)},
            {"a run of blanks longer than an empty line",
             QStringLiteral("Пик") + QStringLiteral(" ").repeated(40000) + QStringLiteral("Этан")},
            {"blanks after a word longer than the box",
             QStringLiteral("Пик ") + QStringLiteral("ы").repeated(50000) +
                 (QStringLiteral(" Этан") + QStringLiteral(" ").repeated(3000)).repeated(10)},
            {"ideographs without blanks", prefix + QStringLiteral("気").repeated(60000)},
            {"accented letters",
             QStringLiteral("а\u0301").repeated(30000) + QStringLiteral(" Этан")},
            {"surrogate pairs",
             QStringLiteral("\U0001D538").repeated(30000) + QStringLiteral(", Этан")},
        };
        const struct {
            const char* name;
            unsigned style;
        } styles[] = {
            {"wrapped", StyleNone},
            {"bordered", StyleBorder},
            {"single line", StyleSingleLine},
            {"right-aligned", StyleRight},
        };
        for (const auto& [textName, text] : texts)
            for (const auto& [styleName, style] : styles)
                QTest::addRow("%s, %s", textName, styleName) << text << style;
    }
    void showsWhatTheWholeTextShows() {
        QFETCH(QString, text);
        QFETCH(unsigned, style);
        QWidget dialog;
        BuildFromTemplate(&dialog, StaticTemplate(style));
        auto* shown = ControlAs<QLabel>(&dialog, 10);
        LaidOutText laidOut;
        shown->setStyle(&laidOut);
        shown->setText(text);
        dialog.show();

        QCOMPARE(ShownImage(shown), PlainLabelImage(*shown, text));
        QCOMPARE(shown->text(), text);
        QVERIFY(laidOut.longest > 0);
        QVERIFY2(laidOut.longest <= kLaidOutBound, qPrintable(QString::number(laidOut.longest)));
    }

    // A text no longer than the box could show is laid out whole, as a plain label does.
    void aShortTextIsLaidOutWhole() {
        QWidget dialog;
        BuildFromTemplate(&dialog, StaticTemplate(StyleNone));
        auto* shown = ControlAs<QLabel>(&dialog, 10);
        LaidOutText laidOut;
        shown->setStyle(&laidOut);
        const QString text = QStringLiteral("Пик 1, ").repeated(500);
        shown->setText(text);
        dialog.show();
        shown->grab();
        QCOMPARE(laidOut.longest, text.size());
    }
};

QTEST_MAIN(StaticLabelTest)
#include "staticlabel_test.moc"
