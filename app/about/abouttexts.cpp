/*
 * Turns the compiler's build date, the version numbers and a file's CRC-32 into the Russian texts
 * the About box shows. MonthName maps an English month token through the table, ignoring case.
 */
#include "app/about/abouttexts.h"

#include <array>
#include <cstdio>
#include <utility>

#include "calc/crc32.h"
#include "platform/text.h"

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kMonthNames = {{
    {"Jan", "января"},
    {"Feb", "февраля"},
    {"Mar", "марта"},
    {"Apr", "апреля"},
    {"May", "мая"},
    {"Jun", "июня"},
    {"Jul", "июля"},
    {"Aug", "августа"},
    {"Sep", "сентября"},
    {"Oct", "октября"},
    {"Nov", "ноября"},
    {"Dec", "декабря"},
}};

std::string_view MonthName(std::string_view token) {
    for (const auto& [abbreviation, name] : kMonthNames) {
        if (platform::EqualsNoCaseLatinLetters(token, abbreviation))
            return name;
    }
    // An unknown token is returned unchanged, so "Xyz 12 2000" becomes "12 Xyz 2000".
    return token;
}

}  // namespace

std::string BuildDateText(std::string_view compilerDate) {
    const std::size_t firstBlank = compilerDate.find(' ');
    const std::size_t lastBlank = compilerDate.rfind(' ');
    if (firstBlank == std::string_view::npos)
        return std::string(compilerDate);  // not the compiler's form: shown as it stands
    // The day keeps its own blank in front ("Feb  4 2011" has two blanks after the month).
    std::string text(compilerDate.substr(firstBlank + 1, lastBlank - firstBlank));
    text += MonthName(compilerDate.substr(0, firstBlank));
    text += compilerDate.substr(lastBlank);
    return text;
}

std::string VersionText(int major, int minor, int fourth) {
    std::string text = "Версия " + std::to_string(major) + "." + std::to_string(minor);
    if (fourth == 1)
        text += " beta";
    else if (fourth == 2)
        text += " alpha";
    return text;
}

std::string ChecksumText(std::uint32_t crc) {
    char hex[9];
    // Nine chars hold eight hex digits and the terminator, the most a 32-bit value needs.
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(crc));
    return std::string("Контрольная сумма: ") + hex;
}

std::uint32_t FileChecksum(const std::string& path) {
    std::uint32_t crc = 0;
    // Any nonzero result from CalcFileCrc32 counts as a failure and yields 0.
    if (CCrc32::CalcFileCrc32(path.c_str(), crc) != 0)
        return 0;
    return crc;
}
