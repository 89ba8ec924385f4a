#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <string>

// How the editable list orders two cell texts when it sorts by a column. The first reading that
// both texts pass decides: hexadecimal integer, decimal number (a final "%" allowed), date, and
// at last the bytes of the Windows-1251 text. A shown text is read without the isolate and
// override that hold it in its order (platform::RemoveStoredOrderWrap). Returns <0, 0 or >0.
int CompareCellTexts(const QString& text1, const QString& text2);

// The whole text as an unsigned 32-bit hexadecimal number, as strtoul with base 16 reads it:
// leading blanks, a sign and a "0x" prefix are accepted; a minus sign negates modulo 2^32 and a
// value beyond 32 bits gives 0xFFFFFFFF.
bool ReadHexCell(const std::string& text, std::uint32_t* value);

// The whole text, or all of it but a final "%", as strtod reads it in the C locale.
bool ReadNumberCell(const std::string& text, double* value);

// The text as a date, a time or both, in one of the formats of CellDateLocale().
bool ReadDateCell(const QString& text, QDateTime* when);

// The locale whose date and time formats the date reading uses: the program's default locale,
// which is the desktop's unless the program sets another.
QLocale CellDateLocale();
