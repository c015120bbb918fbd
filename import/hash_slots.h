#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace imports::detail {

// Open addressing over 64-bit hashes; what an item is, and whether it matches, its owner says.
class HashSlots {
public:
    // The first item of this hash that matches, or -1.
    template <class Matches>
    std::int64_t find(std::uint64_t hash, const Matches& matches) const
    {
        if (slots_.empty())
            return -1;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = std::size_t(hash >> 32) & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.item == 0)
                return -1;
            if (slot.tag == std::uint32_t(hash >> 32) && matches(slot.item - 1))
                return slot.item - 1;
        }
    }
    void insert(std::uint64_t hash, std::uint32_t item);

private:
    void resize(std::size_t size);  // a power of two

    // Half a hash is enough to pass over nearly every other item, and halves the table, which for a
    // million foods is the larger part of an import's memory.
    struct Slot {
        std::uint32_t tag = 0;   // the hash's upper half, which also picks the slot
        std::uint32_t item = 0;  // 1 + the item; 0 for a free slot
    };
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace imports::detail
