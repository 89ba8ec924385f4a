#include "platform/registry_file_cache.h"

#include <time.h>

#include <functional>
#include <list>
#include <mutex>
#include <utility>

namespace platform {

namespace {

// A file modified at least this long ago is settled: any later file gets a later time, even on
// file systems that keep times to the second or two. Until then its identity alone is not
// trusted.
constexpr time_t kSettledAfterSeconds = 3;

// The two hive files, and a few more for tests that each use their own.
constexpr std::size_t kMaxCachedFiles = 4;

struct Cache {
    std::mutex mutex;
    std::list<std::pair<std::string, CachedRegistryFile>> files;  // most recently used first

    // The entry for path, moved to the front; null when there is none.
    CachedRegistryFile* Find(const std::string& path) {
        for (auto it = files.begin(); it != files.end(); ++it) {
            if (it->first == path) {
                files.splice(files.begin(), files, it);
                return &files.front().second;
            }
        }
        return nullptr;
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

bool IsSettled(const RegistryFileIdentity& identity) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return identity.modifiedSeconds < now.tv_sec - kSettledAfterSeconds;
}

RegistryFileIdentity RegistryFileIdentity::Of(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
            status.st_mtim.tv_nsec};
}

std::size_t RegistryContentHash(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

std::shared_ptr<const RegistryDocument> FindCachedByIdentity(const std::string& path,
                                                             const RegistryFileIdentity& identity) {
    Cache& cache = TheCache();
    const std::lock_guard<std::mutex> guard(cache.mutex);
    CachedRegistryFile* cached = cache.Find(path);
    if (cached == nullptr) {
        return nullptr;
    }
    if (!(cached->identity == identity)) {
        cache.files.pop_front();  // Find moved it to the front
        return nullptr;
    }
    return IsSettled(identity) ? cached->document : nullptr;
}

std::shared_ptr<const RegistryDocument> FindCachedByContent(const std::string& path,
                                                            const RegistryFileIdentity& identity,
                                                            std::size_t contentHash) {
    Cache& cache = TheCache();
    const std::lock_guard<std::mutex> guard(cache.mutex);
    const CachedRegistryFile* cached = cache.Find(path);
    return cached != nullptr && cached->identity == identity && cached->contentHash == contentHash
               ? cached->document
               : nullptr;
}

void StoreCached(const std::string& path, CachedRegistryFile file) {
    Cache& cache = TheCache();
    const std::lock_guard<std::mutex> guard(cache.mutex);
    if (CachedRegistryFile* cached = cache.Find(path)) {
        *cached = std::move(file);
        return;
    }
    cache.files.emplace_front(path, std::move(file));
    if (cache.files.size() > kMaxCachedFiles) {
        cache.files.pop_back();
    }
}

}  // namespace platform
