#include "catalogue/letter_case.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace catalogue {

namespace letters {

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

// A letter's lower case as QString::toLower gives it, or 0 where that is not one letter as long in UTF-8
// (İ lowers to two code points, the Kelvin sign to an ASCII k). QString's full lower case differs from the
// simple one only for U+0130, which becomes "i̇".
char32_t sameLengthLower(char32_t c)
{
    const char32_t l = c == 0x130 ? 0 : QChar::toLower(c);
    return l != 0 && utf8Length(l) == utf8Length(c) ? l : 0;
}

}  // namespace letters

namespace {

using namespace letters;

// (a lower case, a letter lowering to it) over the letters [first, end) of the Basic Multilingual Plane, by
// lower case.
std::vector<std::pair<char16_t, char16_t>> uppersOver(char32_t first, char32_t end)
{
    std::vector<std::pair<char16_t, char16_t>> upper;
    for (char32_t c = first; c < end; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            if (const char32_t l = sameLengthLower(c); l != 0 && l != c)
                upper.emplace_back(char16_t(l), char16_t(c));
    std::sort(upper.begin(), upper.end());
    return upper;
}

}  // namespace

namespace letters {

CaseTables::CaseTables() : upper(uppersOver(0x80, 0x800))
{
    for (char32_t c = 0x80; c < 0x800; ++c)
        lower[c] = char16_t(sameLengthLower(c));
}

const CaseTables& caseTables()
{
    static const CaseTables tables;
    return tables;
}

// Looked through only for a three-byte letter that begins or ends a text looked for.
const std::vector<std::pair<char16_t, char16_t>>& threeByteUppers()
{
    static const std::vector<std::pair<char16_t, char16_t>> upper = uppersOver(0x800, 0x10000);
    return upper;
}

std::pair<char32_t, int> decode(const unsigned char* p, const unsigned char* end)
{
    const unsigned char b = *p;
    if (b < 0x80)
        return {b, 1};
    const int more = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (more < 0 || end - p <= more)
        return {0, 0};
    char32_t c = b & (0x3F >> more);
    for (int i = 1; i <= more; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return {0, 0};
        c = (c << 6) | (p[i] & 0x3F);
    }
    static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0, 0};
    return {c, more + 1};
}

}  // namespace letters

namespace {

using namespace letters;

// Walks well-formed UTF-8 letter by letter, lowering each into out (room for the name as long as it is)
// when there is one; false where a letter's lower case is not as long, or not what QString::toLower gives
// (the one letter whose lower case is two code points), and at a malformed sequence. For the search (always
// where it only looks), a cased letter beyond the Basic Multilingual Plane is refused too: it keeps no table
// of those.
template <bool Lowers, bool OnlyUncasedBeyondBmp = !Lowers>
bool lowerLetters(char* out, QByteArrayView name)
{
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    const auto* end = p + name.size();
    const CaseTables* tables = nullptr;
    while (p < end) {
        // Names are mostly ASCII: eight bytes a step, capitals lowered by bit arithmetic.
        while (end - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            if (w & 0x8080808080808080ull)
                break;
            if constexpr (Lowers) {
                const std::uint64_t aboveZ = w + 0x2525252525252525ull;  // high bit set from 'Z' + 1
                const std::uint64_t fromA = w + 0x3F3F3F3F3F3F3F3Full;   // high bit set from 'A'
                w |= ((fromA & ~aboveZ) & 0x8080808080808080ull) >> 2;
                std::memcpy(out, &w, 8);
                out += 8;
            }
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char b = *p;
        if (b < 0x80) {
            if constexpr (Lowers)
                *out++ = (b >= 'A' && b <= 'Z') ? char(b + ('a' - 'A')) : char(b);
            ++p;
            continue;
        }
        if (!tables)
            tables = &caseTables();
        // Cyrillic and the accented Latin letters, two bytes each, straight from the table: a Russian
        // name is nearly all of them.
        if (b >= 0xC2 && b < 0xE0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            const char16_t lower = tables->lower[std::size_t(b & 0x1F) << 6 | (p[1] & 0x3F)];
            if (lower == 0)
                return false;
            if constexpr (Lowers) {
                *out++ = char(0xC0 | lower >> 6);
                *out++ = char(0x80 | (lower & 0x3F));
            }
            p += 2;
            continue;
        }
        const auto [c, length] = decode(p, end);
        if (length == 0)
            return false;
        char32_t lower;
        if (c < 0x10000) {
            lower = tables->lowerOf(c);
            if (lower == 0)
                return false;
        } else {
            lower = QChar::toLower(c);
            if (OnlyUncasedBeyondBmp ? lower != c || QChar::toUpper(c) != c : utf8Length(lower) != 4)
                return false;
        }
        if constexpr (Lowers)
            out = putUtf8(out, lower);
        p += length;
    }
    return true;
}

char asciiLower(unsigned char b)
{
    return char(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
}

}  // namespace

namespace letters {

bool needsQString(QByteArrayView name)
{
    return !lowerLetters<false>(nullptr, name);
}

bool lowersInPlace(QByteArrayView name, char* out)
{
    return lowerLetters<true, true>(out, name);
}

bool matchesAt(const unsigned char* t, const char* key, std::size_t m, const CaseTables& tables)
{
    for (std::size_t i = 0; i < m;) {
        const unsigned char b = t[i];
        if (b < 0x80) {
            if (asciiLower(b) != key[i])
                return false;
            ++i;
            continue;
        }
        const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        if (i + std::size_t(length) > m)
            return false;
        if (length == 4) {  // uncased in such a name
            if (std::memcmp(t + i, key + i, 4) != 0)
                return false;
        } else {
            const char32_t c =
                length == 2 ? (char32_t(b & 0x1F) << 6 | (t[i + 1] & 0x3F))
                            : (char32_t(b & 0x0F) << 12 | char32_t(t[i + 1] & 0x3F) << 6 | (t[i + 2] & 0x3F));
            char lowered[4];
            putUtf8(lowered, tables.lowerOf(c));
            if (std::memcmp(lowered, key + i, std::size_t(length)) != 0)
                return false;
        }
        i += std::size_t(length);
    }
    return true;
}

}  // namespace letters

void lowerUtf8Into(QByteArrayView name, QByteArray& key)
{
    key.resize(name.size());
    if (!lowerLetters<true>(key.data(), name))
        key = QString::fromUtf8(name).toLower().toUtf8();
}
}  // namespace catalogue
