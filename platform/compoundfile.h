#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/bytestream.h"

// Read-only access to compound files (OLE structured storage) through libgsf.
namespace platform {

// Owns one reference to a GObject; releases it when destroyed.
class GObjectRef {
public:
    explicit GObjectRef(void* object = nullptr) noexcept : object_(object) {}
    GObjectRef(GObjectRef&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    GObjectRef& operator=(GObjectRef&& other) noexcept;
    GObjectRef(const GObjectRef&) = delete;
    GObjectRef& operator=(const GObjectRef&) = delete;
    ~GObjectRef();

    void* get() const { return object_; }

private:
    void* object_;
};

// One stream of a compound file. It keeps the file's reader alive by itself.
class CompoundStream : public ByteStream {
public:
    explicit CompoundStream(GObjectRef input);

    std::uint64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    std::size_t Read(void* buffer, std::size_t count) override;

private:
    GObjectRef input_;
};

// A compound file opened for reading; only streams of its root storage are opened.
class CompoundFile {
public:
    // Opens the compound file at `path` (StgOpenStorage, read-only). nullptr when the file is
    // missing, is no regular file, cannot be read, is larger than kMaxCompoundFileSize, is not a
    // compound file or one beyond what libgsf can open safely, or memory runs out. The file
    // stays open, and its bytes are read once each, as long as the file or one of its streams
    // lives: later reads see the bytes of the first one, whatever is written to the file meanwhile.
    static std::unique_ptr<CompoundFile> Open(const std::string& path) noexcept;

    // The same, running `betweenCheckAndParse` after the check has passed the file and before
    // libgsf parses it: tests change the file there.
    static std::unique_ptr<CompoundFile> Open(
        const std::string& path, const std::function<void()>& betweenCheckAndParse) noexcept;

    // Opens the stream `name` of the root storage (OpenStream); names compare case-insensitively,
    // as in the storage's directory (CompoundNameKey). nullptr when there is no such stream (a
    // storage of that name is no stream), more than one entry goes by the name or the stream
    // cannot be opened.
    std::unique_ptr<CompoundStream> OpenStream(const std::string& name) const;

private:
    explicit CompoundFile(GObjectRef root) : root_(std::move(root)) {}

    GObjectRef root_;
};

}  // namespace platform
