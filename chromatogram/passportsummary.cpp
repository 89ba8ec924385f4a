// The passport summary: the string-table format filled printf-style, locale-independent. The
// summary is only ever shown: each text of the file is marked before it joins the summary's own
// lines and tabs.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "chromatogram/passport.h"
#include "platform/cnumbers.h"
#include "platform/text.h"

namespace {

constexpr std::string_view kSummaryFormat =
    "ПРОБА: \t%s\r\n\t%s\r\nОбъём: %g        Разведение: %g        Норма: %g\r\nДата / Время: %s   "
    "      Точка отбора:  %s\r\n\r\nАНАЛИЗ\r\nОператор: %s        Метод: %s\r\nПродолжительность: "
    "%g мин        Номер в серии: %d\r\nДата / Время анализа: %s\r\nЭлюент: %s        Реагент: "
    "%s\r\n\r\nКОММЕНТАРИЙ: %.255s";

using FormatArg = std::variant<std::string_view, double, std::int32_t>;

// printf's %g: six significant digits, trailing zeros dropped, a full stop as decimal point; a
// number that is not finite prints empty.
std::string FormatG(double value) {
    return platform::FormatGeneral(value, 6);
}

// printf's %s and %.Ns on UTF-8: the text ends at a zero byte; N counts characters.
std::string FormatS(std::string_view text, std::size_t maxChars) {
    text = text.substr(0, text.find('\0'));
    std::size_t end = 0;
    for (std::size_t chars = 0; end < text.size() && chars < maxChars; ++chars) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return std::string(text.substr(0, end));
}

// Fills the %s, %.Ns, %g and %d placeholders of `format` with `args` in order.
std::string FormatPrintf(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    auto arg = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size() || arg == args.end()) {
            out += format[i];
            continue;
        }
        std::size_t maxChars = std::string_view::npos;
        std::size_t j = i + 1;
        if (format[j] == '.') {
            maxChars = 0;
            for (++j; j < format.size() && format[j] >= '0' && format[j] <= '9'; ++j) {
                maxChars = maxChars * 10 + static_cast<std::size_t>(format[j] - '0');
            }
        }
        if (j >= format.size()) {
            out += format.substr(i);
            break;
        }
        if (format[j] == 's' && std::holds_alternative<std::string_view>(*arg)) {
            out += platform::MarkControlCharacters(
                FormatS(std::get<std::string_view>(*arg), maxChars));
        } else if (format[j] == 'g' && std::holds_alternative<double>(*arg)) {
            out += FormatG(std::get<double>(*arg));
        } else if (format[j] == 'd' && std::holds_alternative<std::int32_t>(*arg)) {
            out += std::to_string(std::get<std::int32_t>(*arg));
        } else {
            out += format.substr(i, j + 1 - i);
            i = j;
            continue;
        }
        ++arg;
        i = j;
    }
    return out;
}

}  // namespace

std::string FormatPassportTime(std::time_t time) {
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) {
        return {};
    }
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%d.%m.%y   %H:%M", &local);
    return std::string(text, length);
}

std::string CPassport::FormatPassportSummary() const {
    const std::string samplingText = FormatPassportTime(samplingTime);
    const std::string analysisText = FormatPassportTime(analysisTime);
    return FormatPrintf(kSummaryFormat, {sample, sampleNote, volume, dilution, norm, samplingText,
                                         samplingPoint, operatorName, method, duration,
                                         seriesNumber, analysisText, eluent, reagent, commentText});
}
