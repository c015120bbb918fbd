/*
 * Lets a text search skip stretches that cannot hold a match. add() sets a bit for each pair of
 * neighbouring bytes in a name, and Wanted turns the text looked for into bits by the same hash.
 * nextPossible() and nextImpossible(), called in turn, then bound the pieces worth reading.
 * Different pairs may share a bit, so "possible" is only a hint that the caller must confirm by
 * comparing.
 */
#include "catalogue/pair_blocks.h"

#include <algorithm>

namespace catalogue {

PairBlocks::Wanted::Wanted(std::string_view lowered)
{
    // A match begins in one block and ends at most in the next, where its pairs are looked for.
    if (lowered.size() < 2 || lowered.size() > blockBytes)
        return;
    for (std::size_t i = 0; i + 1 < lowered.size(); ++i)
        bits_.push_back(std::uint16_t(
            bitOf(static_cast<unsigned char>(lowered[i]), static_cast<unsigned char>(lowered[i + 1]))));
    // Repeated pairs need one test: "aaaa" gives the same bit three times and keeps one.
    std::sort(bits_.begin(), bits_.end());
    bits_.erase(std::unique(bits_.begin(), bits_.end()), bits_.end());
}

void PairBlocks::add(std::uint64_t offset, const char* lowered, std::size_t length)
{
    if (length < 2)
        return;
    // The last pair's first byte decides the size: two bytes at offset 16383 need block 0 alone.
    const std::uint64_t lastPair = offset + length - 2;
    if (const std::size_t need = std::size_t(lastPair >> blockShift) + 1; need > blocks_.size())
        blocks_.resize(need);
    const auto* p = reinterpret_cast<const unsigned char*>(lowered);
    for (std::size_t i = 0; i + 1 < length;) {
        // The pairs up to the end of the block at once: a name rarely crosses one.
        const std::uint64_t at = offset + i;
        Block& block = blocks_[std::size_t(at >> blockShift)];
        // Ten bytes at offset 16380 have nine pairs: the first four go to block 0, the other five
        // to block 1.
        const std::size_t stop = std::min(length - 1, i + std::size_t(blockBytes - (at & (blockBytes - 1))));
        for (; i < stop; ++i) {
            const std::uint32_t bit = bitOf(p[i], p[i + 1]);
            block[bit >> 6] |= std::uint64_t(1) << (bit & 63);
        }
    }
}

void PairBlocks::cover(std::uint64_t textLength)
{
    // Rounds up, so 16385 bytes take two blocks; blocks already there are never dropped.
    if (const auto need = std::size_t((textLength + blockBytes - 1) >> blockShift); need > blocks_.size())
        blocks_.resize(need);
}

bool PairBlocks::mayBegin(std::size_t block, const Wanted& wanted) const
{
    if (block >= blocks_.size())
        return false;  // no name has a pair there
    const Block& here = blocks_[block];
    const Block* next = block + 1 < blocks_.size() ? &blocks_[block + 1] : nullptr;
    for (const std::uint16_t bit : wanted.bits_) {
        const std::uint64_t mask = std::uint64_t(1) << (bit & 63);
        // A match beginning near the end of this block may have its later pairs in the next one,
        // so a bit in either will do.
        if (!(here[bit >> 6] & mask) && !(next && ((*next)[bit >> 6] & mask)))
            return false;
    }
    return true;
}

std::uint64_t PairBlocks::nextPossible(std::uint64_t from, std::uint64_t end, const Wanted& wanted) const
{
    if (!wanted.any())
        return from;
    for (std::uint64_t block = from >> blockShift; block << blockShift < end; ++block) {
        if (mayBegin(std::size_t(block), wanted))
            return std::max(from, block << blockShift);
        if (block >= blocks_.size())
            break;
    }
    return end;
}

std::uint64_t PairBlocks::nextImpossible(std::uint64_t from, std::uint64_t end, const Wanted& wanted) const
{
    if (!wanted.any())
        return end;
    // Starts at the block after the one holding from, which the caller already knows to be
    // possible.
    for (std::uint64_t block = (from >> blockShift) + 1; block << blockShift < end; ++block)
        if (!mayBegin(std::size_t(block), wanted))
            return block << blockShift;
    return end;
}

}  // namespace catalogue
