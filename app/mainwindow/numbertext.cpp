#include "app/mainwindow/numbertext.h"

#include <string>

#include "platform/cnumbers.h"

namespace {

constexpr int kSignificantDigits = 15;
constexpr qsizetype kMaxTextLength = 31;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

QString FormatExchangeNumber(double value) {
    return QString::fromStdString(platform::FormatGeneral(value, kSignificantDigits));
}

std::optional<double> ReadExchangeNumber(const QString& text) {
    // A character beyond Latin-1 or a zero character can never be part of the number: '?' in
    // their place keeps the text a failure instead of cutting it short.
    QString shown = text.left(kMaxTextLength);
    shown.replace(QChar(u'\0'), u'?');
    const std::string bytes = shown.toLatin1().toStdString();
    const char* p = bytes.c_str();
    while (IsBlank(*p))
        ++p;
    // The decimal form alone, as every stored number is read: "0x10" and "inf" are no numbers.
    // The reader says where the number ends, so a zero of any spelling ("-0", ".0") is a number.
    std::size_t consumed = 0;
    const double value = platform::ReadDecimalC(p, consumed);
    if (consumed == 0)
        return std::nullopt;
    const char* end = p + consumed;
    while (IsBlank(*end))
        ++end;
    if (*end != '\0')
        return std::nullopt;
    return value;
}
