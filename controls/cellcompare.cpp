/*
 * Reads cell texts as hexadecimal, decimal or date values and compares them. Each reader accepts
 * only the whole text. CompareCellTexts uses a reading only when both texts pass it, and otherwise
 * tries the next one. The hex and decimal readers see the bytes with the order wrap removed, while
 * the date reader sees the original QString.
 */
#include "controls/cellcompare.h"

#include <QTimeZone>

#include "platform/cnumbers.h"
#include "platform/text.h"

namespace {

// The same six characters that isspace accepts in the C locale.
bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Uses only operator<, so it works for QDateTime as well. A NaN from the number reading compares
// equal to everything.
template <class T>
int Order(T a, T b) {
    if (a < b)
        return -1;
    if (b < a)
        return 1;
    return 0;
}

// Times without a date count from the day that date values start at.
const QDate kDayZero(1899, 12, 30);

}  // namespace

bool ReadHexCell(const std::string& text, std::uint32_t* value) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // "0x" counts as a prefix only when a digit follows; "0x" alone is the number 0 and an "x".
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        HexDigit(text[i + 2]) >= 0)
        i += 2;
    const std::size_t firstDigit = i;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && HexDigit(text[i]) >= 0; ++i) {
        magnitude = magnitude * 16 + static_cast<std::uint64_t>(HexDigit(text[i]));
        // Clamping at 2^32 - 1 keeps magnitude * 16 + 15 inside 64 bits however many digits
        // follow.
        if (magnitude > 0xFFFFFFFFu) {
            overflow = true;
            magnitude = 0xFFFFFFFFu;
        }
    }
    // Fails on no digits or on anything after them, trailing blanks included. "0x" alone reads the
    // digit 0, stops at the "x" and fails.
    if (i == firstDigit || i != text.size())
        return false;
    std::uint32_t result = static_cast<std::uint32_t>(magnitude);
    // Overflow ignores the sign: "-100000000" gives 0xFFFFFFFF. Otherwise "-1" gives 0xFFFFFFFF
    // and "-10" gives 0xFFFFFFF0.
    if (overflow)
        result = 0xFFFFFFFFu;
    else if (negative)
        result = 0u - result;
    *value = result;
    return true;
}

bool ReadNumberCell(const std::string& text, double* value) {
    // strtod stops at an embedded zero, so such a text could never be consumed whole; it is
    // refused up front, as is an empty one.
    if (text.empty() || text.find('\0') != std::string::npos)
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    const double number = platform::StrtodC(begin, &end);
    const std::size_t consumed = static_cast<std::size_t>(end - begin);
    // "12.5%" leaves one unconsumed byte, the "%", and reads as 12.5.
    if (consumed == text.size() || (consumed + 1 == text.size() && text.back() == '%')) {
        *value = number;
        return true;
    }
    return false;
}

QLocale CellDateLocale() {
    return QLocale();
}

// Short formats are tried before long ones. Within each, a full date-time comes first, then a date
// alone, then a time alone, and the first valid reading wins.
bool ReadDateCell(const QString& text, QDateTime* when) {
    if (text.trimmed().isEmpty())
        return false;
    const QLocale locale = CellDateLocale();
    // Compared as wall-clock values: no time zone rule may shift or refuse one.
    const QTimeZone utc = QTimeZone::utc();
    for (const QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QDateTime both = locale.toDateTime(text, type);
        if (both.isValid()) {
            *when = QDateTime(both.date(), both.time(), utc);
            return true;
        }
        const QDate date = locale.toDate(text, type);
        if (date.isValid()) {
            *when = QDateTime(date, QTime(0, 0), utc);
            return true;
        }
        const QTime time = locale.toTime(text, type);
        if (time.isValid()) {
            *when = QDateTime(kDayZero, time, utc);
            return true;
        }
    }
    return false;
}

// "10" and "9" both read as hex, so 0x10 = 16 orders after 9. "10" against "9.5" fails as hex on
// the dot and is compared as the numbers 10 and 9.5.
int CompareCellTexts(const QString& text1, const QString& text2) {
    // A text is ordered by what it reads, not by the characters that hold it in its order.
    const std::string bytes1 = platform::RemoveStoredOrderWrap(text1.toStdString());
    const std::string bytes2 = platform::RemoveStoredOrderWrap(text2.toStdString());

    std::uint32_t hex1 = 0;
    std::uint32_t hex2 = 0;
    if (ReadHexCell(bytes1, &hex1) && ReadHexCell(bytes2, &hex2))
        return Order(hex1, hex2);

    double number1 = 0;
    double number2 = 0;
    if (ReadNumberCell(bytes1, &number1) && ReadNumberCell(bytes2, &number2))
        return Order(number1, number2);

    QDateTime date1;
    QDateTime date2;
    if (ReadDateCell(text1, &date1) && ReadDateCell(text2, &date2))
        return Order(date1, date2);

    // When no reading fits both texts, the order falls back to their bytes.
    return platform::CompareBytes(bytes1, bytes2);
}
