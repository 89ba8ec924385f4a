// Reading the component constants file: its integrity test and its parser.
#include <cstdio>
#include <optional>
#include <string>

#include "calc/componentfilecrc.h"
#include "calc/componenttable.h"
#include "calc/crc32.h"
#include "platform/cnumbers.h"
#include "platform/regularfile.h"
#include "platform/text.h"

namespace {

constexpr int kMaxRows = 95;

// Fields 1 and 2: the text without its first and last byte (the quotes, whatever they are).
std::string Unquoted(const std::string& field) {
    if (field.size() < 2) {
        return {};
    }
    return platform::Cp1251ToUtf8(std::string_view(field).substr(1, field.size() - 2));
}

void StoreField(ComponentRecord& record, int fieldNumber, const std::string& text) {
    double* const numbers[] = {&record.molarMass, &record.z0,   &record.sqrtB0,  &record.z15,
                               &record.sqrtB15,   &record.z20,  &record.sqrtB20, &record.hs25,
                               &record.hi25,      &record.hs20, &record.hi20,    &record.hs15,
                               &record.hi15,      &record.hs0,  &record.hi0};
    if (fieldNumber == 0) {
        record.componentNumber = platform::AtoiC(text);
    } else if (fieldNumber == 1) {
        record.standardName = Unquoted(text);
    } else if (fieldNumber == 2) {
        record.formula = Unquoted(text);
    } else if (fieldNumber <= 17) {
        *numbers[fieldNumber - 3] = platform::AtofC(text);
    }
    // Fields 18 to 37 are read and not kept; later ones are ignored.
}

// The file's bytes, read once and whole, when their checksum is the shipped file's.
std::optional<std::string> ReadCheckedBytes(const char* path) {
    std::optional<std::string> bytes = platform::ReadRegularFile(path, kMaxComponentFileSize);
    if (!bytes || CCrc32::CalcCrc32(*bytes) != kComponentFileCrc) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

bool CComponentTable::CheckFileCrc(const char* path) const {
    return ReadCheckedBytes(path).has_value();
}

bool CComponentTable::LoadCsv(const char* path) {
    // Read whole before it is parsed: the bytes parsed are the bytes that were checked for size.
    const std::optional<std::string> bytes = platform::ReadRegularFile(path, kMaxComponentFileSize);
    if (!bytes) {
        return false;
    }
    ParseCsv(*bytes);
    return true;
}

bool CComponentTable::LoadCheckedCsv(const char* path,
                                     const std::function<void()>& betweenCheckAndParse) {
    const std::optional<std::string> bytes = ReadCheckedBytes(path);
    if (!bytes) {
        return false;
    }
    if (betweenCheckAndParse) {
        betweenCheckAndParse();
    }
    ParseCsv(*bytes);
    return true;
}

void CComponentTable::ParseCsv(std::string_view bytes) {
    std::size_t position = 0;
    const auto next = [&]() -> int {
        return position < bytes.size() ? static_cast<unsigned char>(bytes[position++]) : EOF;
    };
    int c;
    while ((c = next()) != EOF && c != '\n') {
    }
    bool quoted = false;
    for (int row = 0; row < kMaxRows && c != EOF; ++row) {
        ComponentRecord record;
        std::string field;
        int fieldNumber = 0;
        bool lineEnded = false;
        while (!lineEnded) {
            c = next();
            if (c == EOF) {
                // A last line without a line feed is stored as if it had one.
                StoreField(record, fieldNumber, field);
                break;
            }
            switch (c) {
                case '"':
                    quoted = !quoted;
                    field += '"';
                    break;
                case ',':
                    field += fieldNumber >= 2 ? '.' : ',';
                    break;
                case ' ':
                    if (quoted) {
                        field += ' ';
                        break;
                    }
                    [[fallthrough]];
                case '\t':
                case ';':
                case '\r':
                case '\n':
                    StoreField(record, fieldNumber, field);
                    if (c == '\n') {
                        quoted = false;
                        lineEnded = true;
                    } else if (c != '\r') {
                        field.clear();
                        ++fieldNumber;
                    }
                    break;
                default:
                    field += static_cast<char>(c);
            }
        }
        if (!field.empty()) {
            components.push_back(std::move(record));
        }
    }
    LoadComponentNames();
}
