#pragma once

#include <QString>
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
