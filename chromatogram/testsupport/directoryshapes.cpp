/*
 * Builds compound files byte by byte with hand-chosen directory trees. Each shape function fills a
 * vector of Entry records, with entry 0 as the root and links given as indices into that vector,
 * and passes it to Write. Write lays out a 4096-byte-sector file: a header, the allocation-table
 * sectors, then the directory sectors. Every entry gets an end-of-chain start sector, so no stream
 * data is stored even when a size is given. WriteHugeTableFile instead writes only a
 * 512-byte-sector header and uses truncate to extend it into a sparse file whose header claims
 * many table sectors.
 */
#include "chromatogram/testsupport/directoryshapes.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "chromatogram/testsupport/compoundfilewriter.h"

namespace stgwriter {
namespace {

constexpr std::size_t kSectorSize = 4096;
constexpr std::size_t kEntrySize = 128;
// 4096 / 128 = 32 directory entries fit in one sector.
constexpr std::size_t kEntriesPerSector = kSectorSize / kEntrySize;
// Each allocation-table link is 4 bytes, so one table sector maps 1024 sectors.
constexpr std::size_t kLinksPerSector = kSectorSize / 4;
// kNoEntry and kFreeSector share one value. The first is used in directory links, the second in
// allocation-table slots.
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kTableSector = 0xFFFFFFFD;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;

// Values stored in the type byte at offset 0x42 of a directory entry.
enum : unsigned char { kStorage = 1, kStream = 2, kRoot = 5 };

// The left, right and child fields are indices into the entries vector. They equal directory entry
// numbers because Write stores the entries in vector order.
struct Entry {
    std::string name;
    unsigned char type = kStream;
    std::uint32_t left = kNoEntry;
    std::uint32_t right = kNoEntry;
    std::uint32_t child = kNoEntry;
    std::uint32_t size = 0;
    bool eightBitName = false;  // the name's bytes as they are, not widened to UTF-16
};

// Little-endian store at a byte offset. The caller must have sized `out` to reach at + 1.
void Put16(Bytes& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<unsigned char>(v);
    out[at + 1] = static_cast<unsigned char>(v >> 8);
}

void Put32(Bytes& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<unsigned char>(v >> (8 * i));
    }
}

// The header fields every file here shares: the signature, version 3 (512-byte sectors) or 4
// (4096-byte ones), 64-byte mini sectors, the usual mini-stream cutoff and no mini table.
void PutHeaderStart(Bytes& out, std::uint16_t sectorShift) {
    static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(kSignature), std::end(kSignature), out.begin());
    Put16(out, 0x18, 0x3E);
    // Shift 9 gives major version 3; any other shift gives 4.
    Put16(out, 0x1A, sectorShift == 9 ? 3 : 4);
    Put16(out, 0x1C, 0xFFFE);
    Put16(out, 0x1E, sectorShift);
    Put16(out, 0x20, 6);
    Put32(out, 0x38, 4096);
    Put32(out, 0x3C, kEndOfChain);
}

// Header sector, allocation-table sectors, then the directory sectors; entry 0 is the root.
Bytes Write(const std::vector<Entry>& entries) {
    // Rounds up, so 33 entries take 2 directory sectors. The root entry means there is always at
    // least one.
    const std::size_t dirSectors = (entries.size() + kEntriesPerSector - 1) / kEntriesPerSector;
    // The table must hold one link for each of its own sectors and each directory sector. The
    // header is not a numbered sector. Example: 1250 directory sectors need 2 table sectors, since
    // 2048 >= 1252.
    std::size_t tableSectors = 1;
    while (tableSectors * kLinksPerSector < tableSectors + dirSectors) {
        ++tableSectors;
    }
    // The header is padded to a full 4096-byte sector. One table sector plus one directory sector
    // gives 12288 bytes.
    Bytes out((1 + tableSectors + dirSectors) * kSectorSize, 0);
    PutHeaderStart(out, 12);
    Put32(out, 0x28, static_cast<std::uint32_t>(dirSectors));
    Put32(out, 0x2C, static_cast<std::uint32_t>(tableSectors));
    // The directory starts right after the table sectors, which occupy sectors 0 to tableSectors -
    // 1.
    Put32(out, 0x30, static_cast<std::uint32_t>(tableSectors));
    Put32(out, 0x44, kEndOfChain);
    // The header's 109 table-sector slots list sectors 0, 1, ... in order; the remaining slots are
    // marked free.
    for (std::size_t i = 0; i < 109; ++i) {
        Put32(out, 0x4C + 4 * i, i < tableSectors ? static_cast<std::uint32_t>(i) : kFreeSector);
    }
    // Sector n starts after the header sector, at (1 + n) * 4096.
    const auto sectorAt = [](std::size_t sector) { return (1 + sector) * kSectorSize; };
    // The table sectors are contiguous from sector 0, so sectorAt(0) + 4 * s addresses link s
    // across all of them. Directory sectors are chained one to the next and end with end-of-chain.
    for (std::size_t s = 0; s < tableSectors * kLinksPerSector; ++s) {
        std::uint32_t link = kFreeSector;
        if (s < tableSectors) {
            link = kTableSector;
        } else if (s < tableSectors + dirSectors) {
            link =
                s + 1 < tableSectors + dirSectors ? static_cast<std::uint32_t>(s + 1) : kEndOfChain;
        }
        Put32(out, sectorAt(0) + 4 * s, link);
    }
    // Every slot of the directory sectors gets no-entry links, so slots past entries.size() stay
    // as zeroed, unlinked entries.
    for (std::size_t i = 0; i < dirSectors * kEntriesPerSector; ++i) {
        const std::size_t at = sectorAt(tableSectors) + i * kEntrySize;
        Put32(out, at + 0x44, kNoEntry);
        Put32(out, at + 0x48, kNoEntry);
        Put32(out, at + 0x4C, kNoEntry);
        if (i >= entries.size()) {
            continue;
        }
        const Entry& entry = entries[i];
        // A unit of 1 writes one byte per character. A unit of 2 writes each character's byte as
        // the low byte of a UTF-16 unit, with the high byte left zero. At most 31 characters are
        // written, which leaves room for the terminator in the 64-byte name field.
        const std::size_t unit = entry.eightBitName ? 1 : 2;
        for (std::size_t c = 0; c < entry.name.size() && c < 31; ++c) {
            out[at + unit * c] = static_cast<unsigned char>(entry.name[c]);
        }
        // The length counts bytes including the terminator: "Inner" gives 12 in UTF-16 and 6 as
        // eight-bit.
        Put16(out, at + 0x40, static_cast<std::uint16_t>(unit * (entry.name.size() + 1)));
        out[at + 0x42] = entry.type;
        // Colour flag 1 (black) for every entry.
        out[at + 0x43] = 1;
        Put32(out, at + 0x44, entry.left);
        Put32(out, at + 0x48, entry.right);
        Put32(out, at + 0x4C, entry.child);
        // The start sector is always end-of-chain, so a nonzero size has no data sectors behind
        // it.
        Put32(out, at + 0x74, kEndOfChain);
        Put32(out, at + 0x78, entry.size);
    }
    return out;
}

// `child` is the entry number of the root's top sibling, or kNoEntry for an empty root.
Entry Root(std::uint32_t child) {
    return {"Root Entry", kRoot, kNoEntry, kNoEntry, child};
}

// Prefix and number; appended rather than added, which GCC 12 misreads as an overlapping copy.
std::string Numbered(char prefix, std::size_t i) {
    std::string name(1, prefix);
    name += std::to_string(i);
    return name;
}

}  // namespace

// For example, "S0" or "S12".
std::string ShapeStreamName(std::size_t i) {
    return Numbered('S', i);
}

// Appends `streams` streams, each the right sibling of the one before.
static void AppendStreamChain(std::vector<Entry>& entries, std::size_t streams) {
    // The new entries start at `first`, so right links point to actual entry numbers. The last
    // stream keeps kNoEntry.
    const std::size_t first = entries.size();
    for (std::size_t i = 0; i < streams; ++i) {
        Entry entry{ShapeStreamName(i)};
        if (i + 1 < streams) {
            entry.right = static_cast<std::uint32_t>(first + i + 1);
        }
        entries.push_back(entry);
    }
}

Bytes SiblingChainFile(std::size_t streams) {
    // The chain starts at entry 1, unless there are no streams.
    std::vector<Entry> entries = {Root(streams > 0 ? 1 : kNoEntry)};
    AppendStreamChain(entries, streams);
    return Write(entries);
}

// Entry i + 1 is storage D{i}, whose child is entry i + 2. With depth 2: root→1 (D0)→2 (D1)→3
// (Inner). With depth 0, the root's child is Inner itself.
Bytes NestedStoragesFile(std::size_t depth) {
    std::vector<Entry> entries = {Root(1)};
    for (std::size_t i = 0; i < depth; ++i) {
        entries.push_back(
            {Numbered('D', i), kStorage, kNoEntry, kNoEntry, static_cast<std::uint32_t>(i + 2)});
    }
    entries.push_back({"Inner"});
    return Write(entries);
}

Bytes StreamBesideRootFile(std::size_t streams, std::uint32_t besideSize) {
    // Entry 1 is the stream beside the root; entries 2 on the chain below it.
    std::vector<Entry> entries = {
        {"Root Entry", kRoot, kNoEntry, 1, kNoEntry},
        {"Beside", kStream, kNoEntry, kNoEntry, streams > 0 ? 2 : kNoEntry, besideSize}};
    AppendStreamChain(entries, streams);
    return Write(entries);
}

Bytes BalancedDirectoryFile(std::size_t streams) {
    // Entry i + 1 is stream i; each range of streams is rooted at its middle one.
    std::vector<Entry> entries = {Root(kNoEntry)};
    for (std::size_t i = 0; i < streams; ++i) {
        entries.push_back({ShapeStreamName(i)});
    }
    // Maps the half-open stream range [lo, hi) to the entry number of its middle stream, or
    // kNoEntry when the range is empty. With 5 streams, rootOf(0, 5) = 3 (stream 2); its left
    // range [0, 2) gives entry 2 and its right range [3, 5) gives entry 5.
    const auto rootOf = [](std::size_t lo, std::size_t hi) {
        return lo < hi ? static_cast<std::uint32_t>((lo + hi) / 2 + 1) : kNoEntry;
    };
    entries[0].child = rootOf(0, streams);
    std::vector<std::pair<std::size_t, std::size_t>> ranges = {{0, streams}};
    // An explicit stack replaces recursion. Each non-empty range sets the links of its own middle
    // entry exactly once.
    while (!ranges.empty()) {
        const auto [lo, hi] = ranges.back();
        ranges.pop_back();
        if (lo >= hi) {
            continue;
        }
        const std::size_t mid = (lo + hi) / 2;
        entries[mid + 1].left = rootOf(lo, mid);
        entries[mid + 1].right = rootOf(mid + 1, hi);
        ranges.push_back({lo, mid});
        ranges.push_back({mid + 1, hi});
    }
    return Write(entries);
}

Bytes EightBitNameTwinFile(const std::string& name) {
    Entry eightBit{name};
    eightBit.eightBitName = true;
    // Entry 1 has the UTF-16 name and entry 2 as its right sibling. Entry 2 holds the same
    // characters stored as single bytes.
    return Write({Root(1), {name, kStream, kNoEntry, 2}, eightBit});
}

bool WriteHugeTableFile(const std::string& path, std::uint64_t apparentSize) {
    constexpr std::size_t kSmallSector = 512;
    constexpr std::uint64_t kLinksPerSmallSector = kSmallSector / 4;
    constexpr std::uint64_t kHeaderSlots = 109;
    // Anything smaller than the header itself is refused.
    if (apparentSize < kSmallSector) {
        return false;
    }
    // Counts the sectors after the header, rounded up. An apparent size of 524800 gives (524288 +
    // 511) / 512 = 1024.
    const std::uint64_t sectors = (apparentSize - kSmallSector + kSmallSector - 1) / kSmallSector;
    // Rounds down to 128 links per table sector, so 1024 sectors give 8 table sectors.
    const std::uint64_t tableSectors = sectors / kLinksPerSmallSector;
    const std::uint64_t extended = tableSectors > kHeaderSlots ? tableSectors - kHeaderSlots : 0;
    // Each extension sector lists 127 table sectors plus a next link, so this rounds up. For
    // example, 128 extended sectors need 2 extensions.
    const std::uint64_t extensions =
        (extended + kLinksPerSmallSector - 2) / (kLinksPerSmallSector - 1);
    Bytes header(kSmallSector, 0);
    PutHeaderStart(header, 9);
    Put32(header, 0x2C, static_cast<std::uint32_t>(tableSectors));
    Put32(header, 0x30, 0);
    // When extensions exist, the chain starts at sector 0.
    Put32(header, 0x44, extensions > 0 ? 0 : kEndOfChain);
    Put32(header, 0x48, static_cast<std::uint32_t>(extensions));
    for (std::size_t i = 0; i < kHeaderSlots; ++i) {
        // Every listed table sector is sector 0. That sector lies in the unwritten, sparse part of
        // the file.
        Put32(header, 0x4C + 4 * i, i < tableSectors ? 0 : kFreeSector);
    }
    // Writes the header, then grows the file to apparentSize. Returns false if either step fails.
    return WriteFileBytes(path, header) &&
           ::truncate(path.c_str(), static_cast<off_t>(apparentSize)) == 0;
}

}  // namespace stgwriter
