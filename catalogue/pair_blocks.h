#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace catalogue {

// For each 16 KB of the catalogue's text, the pairs of neighbouring bytes its names hold in lower case,
// each hashed to one of 8,192 bits (1 KB a block): a search passes over the blocks that lack a pair of the
// text looked for without reading them, so a text that is nowhere, or only in a few places, costs a few
// reads instead of the whole text. A pair is kept in the block where its first byte lies. Pairs are only
// ever added: an edited name's old pairs stay, which costs at most a block read.
class PairBlocks {
public:
    static constexpr int blockShift = 14;
    static constexpr std::uint64_t blockBytes = std::uint64_t(1) << blockShift;

    // The bits of a lowered text's pairs; none for a text too short or too long to have them checked.
    class Wanted {
    public:
        Wanted() = default;
        explicit Wanted(std::string_view lowered);
        bool any() const { return !bits_.empty(); }

    private:
        friend class PairBlocks;
        std::vector<std::uint16_t> bits_;
    };

    void clear() { std::vector<Block>().swap(blocks_); }
    // Room for the pairs of a text this long, so that adding them moves nothing: two threads may then add
    // names of different blocks.
    void cover(std::uint64_t textLength);
    // A name's lower case, as long as the name, whose text begins at offset.
    void add(std::uint64_t offset, const char* lowered, std::size_t length);

    // Where in [from, end) of the text the first place lies at which a match of the wanted pairs can begin,
    // or end; and where, from such a place, the first after it lies at which none can.
    std::uint64_t nextPossible(std::uint64_t from, std::uint64_t end, const Wanted& wanted) const;
    std::uint64_t nextImpossible(std::uint64_t from, std::uint64_t end, const Wanted& wanted) const;

private:
    using Block = std::array<std::uint64_t, 128>;
    static std::uint32_t bitOf(unsigned char a, unsigned char b)
    {
        return (std::uint32_t(a) | std::uint32_t(b) << 8) * 0x9E3779B1u >> 19;
    }
    bool mayBegin(std::size_t block, const Wanted& wanted) const;

    std::vector<Block> blocks_;
};

}  // namespace catalogue
