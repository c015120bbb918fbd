#include "catalogue/collation.h"

#include <unicode/ucol.h>
#include <QString>
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/error.h"
#include "platform/two_cores.h"

namespace catalogue {

namespace {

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

    // Appends the sort key of a line to keys, name first: the key of the name (all before the first ";",
    // nothing without one), a 0 byte, which is below every byte of a key, and the key of the rest. So a
    // name sorts before every longer name it begins, and equal names by the rest of their lines. Returns
    // whether a part was longer than its key covers (keys are only as long as ordinary lines need).
    bool appendKey(const char* utf8, qsizetype length, std::string& keys)
    {
        const auto* semicolon = static_cast<const char*>(std::memchr(utf8, ';', std::size_t(length)));
        const qsizetype nameLength = semicolon ? semicolon - utf8 : 0;
        const qsizetype restStart = semicolon ? nameLength + 1 : 0;
        bool cut = appendPartKey(utf8, nameLength, keys);
        keys.push_back('\0');
        cut |= appendPartKey(utf8 + restStart, length - restStart, keys);
        return cut;
    }

    // Two lines compared as their keys compare, for the rare lines whose keys are cut and equal.
    int compare(const char* a, qsizetype aLength, const char* b, qsizetype bLength)
    {
        const auto name = [](const char* line, qsizetype length) {
            const auto* semicolon = static_cast<const char*>(std::memchr(line, ';', std::size_t(length)));
            return semicolon ? semicolon - line : qsizetype(-1);
        };
        const qsizetype aName = name(a, aLength);
        const qsizetype bName = name(b, bLength);
        if (const int c = compareText(a, std::max<qsizetype>(aName, 0), b, std::max<qsizetype>(bName, 0)))
            return c;
        return compareText(a + aName + 1, aLength - aName - 1, b + bName + 1, bLength - bName - 1);
    }

    static constexpr qsizetype maxKeyBytes = 8192;

private:
    // Appends the sort key of a part of a line, without its final 0.
    bool appendPartKey(const char* utf8, qsizetype length, std::string& keys)
    {
        bool cut = false;
        if (length > maxKeyBytes) {
            length = maxKeyBytes;
            while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80)
                --length;  // at a character's first byte
            cut = true;
        }
        const QString part = QString::fromUtf8(utf8, length);
        const auto* chars = reinterpret_cast<const UChar*>(part.utf16());
        if (scratch_.size() < std::size_t(part.size()) * 4 + 16)
            scratch_.resize(std::size_t(part.size()) * 4 + 16);
        auto written = ucol_getSortKey(collator_, chars, int32_t(part.size()), scratch_.data(),
                                       int32_t(scratch_.size()));
        if (std::size_t(written) > scratch_.size()) {
            scratch_.resize(std::size_t(written));
            written = ucol_getSortKey(collator_, chars, int32_t(part.size()), scratch_.data(), written);
        }
        keys.append(reinterpret_cast<const char*>(scratch_.data()), std::size_t(std::max(written - 1, 0)));
        return cut;
    }

    int compareText(const char* a, qsizetype aLength, const char* b, qsizetype bLength)
    {
        UErrorCode status = U_ZERO_ERROR;
        return ucol_strcollUTF8(collator_, a, int32_t(std::min<qsizetype>(aLength, INT32_MAX)), b,
                                int32_t(std::min<qsizetype>(bLength, INT32_MAX)), &status);
    }

    UCollator* collator_ = nullptr;
    std::vector<uint8_t> scratch_;
};

struct Entry {
    std::uint64_t prefix[2];  // the first sixteen key bytes, big-endian: most comparisons end here
    const char* key;
    std::uint32_t keyLength : 31;
    std::uint32_t cut : 1;  // the key covers only the start of the line
    std::uint32_t line;
};
static_assert(sizeof(Entry) == 32, "a million entries are sorted: keep them small");

// Orders entries by key, then (for cut keys that tie) by the whole lines, then by their place in the file.
class Less {
public:
    Less(Collator& collator, const QByteArray& text, const std::vector<platform::LineSpan>& lines)
        : collator_(collator), text_(text), lines_(lines)
    {
    }

    bool operator()(const Entry& a, const Entry& b) const
    {
        if (a.prefix[0] != b.prefix[0])
            return a.prefix[0] < b.prefix[0];
        if (a.prefix[1] != b.prefix[1])
            return a.prefix[1] < b.prefix[1];
        const std::uint32_t n = std::min(a.keyLength, b.keyLength);
        if (n > 16)
            if (const int c = std::memcmp(a.key + 16, b.key + 16, n - 16))
                return c < 0;
        if (a.keyLength != b.keyLength)
            return a.keyLength < b.keyLength;
        if (a.cut && b.cut) {
            const platform::LineSpan& x = lines_[a.line];
            const platform::LineSpan& y = lines_[b.line];
            if (const int c = collator_.compare(text_.constData() + x.begin, x.length,
                                                text_.constData() + y.begin, y.length))
                return c < 0;
        }
        return a.line < b.line;  // equal lines keep their order
    }

private:
    Collator& collator_;
    const QByteArray& text_;
    const std::vector<platform::LineSpan>& lines_;
};

// Keys and entries for lines [first, last): each thread its own collator and key buffer.
void makeEntries(Collator& collator, const QByteArray& text, const std::vector<platform::LineSpan>& lines,
                 std::size_t first, std::size_t last, std::string& keys, Entry* entries)
{
    std::vector<std::uint32_t> offsets;  // a thread's keys stay below 4 GB
    std::vector<bool> cut;
    offsets.reserve(last - first + 1);
    cut.reserve(last - first);
    // Keys run to about 1.2 bytes per byte of Latin or Cyrillic text, and a few more per line for the two
    // parts; growing by doubling would waste more.
    if (last > first)
        keys.reserve(std::size_t(lines[last - 1].begin + lines[last - 1].length - lines[first].begin) * 5 /
                         4 +
                     (last - first) * 4 + 64);
    for (std::size_t i = first; i < last; ++i) {
        offsets.push_back(std::uint32_t(keys.size()));
        cut.push_back(collator.appendKey(text.constData() + lines[i].begin, lines[i].length, keys));
    }
    offsets.push_back(std::uint32_t(keys.size()));
    for (std::size_t i = first; i < last; ++i) {
        const char* key = keys.data() + offsets[i - first];
        const auto length = std::uint32_t(offsets[i - first + 1] - offsets[i - first]);
        Entry& e = entries[i];
        for (std::uint32_t half = 0; half < 2; ++half) {
            std::uint64_t prefix = 0;
            for (std::uint32_t b = half * 8; b < half * 8 + 8; ++b)
                prefix = prefix << 8 | (b < length ? static_cast<unsigned char>(key[b]) : 0u);
            e.prefix[half] = prefix;
        }
        e.key = key;
        e.keyLength = length;
        e.line = std::uint32_t(i);
        e.cut = cut[i - first];
    }
}

}  // namespace

std::vector<std::uint32_t> collationOrder(const QByteArray& text,
                                          const std::vector<platform::LineSpan>& lines,
                                          localisation::Language language)
{
    const std::size_t n = lines.size();
    std::vector<Entry> entries(n);
    std::string keys[2];
    const std::size_t half = n / 2;
    Collator collator(language);
    if (platform::worthTwoCores(n)) {
        // Each half its keys and its order on a core of its own, then one merge.
        platform::onTwoCores(
            [&] {
                makeEntries(collator, text, lines, 0, half, keys[0], entries.data());
                std::sort(entries.begin(), entries.begin() + std::ptrdiff_t(half),
                          Less(collator, text, lines));
            },
            [&] {
                Collator own(language);
                makeEntries(own, text, lines, half, n, keys[1], entries.data());
                std::sort(entries.begin() + std::ptrdiff_t(half), entries.end(), Less(own, text, lines));
            });
        std::inplace_merge(entries.begin(), entries.begin() + std::ptrdiff_t(half), entries.end(),
                           Less(collator, text, lines));
    } else {
        makeEntries(collator, text, lines, 0, n, keys[0], entries.data());
        std::sort(entries.begin(), entries.end(), Less(collator, text, lines));
    }
    std::vector<std::uint32_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = entries[i].line;
    return order;
}

}  // namespace catalogue
