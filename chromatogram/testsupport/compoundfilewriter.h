#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chromatogram/testsupport/stgrecords.h"

namespace stgwriter {

// One entry of a compound file. A name with '/' puts the stream into child storages (created as
// needed); an entry with `isStorage` set is an empty storage of that name.
struct NamedStream {
    std::string name;
    Bytes data;
    bool isStorage = false;
};

// The entries of a compound file, written in this order. Tests change, cut or drop the streams of
// a well-formed file to make broken ones.
struct StgStreams {
    std::vector<NamedStream> entries;

    Bytes* Find(std::string_view name);
    void Set(std::string_view name, Bytes data);  // replaces the stream, or appends it
    void Remove(std::string_view name);
    void Truncate(std::string_view name, std::size_t size);  // no-op when it is already shorter
};

inline constexpr const char* kRawDataStream = "Raw_data";
inline constexpr const char* kTimeStream = "Time";
inline constexpr const char* kTableStream = "Table";
inline constexpr const char* kPassportStream = "Passport";

// The four streams of a document, in the order the reader reads them.
StgStreams BuildStreams(const StgDocument& document);

// Writes a compound file; false (and a message in *error when given) when it cannot be written.
bool WriteCompoundFile(const std::string& path, const StgStreams& streams,
                       std::string* error = nullptr);
bool WriteCompoundFile(const std::string& path, const StgDocument& document,
                       std::string* error = nullptr);

// The bytes of the compound file that WriteCompoundFile would write.
Bytes CompoundFileBytes(const StgStreams& streams);

// Writes bytes as they are (a file that is not a compound file, or a fuzz seed).
bool WriteFileBytes(const std::string& path, const Bytes& bytes);

}  // namespace stgwriter
