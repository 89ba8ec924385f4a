/*
 * Reads an integer from a dialog's text. It trims blanks and tabs from the first 31 characters and
 * requires an optional sign followed only by digits. The trimmed text then goes to platform::AtoiC
 * for the value.
 */
#include "app/settings/dialogint.h"

#include "platform/cnumbers.h"

namespace {

constexpr qsizetype kMostCharacters = 31;

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

std::optional<int> ReadDialogInt(const QString& text) {
    const QString read = text.left(kMostCharacters);
    qsizetype begin = 0;
    qsizetype end = read.size();
    while (begin < end && IsBlank(read[begin]))
        ++begin;
    while (end > begin && IsBlank(read[end - 1]))
        --end;
    qsizetype digits = begin;
    if (digits < end && (read[digits] == u'-' || read[digits] == u'+'))
        ++digits;
    // A lone sign or blank text has no digits, e.g. " + " gives nothing.
    if (digits == end)
        return std::nullopt;
    for (qsizetype i = digits; i < end; ++i) {
        if (!IsDigit(read[i]))
            return std::nullopt;
    }
    // The text handed on keeps its sign, e.g. " -42\t" passes "-42".
    return platform::AtoiC(read.mid(begin, end - begin).toStdString());
}
