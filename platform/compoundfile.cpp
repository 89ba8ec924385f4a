#include "compoundfile.h"

#include <fcntl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/compoundfilecheck.h"

namespace platform {
namespace {

void EnsureGsfInitialised() {
    static const bool initialised = [] {
        gsf_init();
        return true;
    }();
    (void)initialised;
}

// Opens a regular file for reading without blocking on FIFOs or devices; nullptr otherwise, and
// for a compound file whose layout is beyond what libgsf can open safely.
std::FILE* OpenRegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !CompoundFileWithinLimits(fd, static_cast<std::uint64_t>(st.st_size))) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
    }
    return file;
}

// A UTF-8 text folded for caseless comparison.
std::string CaseFolded(const char* text, gssize length = -1) {
    gchar* folded = g_utf8_casefold(text, length);
    std::string result = folded != nullptr ? folded : "";
    g_free(folded);
    return result;
}

}  // namespace

GObjectRef& GObjectRef::operator=(GObjectRef&& other) noexcept {
    if (this != &other) {
        if (object_ != nullptr) {
            g_object_unref(object_);
        }
        object_ = other.object_;
        other.object_ = nullptr;
    }
    return *this;
}

GObjectRef::~GObjectRef() {
    if (object_ != nullptr) {
        g_object_unref(object_);
    }
}

CompoundStream::CompoundStream(GObjectRef input) : input_(std::move(input)) {}

std::uint64_t CompoundStream::Seek(std::int64_t offset, SeekOrigin origin) {
    GsfInput* input = GSF_INPUT(input_.get());
    const auto size = static_cast<std::uint64_t>(std::max<gsf_off_t>(0, gsf_input_size(input)));
    const auto position = static_cast<std::uint64_t>(std::max<gsf_off_t>(0, gsf_input_tell(input)));
    const std::uint64_t target = SeekTarget(position, size, offset, origin);
    if (gsf_input_seek(input, static_cast<gsf_off_t>(target), G_SEEK_SET)) {
        throw StreamError("cannot seek in the stream");
    }
    return target;
}

std::size_t CompoundStream::Read(void* buffer, std::size_t count) {
    GsfInput* input = GSF_INPUT(input_.get());
    const gsf_off_t remaining = gsf_input_remaining(input);
    const std::size_t n =
        remaining <= 0 ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(count, remaining));
    if (n == 0) {
        return 0;
    }
    if (gsf_input_read(input, n, static_cast<guint8*>(buffer)) == nullptr) {
        throw StreamError("cannot read the stream");
    }
    return n;
}

std::unique_ptr<CompoundFile> CompoundFile::Open(const std::string& path) {
    EnsureGsfInitialised();
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) {
        return nullptr;
    }
    // The input owns the FILE from here on and closes it.
    GObjectRef input(gsf_input_stdio_new_FILE(path.c_str(), file, FALSE));
    if (input.get() == nullptr) {
        std::fclose(file);
        return nullptr;
    }
    GError* error = nullptr;
    GObjectRef root(gsf_infile_msole_new(GSF_INPUT(input.get()), &error));
    if (error != nullptr) {
        g_error_free(error);
    }
    if (root.get() == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<CompoundFile>(new CompoundFile(std::move(root)));
}

std::unique_ptr<CompoundStream> CompoundFile::OpenStream(const std::string& name) const {
    GsfInfile* root = GSF_INFILE(root_.get());
    const std::string wanted = CaseFolded(name.c_str(), static_cast<gssize>(name.size()));
    // libgsf finds a child by index with a walk along its list; the directory check at opening
    // keeps that list short.
    const int count = gsf_infile_num_children(root);
    for (int i = 0; i < count; ++i) {
        const char* childName = gsf_infile_name_by_index(root, i);
        if (childName == nullptr || CaseFolded(childName) != wanted) {
            continue;
        }
        GObjectRef child(gsf_infile_child_by_index(root, i));
        if (child.get() == nullptr) {
            return nullptr;
        }
        // A storage lists its children; a stream has none to list.
        if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
            return nullptr;
        }
        return std::make_unique<CompoundStream>(std::move(child));
    }
    return nullptr;
}

}  // namespace platform
