#include "import/hash_slots.h"

#include <algorithm>

namespace imports::detail {

void HashSlots::insert(std::uint64_t hash, std::uint32_t item)
{
    // Three quarters full at most: the slots a search passes over share a cache line or two, and a fuller
    // table is less memory.
    if ((used_ + 1) * 4 > slots_.size() * 3)
        resize(std::max<std::size_t>(1024, slots_.size() * 2));
    const std::size_t mask = slots_.size() - 1;
    const auto tag = std::uint32_t(hash >> 32);
    std::size_t i = tag & mask;
    while (slots_[i].item != 0)
        i = (i + 1) & mask;
    slots_[i] = {tag, item + 1};
    ++used_;
}

void HashSlots::resize(std::size_t size)
{
    std::vector<Slot> old(size);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.item == 0)
            continue;
        std::size_t i = slot.tag & mask;
        while (slots_[i].item != 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

}  // namespace imports::detail
