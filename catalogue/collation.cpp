#include "catalogue/collation.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/error.h"
#include "platform/two_cores.h"

namespace catalogue {

namespace {

// A line split at its first ";": the name before it (nothing without one), the rest after it.
struct Parts {
    const char* name;
    std::int32_t nameLength;
    const char* rest;
    std::int32_t restLength;
};

Parts partsOf(const char* line, qsizetype length)
{
    const auto* semicolon = static_cast<const char*>(std::memchr(line, ';', std::size_t(length)));
    const qsizetype name = semicolon ? semicolon - line : 0;
    const qsizetype rest = semicolon ? name + 1 : 0;
    // ICU takes 32-bit lengths; a catalogue line of 2 GB is not one a person keeps.
    const auto clamp = [](qsizetype n) { return std::int32_t(std::min<qsizetype>(n, INT32_MAX)); };
    return {line, clamp(name), line + rest, clamp(length - rest)};
}

// The settings Qt's case-insensitive QCollator gives ICU, so the order is the one a QCollator makes.
class Collator {
public:
    explicit Collator(localisation::Language language)
    {
        static const char* const locales[] = {"en_US", "ru_RU", "lt_LT"};
        UErrorCode status = U_ZERO_ERROR;
        collator_ = ucol_open(locales[std::max(language.listIndex(), 0)], &status);
        if (U_FAILURE(status))
            throw platform::Error(QStringLiteral("The collation of the catalogue's language is missing."));
        ucol_setAttribute(collator_, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        ucol_setAttribute(collator_, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        ucol_setAttribute(collator_, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
        ucol_setAttribute(collator_, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    }
    ~Collator() { ucol_close(collator_); }
    Collator(const Collator&) = delete;
    Collator& operator=(const Collator&) = delete;

    // Two lines, name first: so a name comes before every longer name it begins, and equal names go by
    // the rest of their lines.
    int compare(const Parts& a, const Parts& b) const
    {
        // Copies of a food are common, and equal bytes need no collation.
        const auto same = [](const char* x, std::int32_t xLength, const char* y, std::int32_t yLength) {
            return xLength == yLength && std::memcmp(x, y, std::size_t(xLength)) == 0;
        };
        if (!same(a.name, a.nameLength, b.name, b.nameLength))
            if (const int c = compareText(a.name, a.nameLength, b.name, b.nameLength))
                return c;
        if (same(a.rest, a.restLength, b.rest, b.restLength))
            return 0;
        return compareText(a.rest, a.restLength, b.rest, b.restLength);
    }

    // The first bytes of the line's key, big-endian in words: the sort key of the name, a 0 byte (below
    // every byte of a key, so a name comes before the longer names it begins) and the key of the rest,
    // zeros past the end. They order lines as whole keys would, as far as they reach, and decide most
    // comparisons.
    template <std::size_t Words>
    void prefixOf(const Parts& line, std::uint32_t (&prefix)[Words]) const
    {
        std::uint8_t bytes[Words * 4] = {};
        const std::int32_t name = keyPart(line.name, line.nameLength, bytes, std::int32_t(sizeof bytes));
        if (name + 1 < std::int32_t(sizeof bytes))
            keyPart(line.rest, line.restLength, bytes + name + 1, std::int32_t(sizeof bytes) - name - 1);
        for (std::size_t w = 0; w < Words; ++w) {
            std::uint32_t word = 0;
            for (std::size_t b = w * 4; b < w * 4 + 4; ++b)
                word = word << 8 | bytes[b];
            prefix[w] = word;
        }
    }

private:
    // The first bytes of the sort key of a text, without the key's final 0; how many were written.
    std::int32_t keyPart(const char* utf8, std::int32_t length, std::uint8_t* out, std::int32_t room) const
    {
        UCharIterator iterator;
        uiter_setUTF8(&iterator, utf8, length);
        std::uint32_t state[2] = {0, 0};
        UErrorCode status = U_ZERO_ERROR;
        const std::int32_t written = ucol_nextSortKeyPart(collator_, &iterator, state, out, room, &status);
        return U_SUCCESS(status) ? written : 0;
    }

    int compareText(const char* a, std::int32_t aLength, const char* b, std::int32_t bLength) const
    {
        UErrorCode status = U_ZERO_ERROR;
        return ucol_strcollUTF8(collator_, a, aLength, b, bLength, &status);
    }

    UCollator* collator_ = nullptr;
};

// A million entries are sorted, and their memory is most of what a load out of order takes beside the
// text: words of four bytes keep them at 28 bytes without packing. Where a line's name ends is found again
// on a tie, which few comparisons reach.
struct Entry {
    std::uint32_t prefix[6];  // names that share their first twenty-odd letters are few
    std::uint32_t line;
};
static_assert(sizeof(Entry) == 28, "a million entries are sorted: keep them small");

// By the key prefix, then (on a tie) by the whole lines, then by their place in the file, so that lines
// that compare equal keep their order.
class Less {
public:
    Less(const Collator& collator, const QByteArray& text, const std::vector<platform::LineSpan>& lines)
        : collator_(collator), text_(text), lines_(lines)
    {
    }

    bool operator()(const Entry& a, const Entry& b) const
    {
        for (std::size_t w = 0; w < std::size(a.prefix); ++w)
            if (a.prefix[w] != b.prefix[w])
                return a.prefix[w] < b.prefix[w];
        if (const int c = collator_.compare(parts(a), parts(b)))
            return c < 0;
        return a.line < b.line;
    }

private:
    Parts parts(const Entry& e) const
    {
        return partsOf(text_.constData() + lines_[e.line].begin, lines_[e.line].length);
    }

    const Collator& collator_;
    const QByteArray& text_;
    const std::vector<platform::LineSpan>& lines_;
};

// Whether lines [first, last] are each no greater than the next: one comparison of neighbours, where a
// sort would make keys for all of them.
bool inOrder(const Collator& collator, const QByteArray& text, const std::vector<platform::LineSpan>& lines,
             std::size_t first, std::size_t last)
{
    if (first >= last)
        return true;
    Parts previous = partsOf(text.constData() + lines[first].begin, lines[first].length);
    for (std::size_t i = first + 1; i <= last; ++i) {
        const Parts next = partsOf(text.constData() + lines[i].begin, lines[i].length);
        if (collator.compare(previous, next) > 0)
            return false;
        previous = next;
    }
    return true;
}

void sortRange(const Collator& collator, const QByteArray& text, const std::vector<platform::LineSpan>& lines,
               Entry* first, Entry* last, std::size_t firstLine)
{
    for (Entry* e = first; e != last; ++e) {
        const auto line = std::uint32_t(firstLine + std::size_t(e - first));
        const Parts parts = partsOf(text.constData() + lines[line].begin, lines[line].length);
        e->line = line;
        collator.prefixOf(parts, e->prefix);
    }
    std::sort(first, last, Less(collator, text, lines));
}

}  // namespace

std::vector<std::uint32_t> collationOrder(const QByteArray& text,
                                          const std::vector<platform::LineSpan>& lines,
                                          localisation::Language language)
{
    const std::size_t n = lines.size();
    std::vector<std::uint32_t> order(n);
    if (n == 0)
        return order;
    const Collator collator(language);
    // The lines in as many parts as cores are worth it, each worked on by a core with a collator of its own.
    const int cores = platform::coresWorthFor(n);
    const auto bound = [&](int part) { return n * std::size_t(part) / std::size_t(cores); };
    const auto onEachPart = [&](const auto& work) {
        platform::onCores(cores, [&](int part) {
            if (part == 0) {
                work(collator, 0);
                return;
            }
            const Collator own(language);
            work(own, part);
        });
    };

    // A catalogue the program saved is in order already: each part is looked at to the next one's start.
    std::vector<char> partInOrder(std::size_t(cores), 0);
    onEachPart([&](const Collator& c, int part) {
        partInOrder[std::size_t(part)] =
            inOrder(c, text, lines, bound(part), std::min(bound(part + 1), n - 1));
    });
    if (std::all_of(partInOrder.begin(), partInOrder.end(), [](char inOrder) { return inOrder != 0; })) {
        for (std::size_t i = 0; i < n; ++i)
            order[i] = std::uint32_t(i);
        return order;
    }

    std::vector<Entry> entries(n);
    Entry* const first = entries.data();
    onEachPart([&](const Collator& c, int part) {
        sortRange(c, text, lines, first + bound(part), first + bound(part + 1), bound(part));
    });
    if (cores == 1) {
        for (std::size_t i = 0; i < n; ++i)
            order[i] = entries[i].line;
        return order;
    }

    // Merged straight into the order, in pieces, one for each core: a piece takes from every part the
    // entries between two splitters. They are chosen from a sample of every part, so that the pieces are
    // alike in size even where the parts are not alike (a saved file with lines added at its end). Every
    // entry differs from every other (the line decides at last), so the pieces neither overlap nor leave
    // a gap.
    std::vector<std::vector<const Entry*>> starts(std::size_t(cores) + 1);  // of each piece, in each part
    {
        const Less less(collator, text, lines);
        std::vector<const Entry*> samples;
        for (int part = 0; part < cores; ++part)
            for (int s = 1; s < cores; ++s)
                samples.push_back(first + bound(part) +
                                  (bound(part + 1) - bound(part)) * std::size_t(s) / std::size_t(cores));
        std::sort(samples.begin(), samples.end(),
                  [&](const Entry* a, const Entry* b) { return less(*a, *b); });
        for (int piece = 0; piece <= cores; ++piece) {
            for (int part = 0; part < cores; ++part) {
                const Entry* const begin = first + bound(part);
                const Entry* const end = first + bound(part + 1);
                const Entry* start = piece == 0 ? begin : end;
                if (piece > 0 && piece < cores)
                    start = std::upper_bound(
                        begin, end, *samples[samples.size() * std::size_t(piece) / std::size_t(cores)], less);
                starts[std::size_t(piece)].push_back(start);
            }
        }
    }
    onEachPart([&](const Collator& c, int piece) {
        const Less less(c, text, lines);
        struct Run {
            const Entry* at;
            const Entry* end;
        };
        std::vector<Run> runs;
        std::size_t out = 0;
        for (int part = 0; part < cores; ++part) {
            const Entry* const begin = starts[std::size_t(piece)][std::size_t(part)];
            const Entry* const end = starts[std::size_t(piece) + 1][std::size_t(part)];
            out += std::size_t(begin - (first + bound(part)));
            if (begin != end)
                runs.push_back({begin, end});
        }
        // A heap of the runs, the one whose next entry comes first on top.
        const auto after = [&](const Run& a, const Run& b) { return less(*b.at, *a.at); };
        std::make_heap(runs.begin(), runs.end(), after);
        while (!runs.empty()) {
            std::pop_heap(runs.begin(), runs.end(), after);
            Run& next = runs.back();
            order[out++] = next.at->line;
            if (++next.at == next.end)
                runs.pop_back();
            else
                std::push_heap(runs.begin(), runs.end(), after);
        }
    });
    return order;
}

}  // namespace catalogue
