#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The three values the About box works out when it opens, as texts (UTF-8).

// A build date in the compiler's form "Feb 24 2011" (a day below 10 written with a blank before
// it) with the English month abbreviation, matched without regard to case, replaced by the
// Russian month name in the genitive: "24 февраля 2011", " 4 февраля 2011". An unknown month
// token stays as it is.
std::string BuildDateText(std::string_view compilerDate);

// "Версия <major>.<minor>", then " beta" when the fourth version number is 1 and " alpha" when
// it is 2.
std::string VersionText(int major, int minor, int fourth);

// "Контрольная сумма: " and the CRC in lower-case hexadecimal without leading zeros.
std::string ChecksumText(std::uint32_t crc);

// The CRC-32 of the whole file, 0 when it cannot be read.
std::uint32_t FileChecksum(const std::string& path);
