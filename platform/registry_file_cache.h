#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry_document.h"

// The document last read from or written to each registry file, so that a file is parsed at most
// once per change however many values the program reads (start-up reads several hundred).
namespace platform {

// What tells one state of a file from another without reading it. Every write of the store
// replaces the file by a new one (a new inode, a new modification time).
struct RegistryFileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    time_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    static RegistryFileIdentity Of(const struct stat& status);
    bool operator==(const RegistryFileIdentity&) const = default;
};

struct CachedRegistryFile {
    RegistryFileIdentity identity;
    // Of a file that was not yet settled when read; a settled one is known by its identity.
    std::optional<std::size_t> contentHash;
    std::shared_ptr<const RegistryDocument> document;
};

std::size_t RegistryContentHash(std::string_view bytes);

// True when the file was last modified long enough ago that no later file can share its
// identity. A file modified just now may be replaced within the same tick of the file system's
// clock by one of the same size that reuses the inode; then only its contents tell them apart.
bool IsSettled(const RegistryFileIdentity& identity);

// The cached document when the file at path still has this identity and is settled. A cached
// document of another identity is dropped at once, so that it is freed before the file is parsed
// again.
std::shared_ptr<const RegistryDocument> FindCachedByIdentity(const std::string& path,
                                                             const RegistryFileIdentity& identity);
// The cached document when the file at path has this identity and these contents.
std::shared_ptr<const RegistryDocument> FindCachedByContent(const std::string& path,
                                                            const RegistryFileIdentity& identity,
                                                            std::size_t contentHash);
void StoreCached(const std::string& path, CachedRegistryFile file);

}  // namespace platform
