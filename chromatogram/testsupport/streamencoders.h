#pragma once

#include "chromatogram/testsupport/stgrecords.h"

// The bytes of each stream of a chromatogram file, in memory.
namespace stgwriter {

// "Raw_data": the samples as little-endian 32-bit floats, no header.
Bytes EncodeRawData(const std::vector<float>& samples);
// "Time": three little-endian 32-bit floats.
Bytes EncodeTime(const std::array<float, 3>& time);
// "Table": old bare records, or the header and the records of the table's layout version.
Bytes EncodeTable(const PeakTable& table);
// "Passport": magic, version and the fields that version carries.
Bytes EncodePassport(const PassportFields& passport);

// One old-layout peak record of exactly 112 bytes. The name is cut to 32 bytes (with no zero
// byte when it fills them all).
Bytes EncodeOldPeakRecord(const Peak& peak);

}  // namespace stgwriter
