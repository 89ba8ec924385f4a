/*
 * Implements a linear-probing hash table of positions into the caller's text list, hashed with
 * HashNoCaseLocale and confirmed with EqualsNoCaseLocale. Add and Append both go through
 * EmptySlotFor, which grows the table before probing so that it stays at most half full. Grow
 * re-places each filled slot by its stored hash and never reads the list.
 */
#include "platform/nocaseindex.h"

#include "platform/text.h"

namespace platform {

NoCaseKey::NoCaseKey(std::string_view text) : text(text), hash(HashNoCaseLocale(text)) {}

std::size_t NoCaseIndex::SlotOf(const NoCaseKey& key, const std::vector<std::string>& list) const {
    const std::size_t mask = slots_.size() - 1;
    // Probing stops at the first empty slot or at a match, and the table is never full, so the
    // loop ends. Stored hashes are compared first, which skips most text comparisons.
    for (std::size_t i = key.hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.position == kNone ||
            (slot.hash == key.hash && EqualsNoCaseLocale(list[slot.position], key.text))) {
            return i;
        }
    }
}

std::size_t NoCaseIndex::Find(const NoCaseKey& key, const std::vector<std::string>& list) const {
    // An index that has taken nothing in may still have no slots, so no probing is done.
    if (size_ == 0) {
        return kNone;
    }
    return slots_[SlotOf(key, list)].position;
}

NoCaseIndex::Slot* NoCaseIndex::EmptySlotFor(const NoCaseKey& key,
                                             const std::vector<std::string>& list) {
    // Grows when one more text would fill more than half the slots. With 16 slots, the eighth text
    // fits (16 > 16 is false) and the ninth doubles the table to 32.
    if (2 * (size_ + 1) > slots_.size()) {
        Grow();
    }
    Slot& slot = slots_[SlotOf(key, list)];
    return slot.position == kNone ? &slot : nullptr;
}

bool NoCaseIndex::Add(const std::vector<std::string>& list, std::size_t position) {
    const NoCaseKey key(list[position]);
    Slot* slot = EmptySlotFor(key, list);
    if (slot == nullptr) {
        return false;
    }
    *slot = {key.hash, position};
    ++size_;
    return true;
}

bool NoCaseIndex::Append(std::vector<std::string>& list, const NoCaseKey& key) {
    Slot* slot = EmptySlotFor(key, list);
    if (slot == nullptr) {
        return false;
    }
    // The text is in the list before the slot names its position.
    list.emplace_back(key.text);
    *slot = {key.hash, list.size() - 1};
    ++size_;
    return true;
}

void NoCaseIndex::Grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : 2 * slots_.size());
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.position == kNone) {
            continue;
        }
        std::size_t i = slot.hash & mask;
        while (slots_[i].position != kNone) {
            i = (i + 1) & mask;
        }
        slots_[i] = slot;
    }
}

}  // namespace platform
