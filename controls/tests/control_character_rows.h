#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QtTest>
#include <string>

#include "platform/tests/control_characters.h"
#include "platform/text.h"

// The data rows "raw" and "mark" of a Qt test that walks the table of characters shown as marks.
// The raw text is built from its UTF-16 units: fromUtf8 and fromUtf16 drop a byte order mark at
// the start.
inline void AddControlCharacterRows() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("mark");
    for (const auto& [name, raw, mark] : kControlCharacterCases) {
        const std::u16string units = platform::Utf8ToUtf16(raw);
        QTest::newRow(name) << QString(reinterpret_cast<const QChar*>(units.data()),
                                       static_cast<qsizetype>(units.size()))
                            << QString::fromUtf8(mark);
    }
}

// The data rows "first" and "second" of a Qt test that walks the pairs of right-to-left names.
inline void AddRightToLeftRows() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    for (const auto& [name, first, second] : kRightToLeftPairs)
        QTest::newRow(name) << QString::fromUtf8(first) << QString::fromUtf8(second);
}

// Whether each line of a shown text, laid out left to right as the windows lay out their texts,
// stands on the screen in the order of its characters: every cursor position lies at or right of
// the one before it. A run of right-to-left characters would step back.
inline bool ReadsInStoredOrder(const QString& shown) {
    for (const QString& text : shown.split(u'\n')) {
        QTextLayout layout(text, QFont());
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setNumColumns(text.size() + 1);
        layout.endLayout();
        qreal before = line.cursorToX(0);
        for (int position = 1; position <= text.size(); ++position) {
            if (!layout.isValidCursorPosition(position))
                continue;
            const qreal x = line.cursorToX(position);
            if (x < before)
                return false;
            before = x;
        }
    }
    return true;
}

// The shown text as it reads: without the isolate and override that hold it in its order.
inline QString Unheld(const QString& shown) {
    return QString::fromStdString(platform::RemoveStoredOrderWrap(shown.toStdString()));
}
