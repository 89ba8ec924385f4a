#include "compoundfile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-impl.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>

#include "platform/compoundfilecheck.h"
#include "platform/compoundnames.h"
#include "platform/filesnapshot.h"

// libgsf reads the file through an input of ours that serves every read from the snapshot the
// check has read: each byte libgsf sees is the byte the check saw, however the file is rewritten
// in between, so no shape the check refuses reaches libgsf.
extern "C" {
struct QaltSnapshotInput {
    GsfInput parent;
    std::shared_ptr<platform::FileSnapshot>* snapshot;
};
struct QaltSnapshotInputClass {
    GsfInputClass parent_class;
};
}

G_DEFINE_TYPE(QaltSnapshotInput, qalt_snapshot_input, GSF_INPUT_TYPE)

namespace platform {
namespace {

QaltSnapshotInput* AsSnapshotInput(GsfInput* input) {
    return G_TYPE_CHECK_INSTANCE_CAST(input, qalt_snapshot_input_get_type(), QaltSnapshotInput);
}

// A new input on `snapshot`, positioned at its start; nullptr when memory runs out.
GsfInput* NewSnapshotInput(const std::shared_ptr<FileSnapshot>& snapshot) noexcept {
    auto* held = new (std::nothrow) std::shared_ptr<FileSnapshot>(snapshot);
    if (held == nullptr) {
        return nullptr;
    }
    auto* input = static_cast<GsfInput*>(g_object_new(qalt_snapshot_input_get_type(), nullptr));
    AsSnapshotInput(input)->snapshot = held;
    gsf_input_set_size(input, static_cast<gsf_off_t>(snapshot->size()));
    return input;
}

GsfInput* SnapshotInputDup(GsfInput* input, GError** /*error*/) {
    return NewSnapshotInput(*AsSnapshotInput(input)->snapshot);
}

// libgsf has checked that the bytes lie within the size and moves the position itself.
const guint8* SnapshotInputRead(GsfInput* input, std::size_t count, guint8* buffer) {
    const unsigned char* bytes = (*AsSnapshotInput(input)->snapshot)
                                     ->Bytes(static_cast<std::uint64_t>(input->cur_offset), count);
    if (bytes == nullptr || buffer == nullptr) {
        return bytes;
    }
    std::memcpy(buffer, bytes, count);
    return buffer;
}

gboolean SnapshotInputSeek(GsfInput* /*input*/, gsf_off_t /*offset*/, GSeekType /*whence*/) {
    return FALSE;
}

}  // namespace
}  // namespace platform

static void qalt_snapshot_input_init(QaltSnapshotInput* input) {
    input->snapshot = nullptr;
}

static void QaltSnapshotInputFinalize(GObject* object) {
    auto* input = reinterpret_cast<QaltSnapshotInput*>(object);
    delete input->snapshot;
    input->snapshot = nullptr;
    G_OBJECT_CLASS(qalt_snapshot_input_parent_class)->finalize(object);
}

static void qalt_snapshot_input_class_init(QaltSnapshotInputClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = QaltSnapshotInputFinalize;
    GsfInputClass* input = GSF_INPUT_CLASS(klass);
    input->Dup = platform::SnapshotInputDup;
    input->Read = platform::SnapshotInputRead;
    input->Seek = platform::SnapshotInputSeek;
}

namespace platform {
namespace {

void EnsureGsfInitialised() {
    static const bool initialised = [] {
        gsf_init();
        return true;
    }();
    (void)initialised;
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

std::unique_ptr<CompoundFile> CompoundFile::Open(const std::string& path) noexcept {
    return Open(path, {});
}

std::unique_ptr<CompoundFile> CompoundFile::Open(
    const std::string& path, const std::function<void()>& betweenCheckAndParse) noexcept {
    try {
        EnsureGsfInitialised();
        const std::shared_ptr<FileSnapshot> snapshot =
            FileSnapshot::Open(path, kMaxCompoundFileSize);
        if (snapshot == nullptr || !CompoundFileWithinLimits(*snapshot)) {
            return nullptr;
        }
        if (betweenCheckAndParse) {
            betweenCheckAndParse();
        }
        GObjectRef input(NewSnapshotInput(snapshot));
        if (input.get() == nullptr) {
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
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<CompoundStream> CompoundFile::OpenStream(const std::string& name) const {
    GsfInfile* root = GSF_INFILE(root_.get());
    const std::optional<std::u16string> wanted = CompoundNameKey(name);
    if (!wanted) {
        return nullptr;
    }
    // libgsf finds a child by index with a walk along its list; the directory check at opening
    // keeps that list short. The check has refused two entries of one name, but libgsf reads a
    // name whose bytes pass for UTF-8 as 8-bit text rather than UTF-16, so two of its names may
    // still compare equal: such a name opens nothing rather than the first of them.
    int match = -1;
    const int count = gsf_infile_num_children(root);
    for (int i = 0; i < count; ++i) {
        const char* childName = gsf_infile_name_by_index(root, i);
        if (childName == nullptr || CompoundNameKey(childName) != wanted) {
            continue;
        }
        if (match >= 0) {
            return nullptr;
        }
        match = i;
    }
    if (match < 0) {
        return nullptr;
    }
    GObjectRef child(gsf_infile_child_by_index(root, match));
    if (child.get() == nullptr) {
        return nullptr;
    }
    // A storage lists its children; a stream has none to list.
    if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
        return nullptr;
    }
    return std::make_unique<CompoundStream>(std::move(child));
}

}  // namespace platform
