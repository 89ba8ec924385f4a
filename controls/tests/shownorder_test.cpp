// How texts from outside lay out in the windows: against Qt's own Unicode data and bidirectional
// layout, not against the tables of platform/text.cpp.
#include <QtTest>

#include "controls/tests/control_character_rows.h"
#include "platform/text.h"

class ShownOrderTest : public QObject {
    Q_OBJECT
private slots:
    // Every code point that Qt lays out right to left (bidirectional class R, AL or AN, assigned
    // or not, or a control that starts such a run) shows as a mark or held in its stored order:
    // none is missed by the blocks the shown texts look for.
    void everyRightToLeftCharacterIsMarkedOrHeld() {
        const QString held = QStringLiteral("\u2066\u202D");
        int rightToLeft = 0;
        for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
            if (cp >= 0xD800 && cp <= 0xDFFF)
                continue;
            switch (QChar::direction(cp)) {
                case QChar::DirR:
                case QChar::DirAL:
                case QChar::DirAN:
                case QChar::DirRLE:
                case QChar::DirRLO:
                case QChar::DirRLI:
                    break;
                default:
                    continue;
            }
            ++rightToLeft;
            const QString text = QString::fromUcs4(&cp, 1);
            const QString shown =
                QString::fromStdString(platform::MarkControlCharacters(text.toStdString()));
            QVERIFY2(shown.startsWith(held) || shown.startsWith(QStringLiteral("<U+")),
                     qPrintable(QString::number(cp, 16)));
        }
        QVERIFY(rightToLeft > 1000);
    }

    // Each name of the pairs, alone and inside a line of our own, lays out in the order of its
    // characters; the first would not without its hold (the second may: "1-א" reads as itself).
    void namesLayOutInTheirStoredOrder_data() { AddRightToLeftRows(); }
    void namesLayOutInTheirStoredOrder() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QVERIFY(!ReadsInStoredOrder(first));
        for (const QString& name : {first, second}) {
            const QString shown =
                QString::fromStdString(platform::MarkControlCharacters(name.toStdString()));
            QVERIFY2(ReadsInStoredOrder(shown), qPrintable(name));
            QVERIFY2(ReadsInStoredOrder(QStringLiteral("Проба (") + shown + u')'),
                     qPrintable(name));
        }
    }
};

QTEST_MAIN(ShownOrderTest)
#include "shownorder_test.moc"
