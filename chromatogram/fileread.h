#pragma once

#include <memory>
#include <exception>
#include <string>

#include "chromatogram/recordreader.h"
#include "platform/compoundfile.h"

// Shared by the file loaders: opening required streams and turning the failures of a read into
// a false result.

// Thrown when a required stream is not in the file.
struct MissingStream {};

// Thrown when the "Time" stream places no sample: a start that is not finite or a step that is
// not a positive finite number.
struct BrokenTimeAxis {};

inline std::unique_ptr<platform::CompoundStream> OpenRequiredStream(
    const platform::CompoundFile& file, const std::string& name) {
    auto stream = file.OpenStream(name);
    if (!stream) {
        throw MissingStream{};
    }
    return stream;
}

// Runs `read`; false when a stream is missing, a record is short or bad, the time axis is broken,
// the storage reports an error, memory runs out or any other standard exception is thrown:
// whatever a file holds, it is at worst unreadable.
template <class Read>
bool ReadSucceeds(Read&& read) {
    try {
        read();
    } catch (const MissingStream&) {
        return false;
    } catch (const BrokenTimeAxis&) {
        return false;
    } catch (const RecordReadError&) {
        return false;
    } catch (const platform::StreamError&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}
