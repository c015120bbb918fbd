#include "catalogue/name_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/error.h"
#include "platform/two_cores.h"

namespace catalogue {

std::string NameIndex::key(const QString& text)
{
    const QByteArray utf8 = text.toLower().toUtf8();
    return std::string(utf8.constData(), std::size_t(utf8.size()));
}

std::size_t NameIndex::end(int row) const
{
    return (std::size_t(row) + 1 < starts_.size() ? starts_[std::size_t(row) + 1] : text_.size()) - 1;
}

std::vector<int> NameIndex::rowsNamed(const QStringList& names) const
{
    std::vector<int> rows(std::size_t(names.size()), -1);
    std::vector<std::string> keys;
    keys.reserve(std::size_t(names.size()));
    for (const QString& name : names)
        keys.push_back(key(name));
    // A row is compared only when its length and first byte are those of a name looked for: most rows of
    // a large catalogue are passed over by two loads and a bit test.
    constexpr std::size_t longest = 255;
    std::vector<std::array<std::uint64_t, 4>> firstBytes(longest + 1, {0, 0, 0, 0});
    std::size_t wanted = 0;
    for (const std::string& k : keys)
        if (!k.empty() && k.size() <= longest) {
            const auto b = static_cast<unsigned char>(k.front());
            firstBytes[k.size()][b / 64] |= std::uint64_t(1) << (b % 64);
            ++wanted;
        }
    for (int r = 0; r < size() && wanted > 0; ++r) {
        const std::size_t begin = starts_[std::size_t(r)];
        const std::size_t length = end(r) - begin;
        if (length == 0 || length > longest)
            continue;
        const auto b = static_cast<unsigned char>(text_[begin]);
        if (!(firstBytes[length][b / 64] >> (b % 64) & 1))
            continue;
        const std::string_view name(text_.data() + begin, length);
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (rows[i] < 0 && keys[i] == name) {
                rows[i] = r;
                --wanted;
            }
    }
    // The rare name longer than that, by its length alone.
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (int r = 0; keys[i].size() > longest && rows[i] < 0 && r < size(); ++r)
            if (end(r) - starts_[std::size_t(r)] == keys[i].size() &&
                std::string_view(text_.data() + starts_[std::size_t(r)], keys[i].size()) == keys[i])
                rows[i] = r;
    return rows;
}

QString NameIndex::at(int row) const
{
    const std::size_t begin = starts_.at(std::size_t(row));
    return QString::fromUtf8(text_.data() + begin, qsizetype(end(row) - begin));
}

QStringList NameIndex::toStringList() const
{
    QStringList list;
    for (int r = 0; r < size(); ++r)
        list << at(r);
    return list;
}

void NameIndex::append(const QString& name)
{
    ++version_;
    starts_.push_back(std::uint32_t(text_.size()));
    text_ += key(name);
    text_ += '\n';
}

namespace {

int utf8Length(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

char* putUtf8(char* out, char32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// The lower case of each code point of two UTF-8 bytes (Cyrillic, and the Latin letters of Lithuanian and
// most European languages), or 0 where that is not two bytes long too.
const std::array<std::uint16_t, 0x800>& twoByteLowerCase()
{
    static const std::array<std::uint16_t, 0x800> table = [] {
        std::array<std::uint16_t, 0x800> t{};
        // As QString::toLower lowers the letter, which for a few letters is more than one code point.
        for (char32_t c = 0x80; c < 0x800; ++c) {
            const QString lower = QString(QChar(char16_t(c))).toLower();
            const char16_t l = lower.size() == 1 ? lower[0].unicode() : 0;
            t[c] = l >= 0x80 && l < 0x800 ? l : 0;
        }
        return t;
    }();
    return table;
}

// Lowers well-formed UTF-8 code point by code point into out, which has room for the name as long as it
// is; false where the lower case is not as long, or not what QString::toLower gives (the one letter whose
// lower case is two code points, or a malformed sequence).
bool lowerInPlace(char* out, QByteArrayView name)
{
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    const auto* end = p + name.size();
    while (p < end) {
        // Names are mostly ASCII: eight bytes a step, capitals lowered by bit arithmetic.
        while (end - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            if (w & 0x8080808080808080ull)
                break;
            const std::uint64_t aboveZ = w + 0x2525252525252525ull;  // high bit set from 'Z' + 1
            const std::uint64_t fromA = w + 0x3F3F3F3F3F3F3F3Full;   // high bit set from 'A'
            w |= ((fromA & ~aboveZ) & 0x8080808080808080ull) >> 2;
            std::memcpy(out, &w, 8);
            p += 8;
            out += 8;
        }
        if (p == end)
            break;
        const unsigned char b = *p;
        if (b < 0x80) {
            *out++ = (b >= 'A' && b <= 'Z') ? char(b + ('a' - 'A')) : char(b);
            ++p;
            continue;
        }
        if (b >= 0xC2 && b < 0xE0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            const char32_t lower = twoByteLowerCase()[(b & 0x1F) << 6 | (p[1] & 0x3F)];
            if (lower == 0)
                return false;
            *out++ = char(0xC0 | (lower >> 6));
            *out++ = char(0x80 | (lower & 0x3F));
            p += 2;
            continue;
        }
        const int more = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (more < 0 || end - p <= more)
            return false;
        char32_t c = b & (0x3F >> more);
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[i] & 0x3F);
        }
        static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0x130)
            return false;
        const char32_t lower = QChar::toLower(c);
        if (utf8Length(lower) != more + 1)
            return false;
        out = putUtf8(out, lower);
        p += more + 1;
    }
    return true;
}

}  // namespace

void lowerUtf8Into(QByteArrayView name, QByteArray& key)
{
    key.resize(name.size());
    if (!lowerInPlace(key.data(), name))
        key = QString::fromUtf8(name).toLower().toUtf8();
}

void NameIndex::appendUtf8(QByteArrayView name)
{
    ++version_;
    const std::size_t at = text_.size();
    starts_.push_back(std::uint32_t(at));
    text_.resize(at + std::size_t(name.size()));
    if (!lowerInPlace(text_.data() + at, name)) {
        text_.resize(at);
        text_ += key(QString::fromUtf8(name));
    }
    text_ += '\n';
}

void NameIndex::assign(const std::vector<std::uint32_t>& order,
                       const std::function<QByteArrayView(std::size_t row)>& nameOf)
{
    clear();
    const std::size_t rows = order.size();
    // The names are read in the order of the text they come from, row order[i] being its i-th line:
    // sequential reads, where row order would jump all over a file that was not in order.
    std::vector<std::uint32_t> rowOf;  // of each line; none when each row is its own line
    for (std::size_t r = 0; r < rows && rowOf.empty(); ++r)
        if (order[r] != r) {
            rowOf.resize(rows);
            for (std::size_t i = 0; i < rows; ++i)
                rowOf[order[i]] = std::uint32_t(i);
        }
    const auto rowOfLine = [&](std::size_t line) {
        return rowOf.empty() ? std::uint32_t(line) : rowOf[line];
    };
    const bool twoCores = platform::worthTwoCores(rows);
    const auto eachLine = [&](const std::function<bool(std::size_t first, std::size_t last)>& work) {
        bool whole[2] = {true, true};
        if (twoCores)
            platform::onTwoCores([&] { whole[0] = work(0, rows / 2); },
                                 [&] { whole[1] = work(rows / 2, rows); });
        else
            whole[0] = work(0, rows);
        return whole[0] && whole[1];
    };
    // Lower case is almost always as long as the name: each row's place is known before it is written.
    // Room is left for the names a session adds, so that an added one copies no million names; room never
    // used is never touched, and costs no memory.
    starts_.reserve(rows + rows / 64 + 16);
    starts_.resize(rows);
    eachLine([&](std::size_t first, std::size_t last) {
        for (std::size_t line = first; line < last; ++line)
            starts_[rowOfLine(line)] = std::uint32_t(nameOf(rowOfLine(line)).size());
        return true;
    });
    std::size_t bytes = 0;
    for (std::uint32_t& start : starts_) {
        const std::size_t length = start;
        start = std::uint32_t(bytes);
        bytes += length + 1;
        if (bytes > UINT32_MAX)
            throw platform::Error(QStringLiteral("The names of the catalogue are too long to be searched."));
    }
    text_.reserve(bytes + bytes / 64 + 1024);
    text_.resize(bytes);
    const bool sameLength = eachLine([&](std::size_t first, std::size_t last) {
        for (std::size_t line = first; line < last; ++line) {
            const std::uint32_t row = rowOfLine(line);
            const QByteArrayView name = nameOf(row);
            if (!lowerInPlace(text_.data() + starts_[row], name))
                return false;
            text_[starts_[row] + std::size_t(name.size())] = '\n';
        }
        return true;
    });
    if (sameLength)
        return;
    // A letter whose lower case is longer or shorter: row by row.
    clear();
    reserve(rows, bytes);
    for (std::size_t r = 0; r < rows; ++r)
        appendUtf8(nameOf(r));
}

void NameIndex::replace(int row, const QString& name)
{
    ++version_;
    const std::size_t begin = starts_.at(std::size_t(row));
    const std::size_t oldLength = end(row) - begin;
    const std::string lowered = key(name);
    text_.replace(begin, oldLength, lowered);
    const auto shift = std::int64_t(lowered.size()) - std::int64_t(oldLength);
    for (std::size_t r = std::size_t(row) + 1; r < starts_.size(); ++r)
        starts_[r] = std::uint32_t(std::int64_t(starts_[r]) + shift);
}

void NameIndex::insert(int row, const QString& name)
{
    if (row >= size()) {
        append(name);
        return;
    }
    ++version_;
    const std::string lowered = key(name) + '\n';
    const std::size_t at = starts_.at(std::size_t(row));
    text_.insert(at, lowered);
    starts_.insert(starts_.begin() + row, std::uint32_t(at));
    for (std::size_t r = std::size_t(row) + 1; r < starts_.size(); ++r)
        starts_[r] += std::uint32_t(lowered.size());
}

void NameIndex::removeAt(int row)
{
    ++version_;
    const std::size_t begin = starts_.at(std::size_t(row));
    const std::size_t length = end(row) + 1 - begin;
    text_.erase(begin, length);
    starts_.erase(starts_.begin() + row);
    for (std::size_t r = std::size_t(row); r < starts_.size(); ++r)
        starts_[r] -= std::uint32_t(length);
}

void NameIndex::clear()
{
    ++version_;
    text_.clear();
    text_.shrink_to_fit();
    starts_.clear();
    starts_.shrink_to_fit();
}

void NameIndex::reserve(std::size_t rows, std::size_t bytes)
{
    starts_.reserve(rows);
    text_.reserve(bytes);
}

int NameIndex::findFirst(const QString& needle, int from, int to) const
{
    std::string n = key(needle);
    to = std::min(to, size());
    // Typing one more letter: no row above the match of the shorter text can hold the longer one.
    const bool extendsLast = from <= 0 && last_.from == 0 && last_.to == to && last_.version == version_ &&
                             !last_.needle.empty() && n.starts_with(last_.needle);
    if (extendsLast && last_.match < 0)
        return -1;
    const int match = first(n, extendsLast ? last_.match : from, to);
    if (from <= 0)
        last_ = {std::move(n), 0, to, match, version_};
    return match;
}

namespace {

// The first place of needle in [text, text + length), or nothing. Sixteen places a step are tested by
// the needle's first and last bytes, which few places share, before any is compared whole.
const char* search(const char* text, std::size_t length, const std::string& needle)
{
    const std::size_t m = needle.size();
    if (m == 0 || length < m)
        return nullptr;
    if (m == 1)
        return static_cast<const char*>(std::memchr(text, needle[0], length));
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[m - 1]);
    for (; i + m - 1 + 16 <= length; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + m - 1));
        auto candidates =
            unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        for (; candidates; candidates &= candidates - 1) {
            const std::size_t at = i + std::size_t(std::countr_zero(candidates));
            if (std::memcmp(text + at + 1, needle.data() + 1, m - 2) == 0)
                return text + at;
        }
    }
#endif
    return static_cast<const char*>(memmem(text + i, length - i, needle.data(), m));
}

}  // namespace

int NameIndex::first(const std::string& n, int from, int to) const
{
    from = std::max(from, 0);
    to = std::min(to, size());
    if (n.empty() || from >= to || n.find('\n') != std::string::npos)
        return -1;
    const char* base = text_.data();
    const std::size_t begin = starts_[std::size_t(from)];
    const std::size_t stop = end(to - 1);
    const char* hit = search(base + begin, stop - begin, n);
    if (!hit)
        return -1;
    const auto offset = std::uint32_t(hit - base);
    return int(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin()) - 1;
}

int NameIndex::findLast(const QString& needle, int from, int to) const
{
    const std::string n = key(needle);
    int last = -1;
    for (int row = first(n, from, to); row >= 0; row = first(n, row + 1, to))
        last = row;
    return last;
}

}  // namespace catalogue
