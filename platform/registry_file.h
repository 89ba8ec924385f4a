#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/registry_document.h"

// Reading and replacing one registry file on disk. Readers take no lock: a writer replaces the
// file by an atomic rename, so a reader sees either the old or the new file, never a mix.
namespace platform {

// A bigger file is not ours; it is treated as damaged and never read whole.
inline constexpr std::size_t kMaxRegistryFileSize = 16 * 1024 * 1024;

struct LoadedRegistryFile {
    // Never null. Shared with the store's cache: a file is parsed once per change, however often
    // it is read.
    std::shared_ptr<const RegistryDocument> document;
    // The contents could not be learned for a reason that may pass (too many open files, an
    // I/O error): readers get an empty document, and a writer must not replace the file.
    bool unavailable = false;
};

// A missing file is an empty document. One that cannot be opened for want of permission, is not
// a regular file, is too big or is not well-formed comes back damaged, with whatever part of it
// was well-formed. Never fails otherwise.
LoadedRegistryFile LoadRegistryFile(const std::string& path);

// Read-modify-write under an exclusive lock (flock on the file's path + ".lock"), so that writers
// in other processes neither interleave nor lose each other's values. change gets the file's
// current contents and returns whether it changed them; a changed document replaces the file
// atomically (temporary file in the same folder, fsync, rename, fsync of the folder). Temporary
// files a killed writer left behind are removed first. A damaged file is first kept aside under a
// new name (path + ".corrupt", then ".corrupt.1", ...). When path is a symbolic link, the write
// goes through it: the file at the end of its chain is kept aside, replaced, and has its
// temporary files and its lock beside it, so that every route to one file (a link, the file's own
// path, a folder that is a link) takes the same lock. A link that leads nowhere or loops fails
// the write (ENOENT, ELOOP). Creates the folder when missing. Returns false when the file could
// not be written; `error`, when given, then gets the system's error number of the failure
// (ENOSPC, EACCES, ENOTDIR, ...), else 0.
bool UpdateRegistryFile(const std::string& path,
                        const std::function<bool(RegistryDocument&)>& change, int* error = nullptr);

}  // namespace platform
