#pragma once

#include <gtest/gtest.h>

#include "chromatogram/recordreader.h"
#include "chromatogram/testsupport/stgrecords.h"
#include "platform/bytestream.h"

// A stream over bytes the test keeps alive.
inline platform::MemoryStream StreamOf(const stgwriter::Bytes& bytes) {
    return platform::MemoryStream(bytes.data(), bytes.size());
}

// Why `read` raised RecordReadError; a test failure when it did not.
template <class Read>
RecordReadError::Cause FailureCause(Read&& read) {
    try {
        read();
    } catch (const RecordReadError& error) {
        return error.cause();
    }
    ADD_FAILURE() << "no RecordReadError";
    return RecordReadError::FileError;
}
