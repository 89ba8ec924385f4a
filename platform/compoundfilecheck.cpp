#include "compoundfilecheck.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "platform/compoundnames.h"

namespace platform {
namespace {

constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kHeaderFatSlots = 109;
constexpr std::uint32_t kMiniStreamCutoff = 4096;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kFirstSpecialSector = 0xFFFFFFFC;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

enum EntryType : unsigned char { kStorage = 1, kStream = 2, kRoot = 5 };

std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Sectors of the file as libgsf addresses them: sector 0 follows the header sector.
class Sectors {
public:
    Sectors(FileSnapshot& file, unsigned shift)
        : file_(file),
          shift_(shift),
          size_(std::size_t{1} << shift),
          count_((file.size() - kHeaderSize + size_ - 1) / size_) {}

    std::size_t size() const { return size_; }
    std::uint64_t count() const { return count_; }

    // The sector's bytes, or nullptr when it lies outside the file or cannot be read.
    const unsigned char* Read(std::uint32_t sector) {
        if (sector >= count_) {
            return nullptr;
        }
        const std::uint64_t offset = std::max<std::uint64_t>(kHeaderSize, size_) +
                                     (static_cast<std::uint64_t>(sector) << shift_);
        return file_.Bytes(offset, size_);
    }

private:
    FileSnapshot& file_;
    unsigned shift_;
    std::size_t size_;
    std::uint64_t count_;
};

// The allocation table, assembled from the sectors the header and the extension chain name.
// False when a named sector cannot be read or holds a link outside the table.
bool ReadAllocationTable(Sectors& sectors, const unsigned char* header,
                         std::vector<std::uint32_t>& table) {
    const std::size_t perSector = sectors.size() / 4;
    std::uint32_t tableSectors = U32(header + 0x2C);
    const std::uint32_t miniTableSectors = U32(header + 0x40);
    // A table of more sectors than the file needs to list its own sectors is refused: libgsf
    // keeps a bitmap over the whole table on the stack for every chain it follows.
    if (tableSectors > sectors.count() / perSector + 1 || tableSectors >= sectors.count() ||
        miniTableSectors >= sectors.count()) {
        return false;
    }
    table.assign(static_cast<std::size_t>(tableSectors) * perSector, 0);
    std::size_t filled = 0;
    auto append = [&](const std::uint32_t* list, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (filled + perSector > table.size()) {
                return false;
            }
            if (list[i] == kFreeSector) {
                std::fill_n(table.begin() + static_cast<std::ptrdiff_t>(filled), perSector,
                            kFreeSector);
                filled += perSector;
                continue;
            }
            const unsigned char* data = sectors.Read(list[i]);
            if (data == nullptr) {
                return false;
            }
            for (std::size_t k = 0; k < perSector; ++k) {
                const std::uint32_t link = U32(data + 4 * k);
                if (link >= table.size() && link < kFirstSpecialSector) {
                    return false;
                }
                table[filled++] = link;
            }
        }
        return true;
    };

    std::vector<std::uint32_t> list(std::max(kHeaderFatSlots, perSector));
    const std::size_t inHeader = std::min<std::size_t>(tableSectors, kHeaderFatSlots);
    for (std::size_t i = 0; i < inHeader; ++i) {
        list[i] = U32(header + 0x4C + 4 * i);
    }
    if (!append(list.data(), inHeader)) {
        return false;
    }
    tableSectors -= static_cast<std::uint32_t>(inHeader);
    // Further table sectors are listed in a chain of extension sectors, each ending in the link
    // to the next; the last one lists only what is left.
    std::uint32_t extension = U32(header + 0x44);
    std::uint32_t extensions = U32(header + 0x48);
    std::size_t listed = perSector - 1;
    while (extensions-- > 0) {
        const unsigned char* data = sectors.Read(extension);
        if (data == nullptr) {
            return false;
        }
        for (std::size_t k = 0; k < perSector; ++k) {
            list[k] = U32(data + 4 * k);
        }
        if (extensions == 0) {
            if (listed < tableSectors) {
                return false;
            }
            listed = tableSectors;
        } else {
            extension = list[listed];
            if (tableSectors < listed) {
                return false;
            }
            tableSectors -= static_cast<std::uint32_t>(listed);
        }
        if (!append(list.data(), listed)) {
            return false;
        }
    }
    return true;
}

// The directory's sectors in chain order, ending at the first link outside the table or at the
// first sector seen before, as libgsf reads them.
std::vector<std::uint32_t> DirectoryChain(const std::vector<std::uint32_t>& table,
                                          std::uint32_t first) {
    std::vector<std::uint32_t> chain;
    std::vector<bool> used(table.size(), false);
    for (std::uint32_t sector = first; sector < table.size() && !used[sector];
         sector = table[sector]) {
        used[sector] = true;
        chain.push_back(sector);
    }
    return chain;
}

// An entry's name as the directory holds it: the UTF-16 code units its length field counts (in
// bytes, the closing zero included) up to the first zero unit; empty when the length is 0 or more
// than the 32 units the field has room for. libgsf reads the same units.
std::u16string EntryName(const unsigned char* entry) {
    constexpr std::uint16_t kNameField = 64;
    const std::uint16_t length = U16(entry + 0x40);
    std::u16string name;
    for (std::size_t at = 0; length <= kNameField && at < length; at += 2) {
        const std::uint16_t unit = U16(entry + at);
        if (unit == 0) {
            break;
        }
        name.push_back(static_cast<char16_t>(unit));
    }
    return name;
}

// An entry reached by the walk: the storage whose child link led to it and its name's key.
struct ListedName {
    std::uint32_t storage;
    std::u16string key;

    bool operator<(const ListedName& other) const {
        return std::tie(storage, key) < std::tie(other.storage, other.key);
    }
    bool operator==(const ListedName& other) const = default;
};

// True when no storage lists two entries whose names compare equal. Readers that search the
// directory's tree by name and readers that take the first match of a list would otherwise open
// different streams of one file.
bool NamesDistinct(std::vector<ListedName>& names) {
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) == names.end();
}

// Walks the directory tree from the root without recursion, following the links libgsf
// follows. False when it reaches more than the allowed entries or one entry twice, or when one
// storage holds two entries of one name.
// libgsf takes every entry it reaches from the root through sibling links alone (no parent) for
// a root, whatever its type says: it skips the size check and follows the child link. The walk
// does the same, or a stream beside the root could hide a directory of any size below it.
bool DirectoryWithinLimits(Sectors& sectors, const std::vector<std::uint32_t>& chain,
                           std::uint64_t fileSize) {
    const std::uint64_t slots =
        (static_cast<std::uint64_t>(chain.size()) * sectors.size()) / kEntrySize + 1;
    const std::size_t perSector = sectors.size() / kEntrySize;
    std::vector<bool> seen(static_cast<std::size_t>(slots), false);
    struct Pending {
        std::uint32_t entry;
        bool topLevel;          // reached from the root through sibling links alone
        std::uint32_t storage;  // whose child link led here; kNoEntry for the top level
    };
    std::vector<Pending> pending = {{0, true, kNoEntry}};
    std::vector<ListedName> names;
    std::size_t reached = 0;
    while (!pending.empty()) {
        const auto [entry, topLevel, storage] = pending.back();
        pending.pop_back();
        if (entry == kNoEntry || entry >= slots || entry / perSector >= chain.size()) {
            continue;
        }
        if (seen[entry]) {
            return false;
        }
        seen[entry] = true;
        if (++reached > kMaxCompoundDirectoryEntries) {
            return false;
        }
        const unsigned char* data = sectors.Read(chain[entry / perSector]);
        if (data == nullptr) {
            continue;
        }
        data += (entry % perSector) * kEntrySize;
        unsigned char type = data[0x42];
        if (type != kStorage && type != kStream && type != kRoot) {
            continue;
        }
        if (topLevel) {
            type = kRoot;
        }
        if (type == kStream && U32(data + 0x78) > static_cast<std::uint32_t>(fileSize)) {
            continue;
        }
        names.push_back({storage, CompoundNameKey(EntryName(data))});
        pending.push_back({U32(data + 0x44), topLevel, storage});
        pending.push_back({U32(data + 0x48), topLevel, storage});
        if (type != kStream) {
            pending.push_back({U32(data + 0x4C), false, entry});
        }
    }
    return NamesDistinct(names);
}

}  // namespace

bool CompoundFileWithinLimits(FileSnapshot& file) {
    const unsigned char* header = file.Bytes(0, kHeaderSize);
    if (header == nullptr || std::memcmp(header, kSignature, sizeof kSignature) != 0) {
        return true;
    }
    const unsigned shift = U16(header + 0x1E);
    if ((shift != 9 && shift != 12) || U32(header + 0x38) != kMiniStreamCutoff) {
        return false;
    }
    Sectors sectors(file, shift);
    std::vector<std::uint32_t> table;
    if (!ReadAllocationTable(sectors, header, table)) {
        return false;
    }
    const std::vector<std::uint32_t> chain = DirectoryChain(table, U32(header + 0x30));
    return DirectoryWithinLimits(sectors, chain, file.size());
}

}  // namespace platform
