/*
 * Writes OLE2 compound files through libgsf for tests, either to a path or into memory. StgStreams
 * holds an ordered list of named entries, each a storage or a stream with its bytes. Set, Remove
 * and Truncate let tests edit or damage the list, and BuildStreams fills it from a document
 * through the stream encoders. WriteInto opens an MS-OLE outfile over a sink and creates each
 * entry in list order through a StorageTree, which makes parent storages on demand from
 * slash-separated names. It then closes the storages, the root and the sink in that order, and
 * every entry is attempted even after an earlier one fails.
 */
#include "chromatogram/testsupport/compoundfilewriter.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output-stdio.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

#include "chromatogram/testsupport/streamencoders.h"

namespace stgwriter {
namespace {

// This deleter lets unique_ptr release GObject references.
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using OutputPtr = std::unique_ptr<GsfOutput, GObjectUnref>;

// Storages created so far, by their path inside the file ("" is the root).
class StorageTree {
public:
    // The root is recorded but not owned: it is not in created_, so the tree never closes it.
    explicit StorageTree(GsfOutfile* root) { storages_[""] = root; }

    ~StorageTree() {
        // Children close before their parents: close in the reverse order of creation.
        for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
            gsf_output_close(it->get());
        }
    }

    // Creates missing ancestors first by recursion: for "a/b/c" it makes "a", then "a/b", then
    // "a/b/c". A failed creation returns nullptr and is not cached, so a later call tries again.
    GsfOutfile* Storage(const std::string& path) {
        if (auto found = storages_.find(path); found != storages_.end()) {
            return found->second;
        }
        const std::size_t slash = path.rfind('/');
        GsfOutfile* parent = Storage(slash == std::string::npos ? "" : path.substr(0, slash));
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        // TRUE asks for a storage, which is a directory, rather than a stream.
        GsfOutput* child = gsf_outfile_new_child(parent, name.c_str(), TRUE);
        if (child == nullptr) {
            return nullptr;
        }
        created_.emplace_back(child);
        return storages_[path] = GSF_OUTFILE(child);
    }

private:
    std::map<std::string, GsfOutfile*> storages_;
    // Holds each created storage in creation order, which the destructor walks backwards.
    std::vector<OutputPtr> created_;
};

bool WriteEntry(StorageTree& tree, const NamedStream& entry) {
    // A storage entry only needs to exist; its data is not written.
    if (entry.isStorage) {
        return tree.Storage(entry.name) != nullptr;
    }
    const std::size_t slash = entry.name.rfind('/');
    GsfOutfile* parent =
        tree.Storage(slash == std::string::npos ? "" : entry.name.substr(0, slash));
    if (parent == nullptr) {
        return false;
    }
    const std::string name = slash == std::string::npos ? entry.name : entry.name.substr(slash + 1);
    // FALSE makes a stream; a name with slashes lands inside the storages created on the way.
    OutputPtr stream(gsf_outfile_new_child(parent, name.c_str(), FALSE));
    if (!stream) {
        return false;
    }
    // Empty data skips the write call, and the stream is closed even when writing failed.
    const bool written =
        entry.data.empty() || gsf_output_write(stream.get(), entry.data.size(), entry.data.data());
    return gsf_output_close(stream.get()) && written;
}

bool WriteInto(GsfOutput* sink, const StgStreams& streams) {
    OutputPtr root(GSF_OUTPUT(gsf_outfile_msole_new(sink)));
    if (!root) {
        return false;
    }
    bool ok = true;
    {
        // The tree's scope ends before the root is closed, so every storage is closed first.
        StorageTree tree(GSF_OUTFILE(root.get()));
        for (const NamedStream& entry : streams.entries) {
            // WriteEntry runs before the test of `ok`, so a failed entry does not stop the rest.
            ok = WriteEntry(tree, entry) && ok;
        }
    }
    ok = gsf_output_close(root.get()) && ok;
    // The stdio sink writes to a temporary file and moves it into place when it is closed.
    if (!gsf_output_is_closed(sink)) {
        ok = gsf_output_close(sink) && ok;
    }
    return ok;
}

}  // namespace

// Only streams match, and the first one with that name is returned; a storage of the same name is
// skipped.
Bytes* StgStreams::Find(std::string_view name) {
    for (NamedStream& entry : entries) {
        if (!entry.isStorage && entry.name == name) {
            return &entry.data;
        }
    }
    return nullptr;
}

void StgStreams::Set(std::string_view name, Bytes data) {
    // Replacing keeps the entry's position, and entries are written in list order.
    if (Bytes* existing = Find(name)) {
        *existing = std::move(data);
    } else {
        entries.push_back({std::string(name), std::move(data)});
    }
}

void StgStreams::Remove(std::string_view name) {
    // This removes every entry of that name, storage or stream.
    std::erase_if(entries, [name](const NamedStream& entry) { return entry.name == name; });
}

void StgStreams::Truncate(std::string_view name, std::size_t size) {
    // This only shrinks: a missing stream, or one already at most `size` bytes, is left alone.
    if (Bytes* data = Find(name); data != nullptr && data->size() > size) {
        data->resize(size);
    }
}

StgStreams BuildStreams(const StgDocument& document) {
    StgStreams streams;
    // The list starts empty, so each Set appends, and the four streams are written in this order.
    streams.Set(kRawDataStream, EncodeRawData(document.signal.samples));
    streams.Set(kTimeStream, EncodeTime(document.signal.time));
    streams.Set(kTableStream, EncodeTable(document.table));
    streams.Set(kPassportStream, EncodePassport(document.passport));
    return streams;
}

bool WriteCompoundFile(const std::string& path, const StgStreams& streams, std::string* error) {
    GError* gerror = nullptr;
    OutputPtr sink(gsf_output_stdio_new(path.c_str(), &gerror));
    if (!sink) {
        // The error text is optional. GLib's message is used when one was set, and g_clear_error
        // frees it either way.
        if (error != nullptr) {
            *error = gerror != nullptr ? gerror->message : "cannot create " + path;
        }
        g_clear_error(&gerror);
        return false;
    }
    const bool ok = WriteInto(sink.get(), streams);
    if (!ok && error != nullptr) {
        *error = "cannot write the compound file " + path;
    }
    return ok;
}

bool WriteCompoundFile(const std::string& path, const StgDocument& document, std::string* error) {
    return WriteCompoundFile(path, BuildStreams(document), error);
}

Bytes CompoundFileBytes(const StgStreams& streams) {
    OutputPtr sink(gsf_output_memory_new());
    // A failed write yields an empty vector, and so does a sink with no data.
    if (!WriteInto(sink.get(), streams)) {
        return {};
    }
    // The bytes are copied out before `sink` goes out of scope and releases the memory output.
    const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    const auto size = static_cast<std::size_t>(gsf_output_size(sink.get()));
    return data == nullptr ? Bytes{} : Bytes(data, data + size);
}

bool WriteFileBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The stream's state after flush reflects any failure in opening, writing or flushing.
    return static_cast<bool>(out.flush());
}

}  // namespace stgwriter
