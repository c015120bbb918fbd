#include "catalogue/name_index.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <new>
#include <string_view>
#include <system_error>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "catalogue/letter_case.h"
#include "platform/two_cores.h"

namespace catalogue {

using namespace letters;

QByteArrayView NameRows::name(std::size_t row) const
{
    const QByteArrayView whole = line(row);
    const auto* semicolon =
        static_cast<const char*>(std::memchr(whole.data(), ';', std::size_t(whole.size())));
    return semicolon ? whole.first(semicolon - whole.data()) : QByteArrayView();
}

// A text looked for: its lower case, and the bytes a place that holds it begins and ends with, in the
// cases its first and last letters can take.
struct NameIndex::Needle {
    QString lowered;
    std::string key;  // lowered, UTF-8
    std::array<char, 4> first{};
    int firsts = 0;
    std::array<char, 4> last{};
    int lasts = 0;
    PairBlocks::Wanted wanted;

    explicit Needle(const QString& text) : lowered(text.toLower())
    {
        const QByteArray utf8 = lowered.toUtf8();
        key.assign(utf8.constData(), std::size_t(utf8.size()));
        // A name holds none of the bytes that end a field or a line.
        if (key.find_first_of(std::string_view(";\r\n\0", 4)) != std::string::npos)
            key.clear();
        if (key.empty())
            return;
        const auto* begin = reinterpret_cast<const unsigned char*>(key.data());
        const auto* end = begin + key.size();
        const auto* lastStart = end - 1;
        while (lastStart > begin && (*lastStart & 0xC0) == 0x80)
            --lastStart;
        add(first, firsts, decode(begin, end).first, 0);
        add(last, lasts, decode(lastStart, end).first, -1);
        wanted = PairBlocks::Wanted(key);
    }

private:
    // The byte at (from the start, or from the end when -1) of c and of every letter that lowers to c.
    static void add(std::array<char, 4>& bytes, int& count, char32_t c, int at)
    {
        const auto put = [&](char32_t letter) {
            char utf8[4];
            const int length = int(putUtf8(utf8, letter) - utf8);
            const char b = utf8[at < 0 ? length - 1 : 0];
            if (std::find(bytes.begin(), bytes.begin() + count, b) == bytes.begin() + count &&
                count < int(bytes.size()))
                bytes[std::size_t(count++)] = b;
        };
        put(c);
        if (c == 0 || c >= 0x10000)
            return;
        if (c < 0x80) {
            if (c >= 'a' && c <= 'z')
                put(c - ('a' - 'A'));
            return;
        }
        const auto& upper = c < 0x800 ? caseTables().upper : threeByteUppers();
        for (auto it = std::lower_bound(upper.begin(), upper.end(), std::pair{char16_t(c), char16_t(0)});
             it != upper.end() && it->first == c; ++it)
            put(it->second);
    }
};

namespace {

// Each place in [begin, end) where a match of needle could begin, by its first and last bytes, in order,
// until found() says it is the one; where the scan stopped, or nullptr.
#if defined(__x86_64__) && defined(__GNUC__)
// Thirty-two places a step where the processor has AVX2 (nearly every x86-64 of the last ten years), up to
// the last full step; at moves on to where it stopped. True when found() took a place.
template <typename Found>
__attribute__((target("avx2"))) bool wideSteps(const char*& at, const char* stop, std::size_t m,
                                               const std::array<char, 4>& first, int firsts,
                                               const std::array<char, 4>& last, int lasts, Found& found)
{
    __m256i f[4], l[4];
    for (int i = 0; i < 4; ++i) {
        f[i] = _mm256_set1_epi8(first[std::size_t(std::min(i, firsts - 1))]);
        l[i] = _mm256_set1_epi8(last[std::size_t(std::min(i, lasts - 1))]);
    }
    const char* p = at;
    while (stop - p >= 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + m - 1));
        __m256i atFirst = _mm256_or_si256(_mm256_cmpeq_epi8(a, f[0]), _mm256_cmpeq_epi8(a, f[1]));
        __m256i atLast = _mm256_or_si256(_mm256_cmpeq_epi8(b, l[0]), _mm256_cmpeq_epi8(b, l[1]));
        if (firsts > 2)
            atFirst = _mm256_or_si256(
                atFirst, _mm256_or_si256(_mm256_cmpeq_epi8(a, f[2]), _mm256_cmpeq_epi8(a, f[3])));
        if (lasts > 2)
            atLast = _mm256_or_si256(atLast,
                                     _mm256_or_si256(_mm256_cmpeq_epi8(b, l[2]), _mm256_cmpeq_epi8(b, l[3])));
        auto candidates = unsigned(_mm256_movemask_epi8(_mm256_and_si256(atFirst, atLast)));
        const char* resume = p;
        for (; candidates; candidates &= candidates - 1) {
            const char* place = p + std::countr_zero(candidates);
            if (place < resume)
                continue;
            resume = found(place);
            if (!resume) {
                at = place;
                return true;
            }
        }
        p = std::max(resume, p + 32);
    }
    at = p;
    return false;
}

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

template <typename Found>
const char* scan(const char* begin, const char* end, const std::string& key, const std::array<char, 4>& first,
                 int firsts, const std::array<char, 4>& last, int lasts, Found found)
{
    const std::size_t m = key.size();
    if (std::size_t(end - begin) < m)
        return nullptr;
    const char* const stop = end - m + 1;  // the places a match can begin
    const char* p = begin;
#if defined(__x86_64__) && defined(__GNUC__)
    if (stop - p >= 64 && hasAvx2() && wideSteps(p, stop, m, first, firsts, last, lasts, found))
        return p;
#endif
#ifdef __SSE2__
    __m128i f[4], l[4];
    for (int i = 0; i < 4; ++i) {
        f[i] = _mm_set1_epi8(first[std::size_t(std::min(i, firsts - 1))]);
        l[i] = _mm_set1_epi8(last[std::size_t(std::min(i, lasts - 1))]);
    }
    while (stop - p >= 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + m - 1));
        __m128i atFirst = _mm_or_si128(_mm_cmpeq_epi8(a, f[0]), _mm_cmpeq_epi8(a, f[1]));
        __m128i atLast = _mm_or_si128(_mm_cmpeq_epi8(b, l[0]), _mm_cmpeq_epi8(b, l[1]));
        if (firsts > 2)
            atFirst = _mm_or_si128(atFirst, _mm_or_si128(_mm_cmpeq_epi8(a, f[2]), _mm_cmpeq_epi8(a, f[3])));
        if (lasts > 2)
            atLast = _mm_or_si128(atLast, _mm_or_si128(_mm_cmpeq_epi8(b, l[2]), _mm_cmpeq_epi8(b, l[3])));
        auto candidates = unsigned(_mm_movemask_epi8(_mm_and_si128(atFirst, atLast)));
        const char* resume = p;  // places before it are passed over: the rest of a line that cannot match
        for (; candidates; candidates &= candidates - 1) {
            const char* at = p + std::countr_zero(candidates);
            if (at < resume)
                continue;
            resume = found(at);
            if (!resume)
                return at;
        }
        p = std::max(resume, p + 16);
    }
#endif
    const auto in = [](char b, const std::array<char, 4>& set, int count) {
        return std::find(set.begin(), set.begin() + count, b) != set.begin() + count;
    };
    while (p < stop) {
        if (in(*p, first, firsts) && in(p[m - 1], last, lasts)) {
            const char* resume = found(p);
            if (!resume)
                return p;
            p = std::max(resume, p + 1);
        } else {
            ++p;
        }
    }
    return nullptr;
}

// scan() over the stretches of [begin, end) of text where the pair blocks let a match begin.
template <typename Found>
const char* scanWhereItCanBe(const char* text, const PairBlocks& pairs, const PairBlocks::Wanted& wanted,
                             const char* begin, const char* end, const std::string& key,
                             const std::array<char, 4>& first, int firsts, const std::array<char, 4>& last,
                             int lasts, Found found)
{
    if (!wanted.any())
        return scan(begin, end, key, first, firsts, last, lasts, found);
    const std::size_t m = key.size();
    if (std::size_t(end - begin) < m)
        return nullptr;
    const std::uint64_t stop = std::uint64_t(end - text) - m + 1;  // the places a match can begin
    std::uint64_t at = std::uint64_t(begin - text);
    while (at < stop) {
        at = pairs.nextPossible(at, stop, wanted);
        if (at >= stop)
            break;
        const std::uint64_t until = pairs.nextImpossible(at, stop, wanted);
        const char* resume = nullptr;
        if (const char* match = scan(text + at, text + until + m - 1, key, first, firsts, last, lasts,
                                     [&](const char* place) { return resume = found(place); }))
            return match;
        at = std::max(until, resume ? std::uint64_t(resume - text) : 0);
    }
    return nullptr;
}

}  // namespace

namespace {

// The rows by where they begin in the text, rows beginning at one place in their order: two stable
// counting passes of sixteen bits where the text is under 4 GB.
void sortByBegin(const NameRows& rows, std::vector<std::uint32_t>& out)
{
    const std::size_t n = rows.count;
    out.resize(n);
    std::uint64_t most = 0;
    for (std::size_t r = 0; r < n; ++r)
        most = std::max(most, std::uint64_t(rows.spans[r].begin));  // a copy: the span is packed
    if (most > UINT32_MAX) {
        for (std::size_t r = 0; r < n; ++r)
            out[r] = std::uint32_t(r);
        std::stable_sort(out.begin(), out.end(), [&](std::uint32_t a, std::uint32_t b) {
            return rows.spans[a].begin < rows.spans[b].begin;
        });
        return;
    }
    std::vector<std::uint32_t> low(n);
    std::vector<std::size_t> counts(0x10001);
    const auto key = [&](std::uint32_t r, int shift) {
        return std::size_t(rows.spans[r].begin >> shift & 0xFFFF);
    };
    for (std::size_t r = 0; r < n; ++r)
        ++counts[key(std::uint32_t(r), 0) + 1];
    for (std::size_t i = 1; i < counts.size(); ++i)
        counts[i] += counts[i - 1];
    for (std::size_t r = 0; r < n; ++r)
        low[counts[key(std::uint32_t(r), 0)]++] = std::uint32_t(r);
    std::fill(counts.begin(), counts.end(), 0);
    for (const std::uint32_t r : low)
        ++counts[key(r, 16) + 1];
    for (std::size_t i = 1; i < counts.size(); ++i)
        counts[i] += counts[i - 1];
    for (const std::uint32_t r : low)
        out[counts[key(r, 16)]++] = r;
}

}  // namespace

void BackgroundWork::start(std::function<void()> work)
{
    finish();
    try {
        thread_ = std::thread(std::move(work));
    } catch (const std::system_error&) {
    }
}

void NameIndex::reset(const NameRows& rows)
{
    ++version_;
    slow_.clear();
    pairs_.clear();
    pairsReady_ = false;
    const auto collect = [&](std::size_t first, std::size_t last, std::vector<std::uint32_t>& out) {
        for (std::size_t r = first; r < last; ++r)
            if (needsQString(rows.name(r)))
                out.push_back(std::uint32_t(r));
    };
    // In parts, one for each core worth it, joined in order.
    const int cores = platform::coresWorthFor(rows.count);
    std::vector<std::vector<std::uint32_t>> parts(static_cast<std::size_t>(cores));
    platform::onCores(cores, [&](int part) {
        collect(rows.count * std::size_t(part) / std::size_t(cores),
                rows.count * std::size_t(part + 1) / std::size_t(cores), parts[std::size_t(part)]);
    });
    for (const std::vector<std::uint32_t>& part : parts)
        slow_.insert(slow_.end(), part.begin(), part.end());
    slow_.shrink_to_fit();
}

void NameIndex::preparePairs(const NameRows& rows, bool allCores) const
{
    if (pairsReady_)
        return;
    try {
        findPairs(rows, allCores);
        pairsReady_ = true;
    } catch (const std::bad_alloc&) {
        pairs_.clear();
    }
}

void NameIndex::findPairsMeanwhile(const NameRows& rows)
{
    work_.finish();  // an earlier start's
    if (!pairsReady_)
        work_.start([this, rows] { preparePairs(rows, false); });
}

void NameIndex::usePairs(const NameRows& rows, Needle& n) const
{
    if (!n.wanted.any())
        return;
    work_.finish();
    preparePairs(rows);
    if (!pairsReady_)
        n.wanted = PairBlocks::Wanted();  // unknown: every stretch is read
}

void NameIndex::findPairs(const NameRows& rows, bool allCores) const
{
    pairs_.clear();
    std::uint64_t textEnd = 0;
    for (std::size_t r = 0; r < rows.count; ++r)
        textEnd = std::max(textEnd, rows.spans[r].begin + rows.spans[r].length);
    pairs_.cover(textEnd);
    // The text in pieces, one a core, cut at block borders so that no block is written by two: a name that
    // begins in one piece and ends in the next is added once all are done. Work of its own, beside the
    // window, leaves a core to the window.
    const int worth = platform::coresWorthFor(rows.count);
    const int cores = allCores ? worth : std::max(worth - 1, 1);
    std::vector<std::uint64_t> cuts{0};
    for (int piece = 1; piece < cores; ++piece) {
        const std::uint64_t cut =
            textEnd * std::uint64_t(piece) / std::uint64_t(cores) & ~(PairBlocks::blockBytes - 1);
        if (cut > cuts.back())
            cuts.push_back(cut);
    }
    cuts.push_back(textEnd);
    const std::size_t pieces = cuts.size() - 1;
    std::vector<std::vector<std::uint32_t>> across(pieces);
    platform::onCores(int(pieces), [&](int piece) {
        const auto p = std::size_t(piece);
        std::string lowered;
        for (std::size_t r = 0; r < rows.count; ++r) {
            const std::uint64_t begin = rows.spans[r].begin;
            if (begin < cuts[p] || begin >= cuts[p + 1])
                continue;
            const QByteArrayView name = rows.name(r);
            if (p + 1 < pieces && begin + std::uint64_t(name.size()) > cuts[p + 1])
                across[p].push_back(std::uint32_t(r));
            else
                addPairsOf(name, begin, lowered);
        }
    });
    std::string lowered;
    for (const std::vector<std::uint32_t>& names : across)
        for (const std::uint32_t r : names)
            addPairsOf(rows.name(r), rows.spans[r].begin, lowered);
}

void NameIndex::addPairsOf(QByteArrayView name, std::uint64_t offset, std::string& lowered) const
{
    if (std::size_t(name.size()) > lowered.size())
        lowered.resize(std::size_t(name.size()));
    if (lowersInPlace(name, lowered.data()))  // the others are compared through QString
        pairs_.add(offset, lowered.data(), std::size_t(name.size()));
}

void NameIndex::changed(const NameRows& rows, int row)
{
    ++version_;
    const auto at = std::lower_bound(slow_.begin(), slow_.end(), std::uint32_t(row));
    const bool listed = at != slow_.end() && *at == std::uint32_t(row);
    const QByteArrayView name = rows.name(std::size_t(row));
    const bool slow = needsQString(name);
    if (slow && !listed)
        slow_.insert(at, std::uint32_t(row));
    else if (!slow && listed)
        slow_.erase(at);
    if (slow || !pairsReady_)
        return;
    try {
        std::string lowered;
        addPairsOf(name, rows.spans[row].begin, lowered);
    } catch (const std::bad_alloc&) {
        // Without this row's pairs the others would hide it: all are found again by the next search.
        pairs_.clear();
        pairsReady_ = false;
    }
}

void NameIndex::inserted(int row)
{
    ++version_;
    for (auto it = std::lower_bound(slow_.begin(), slow_.end(), std::uint32_t(row)); it != slow_.end(); ++it)
        ++*it;
}

void NameIndex::removed(int row)
{
    ++version_;
    auto it = std::lower_bound(slow_.begin(), slow_.end(), std::uint32_t(row));
    if (it != slow_.end() && *it == std::uint32_t(row))
        it = slow_.erase(it);
    for (; it != slow_.end(); ++it)
        --*it;
}

void NameIndex::resized(std::size_t count)
{
    ++version_;
    slow_.erase(
        std::lower_bound(slow_.begin(), slow_.end(), std::uint32_t(std::min<std::size_t>(count, UINT32_MAX))),
        slow_.end());
}

void NameIndex::moved()
{
    ++version_;
    pairs_.clear();  // every pair at another place: found again at the next search
    pairsReady_ = false;
}

bool NameIndex::isSlow(int row) const
{
    return std::binary_search(slow_.begin(), slow_.end(), std::uint32_t(row));
}

void NameIndex::updateRuns(const NameRows& rows) const
{
    if (runsVersion_ == version_)
        return;
    runsVersion_ = version_;
    runs_.clear();
    scattered_ = false;
    // A run is broken where a row does not follow the one before closely: an edited row's text lies at the
    // end, and a run that went on to it would scan all that lies between. A file read out of order leaves
    // about every other row a run of its own: such rows are searched in the text's own order instead.
    constexpr std::uint64_t allowedGap = 256;
    const std::size_t most = 64 + rows.count / 16;
    for (std::size_t r = 0; r < rows.count; ++r)
        if (r == 0 || rows.spans[r].begin < rows.spans[r - 1].begin + rows.spans[r - 1].length ||
            rows.spans[r].begin > rows.spans[r - 1].begin + rows.spans[r - 1].length + allowedGap) {
            if (runs_.size() == most) {
                runs_.clear();
                runs_.shrink_to_fit();
                scattered_ = true;
                sortByBegin(rows, inTextOrder_);
                return;
            }
            runs_.push_back(std::uint32_t(r));
        }
    std::vector<std::uint32_t>().swap(inTextOrder_);
}

bool NameIndex::nameHolds(const NameRows& rows, const Needle& n, int row) const
{
    if (isSlow(row))
        return false;
    const QByteArrayView name = rows.name(std::size_t(row));
    const CaseTables& tables = caseTables();
    return scan(name.data(), name.data() + name.size(), n.key, n.first, n.firsts, n.last, n.lasts,
                [&](const char* at) -> const char* {
                    return matchesAt(reinterpret_cast<const unsigned char*>(at), n.key.data(), n.key.size(),
                                     tables)
                               ? nullptr
                               : at + 1;
                }) != nullptr;
}

int NameIndex::scatteredFirst(const NameRows& rows, const Needle& n, int from, int to) const
{
    // Row by row for the first rows, where a text typed is most often found: each a read of its own
    // place in the text, so not many.
    const int alone = std::min(to, from + 2048);
    for (int r = from; r < alone; ++r) {
        if (r + 8 < alone)
            __builtin_prefetch(rows.text + rows.spans[r + 8].begin);
        if (nameHolds(rows, n, r))
            return r;
    }
    return alone == to ? -1 : inTextOrder(rows, n, alone, to, false);
}

int NameIndex::inTextOrder(const NameRows& rows, const Needle& n, int from, int to, bool highest) const
{
    // The whole text in its own order, keeping the lowest (or highest) row in [from, to) that holds the
    // needle. Rows that begin at one place are the store's new empty rows, whose name holds nothing.
    const CaseTables& tables = caseTables();
    const std::size_t m = n.key.size();
    const char* const text = rows.text;
    const TextSpan* const spans = rows.spans;
    const std::vector<std::uint32_t>& order = inTextOrder_;
    const auto extreme = [&](std::size_t first, std::size_t last) {
        int best = -1;
        std::size_t k = first;  // the last row beginning at or before the place
        const char* end = text + spans[order[last - 1]].begin + spans[order[last - 1]].length;
        scanWhereItCanBe(
            text, pairs_, n.wanted, text + spans[order[first]].begin, end, n.key, n.first, n.firsts, n.last,
            n.lasts, [&](const char* at) -> const char* {
                const auto offset = std::uint64_t(at - text);
                const auto beginOf = [&](std::size_t i) { return spans[order[i]].begin; };
                if (k + 1 < last && beginOf(k + 1) <= offset) {
                    if (k + 2 < last && beginOf(k + 2) <= offset)
                        k = std::size_t(std::upper_bound(order.begin() + std::ptrdiff_t(k) + 2,
                                                         order.begin() + std::ptrdiff_t(last), offset,
                                                         [&](std::uint64_t o, std::uint32_t r) {
                                                             return o < spans[r].begin;
                                                         }) -
                                        order.begin()) -
                            1;
                    else
                        ++k;
                }
                const int row = int(order[k]);
                const TextSpan& s = spans[row];
                const char* next = k + 1 < last ? std::max(at + 1, text + beginOf(k + 1)) : end;
                if (offset >= s.begin + s.length || row < from || row >= to ||
                    (best >= 0 && (highest ? row <= best : row >= best)))
                    return next;
                const char* line = text + s.begin;
                const auto* semicolon = static_cast<const char*>(std::memchr(line, ';', s.length));
                if (!semicolon || at + m > semicolon)
                    return next;
                if (isSlow(row) ||
                    !matchesAt(reinterpret_cast<const unsigned char*>(at), n.key.data(), m, tables))
                    return at + 1;
                best = row;
                return next;
            });
        return best;
    };
    const std::size_t count = order.size();
    if (count == 0)
        return -1;
    if (count < 8192 || !platform::worthTwoCores(count))
        return extreme(0, count);
    int inFirst = -1;
    int inSecond = -1;
    platform::onTwoCores([&] { inFirst = extreme(0, count / 2); },
                         [&] { inSecond = extreme(count / 2, count); });
    if (inFirst < 0 || inSecond < 0)
        return std::max(inFirst, inSecond);
    return highest ? std::max(inFirst, inSecond) : std::min(inFirst, inSecond);
}

int NameIndex::fastFirst(const NameRows& rows, const Needle& n, int from, int to) const
{
    const CaseTables& tables = caseTables();
    const std::size_t m = n.key.size();
    const auto scanRows = [&](int first, int last) -> int {  // rows lying one after another in the text
        const char* const text = rows.text;
        const TextSpan* const spans = rows.spans;
        int match = -1;
        int row = first;
        const char* begin = text + spans[first].begin;
        const char* end = text + spans[last - 1].begin + spans[last - 1].length;
        scanWhereItCanBe(
            text, pairs_, n.wanted, begin, end, n.key, n.first, n.firsts, n.last, n.lasts,
            [&](const char* at) -> const char* {
                const auto offset = std::uint64_t(at - text);
                // The row of the place: most often the one of the place before, or one a little further.
                if (offset >= spans[row].begin + spans[row].length) {
                    if (row + 1 < last && offset >= spans[row + 1].begin &&
                        offset < spans[row + 1].begin + spans[row + 1].length)
                        ++row;
                    else
                        row = int(std::upper_bound(
                                      spans + row, spans + last, offset,
                                      [](std::uint64_t o, const TextSpan& s) { return o < s.begin; }) -
                                  spans) -
                              1;
                }
                const char* line = text + spans[row].begin;
                const char* lineEnd = line + spans[row].length;
                if (at < line || at >= lineEnd)  // between the lines
                    return row + 1 < last ? std::max(at + 1, text + spans[row + 1].begin) : end;
                const auto* semicolon =
                    static_cast<const char*>(std::memchr(line, ';', std::size_t(lineEnd - line)));
                const char* nameEnd = semicolon ? semicolon : line;
                if (at + m > nameEnd)  // past the name: on to the next row
                    return row + 1 < last ? std::max(at + 1, text + spans[row + 1].begin) : end;
                if (isSlow(row) ||
                    !matchesAt(reinterpret_cast<const unsigned char*>(at), n.key.data(), m, tables))
                    return at + 1;
                match = row;
                return nullptr;
            });
        return match;
    };
    updateRuns(rows);
    // Rows [first, last) in pieces, so that a search on the other core can be told to stop between them:
    // the first half's match makes the second half's needless.
    constexpr int piece = 4096;
    if (scattered_)
        return scatteredFirst(rows, n, from, to);
    const auto firstIn = [&](int first, int last, const std::atomic<bool>* enough) {
        // The run holding first, and each after it.
        auto run = std::upper_bound(runs_.begin(), runs_.end(), std::uint32_t(first)) - 1;
        for (int begin = first; begin < last;) {
            const int runEnd = run + 1 == runs_.end() ? last : std::min(last, int(*(run + 1)));
            const int end = std::min(runEnd, begin + piece);
            if (const int match = scanRows(begin, end); match >= 0)
                return match;
            if (enough && enough->load(std::memory_order_relaxed))
                return -1;
            begin = end;
            if (begin == runEnd)
                ++run;
        }
        return -1;
    };
    // The first rows on this core alone: a text typed is most often found among them, and a second core
    // costs the start of a thread.
    const int alone = std::min(to, from + 16 * piece);
    if (const int match = firstIn(from, alone, nullptr); match >= 0 || alone == to)
        return match;
    from = alone;
    if (to - from < 16 * piece || !platform::worthTwoCores(std::size_t(to - from)))
        return firstIn(from, to, nullptr);
    const int middle = from + (to - from) / 2;
    std::atomic<bool> firstHalfFound = false;
    int inFirst = -1;
    int inSecond = -1;
    platform::onTwoCores(
        [&] {
            inFirst = firstIn(from, middle, nullptr);
            firstHalfFound = inFirst >= 0;
        },
        [&] { inSecond = firstIn(middle, to, &firstHalfFound); });
    return inFirst >= 0 ? inFirst : inSecond;
}

int NameIndex::slowFirst(const NameRows& rows, const Needle& n, int from, int to) const
{
    for (auto it = std::lower_bound(slow_.begin(), slow_.end(), std::uint32_t(from));
         it != slow_.end() && int(*it) < to; ++it)
        if (QString::fromUtf8(rows.name(*it)).toLower().contains(n.lowered))
            return int(*it);
    return -1;
}

int NameIndex::findFirst(const NameRows& rows, const QString& needle, int from, int to) const
{
    Needle n(needle);
    to = std::min(to, int(rows.count));
    // Typing one more letter: no row above the match of the shorter text can hold the longer one.
    const bool extendsLast = from <= 0 && last_.from == 0 && last_.to == to && last_.version == version_ &&
                             !last_.needle.empty() && n.key.starts_with(last_.needle);
    if (extendsLast && last_.match < 0)
        return -1;
    const int start = std::max(extendsLast ? last_.match : from, 0);
    int match = -1;
    if (!n.key.empty() && start < to) {
        usePairs(rows, n);
        match = fastFirst(rows, n, start, to);
        const int slow = slowFirst(rows, n, start, match < 0 ? to : match);
        if (slow >= 0)
            match = slow;
    }
    if (from <= 0)
        last_ = {std::move(n.key), 0, to, match, version_};
    return match;
}

int NameIndex::findLast(const NameRows& rows, const QString& needle, int from, int to) const
{
    Needle n(needle);
    to = std::min(to, int(rows.count));
    if (n.key.empty())
        return -1;
    from = std::max(from, 0);
    if (from >= to)
        return -1;
    usePairs(rows, n);
    updateRuns(rows);
    if (scattered_) {
        // One pass over the text for the highest row, and the highest of the rows compared through QString.
        int last = inTextOrder(rows, n, from, to, true);
        for (auto it = std::lower_bound(slow_.begin(), slow_.end(), std::uint32_t(to));
             it != slow_.begin();) {
            --it;
            if (int(*it) < std::max(from, last + 1))
                break;
            if (QString::fromUtf8(rows.name(*it)).toLower().contains(n.lowered))
                return int(*it);
        }
        return last;
    }
    int last = -1;
    for (int row = from; row < to;) {
        int match = fastFirst(rows, n, row, to);
        const int slow = slowFirst(rows, n, row, match < 0 ? to : match);
        if (slow >= 0)
            match = slow;
        if (match < 0)
            break;
        last = match;
        row = match + 1;
    }
    return last;
}

std::vector<int> NameIndex::rowsNamed(const NameRows& rows, const QStringList& names) const
{
    const CaseTables& tables = caseTables();
    std::vector<int> found(std::size_t(names.size()), -1);
    std::vector<std::string> keys;
    std::vector<QString> lowered;
    for (const QString& name : names) {
        lowered.push_back(name.toLower());
        const QByteArray utf8 = lowered.back().toUtf8();
        keys.emplace_back(utf8.constData(), std::size_t(utf8.size()));
    }
    // A row is compared only when its length is that of a name looked for: most rows of a large catalogue
    // are passed over by a bit test. A name the tables lower in place is as long as its lower case.
    constexpr std::size_t longest = 1024;
    std::vector<bool> lengths(longest + 2);
    std::size_t wanted = 0;
    for (const std::string& k : keys)
        if (!k.empty()) {
            lengths[std::min(k.size(), longest + 1)] = true;
            ++wanted;
        }
    // The rows in parts, one for each core worth it: each finds the first row of every name in its part,
    // and the first part that found a name has its first row.
    const int cores = platform::coresWorthFor(rows.count);
    std::vector<std::vector<int>> foundIn(static_cast<std::size_t>(cores));
    platform::onCores(cores, [&](int part) {
        std::vector<int>& first = foundIn[std::size_t(part)];
        first.assign(keys.size(), -1);
        std::size_t left = wanted;
        const std::size_t begin = rows.count * std::size_t(part) / std::size_t(cores);
        const std::size_t end = rows.count * std::size_t(part + 1) / std::size_t(cores);
        auto slow = std::lower_bound(slow_.begin(), slow_.end(), std::uint32_t(begin));
        for (std::size_t r = begin; r < end && left > 0; ++r) {
            const QByteArrayView name = rows.name(r);
            while (slow != slow_.end() && *slow < r)
                ++slow;
            if (slow != slow_.end() && *slow == r) {
                const QString lower = QString::fromUtf8(name).toLower();
                for (std::size_t i = 0; i < keys.size(); ++i)
                    if (first[i] < 0 && !keys[i].empty() && lowered[i] == lower) {
                        first[i] = int(r);
                        --left;
                    }
                continue;
            }
            if (name.isEmpty() || !lengths[std::min(std::size_t(name.size()), longest + 1)])
                continue;
            for (std::size_t i = 0; i < keys.size(); ++i)
                if (first[i] < 0 && keys[i].size() == std::size_t(name.size()) && !keys[i].empty() &&
                    matchesAt(reinterpret_cast<const unsigned char*>(name.data()), keys[i].data(),
                              keys[i].size(), tables)) {
                    first[i] = int(r);
                    --left;
                }
        }
    });
    for (const std::vector<int>& first : foundIn)
        for (std::size_t i = 0; i < found.size(); ++i)
            if (found[i] < 0)
                found[i] = first[i];
    return found;
}

QString Names::at(int row) const
{
    return QString::fromUtf8(rows_.name(std::size_t(row))).toLower();
}

QStringList Names::toStringList() const
{
    QStringList list;
    for (int r = 0; r < size(); ++r)
        list << at(r);
    return list;
}

}  // namespace catalogue
