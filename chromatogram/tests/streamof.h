#pragma once

#include "chromatogram/testsupport/stgrecords.h"
#include "platform/bytestream.h"

// A stream over bytes the test keeps alive.
inline platform::MemoryStream StreamOf(const stgwriter::Bytes& bytes) {
    return platform::MemoryStream(bytes.data(), bytes.size());
}
