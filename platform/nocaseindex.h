#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A text with its HashNoCaseLocale, worked out once for the look-ups of one text in several
// indexes. The text must outlive the key.
struct NoCaseKey {
    explicit NoCaseKey(std::string_view text);
    std::string_view text;
    std::uint64_t hash;
};

// Positions in a list of texts, looked up by the locale comparison (EqualsNoCaseLocale) at once
// rather than by walking the list: a file may bring tens of thousands of peak names, each looked
// up among the others. The index keeps no copy of the texts, only their hashes and positions, so
// it is told the list at every call; the list may grow between calls but its entries taken in
// must stay as they are.
class NoCaseIndex {
public:
    static constexpr std::size_t kNone = SIZE_MAX;

    // The position of the first text taken in that equals `key`'s, or kNone.
    std::size_t Find(const NoCaseKey& key, const std::vector<std::string>& list) const;

    // Takes list[position] in, unless a text equal to it is there already; true when taken.
    bool Add(const std::vector<std::string>& list, std::size_t position);

    // Appends `key`'s text to the list and takes it in, unless a text equal to it is there
    // already; true when appended.
    bool Append(std::vector<std::string>& list, const NoCaseKey& key);

    // The texts taken in.
    std::size_t size() const { return size_; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::size_t position = kNone;  // kNone: an empty slot
    };
    // The slot of the key's text, or the empty slot where it would go.
    std::size_t SlotOf(const NoCaseKey& key, const std::vector<std::string>& list) const;
    // The empty slot for one more text, the table grown if need be; null when a text equal to the
    // key's is there already.
    Slot* EmptySlotFor(const NoCaseKey& key, const std::vector<std::string>& list);
    void Grow();

    std::vector<Slot> slots_;  // open addressing, a power of two long, at most half full
    std::size_t size_ = 0;
};

}  // namespace platform
