#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

// Letters of UTF-8 names in any case, as QString::toLower compares them, read in place: what the search of
// the catalogue's own text and the import's name keys build on.
namespace catalogue {

namespace letters {

int utf8Length(char32_t c);
char* putUtf8(char* out, char32_t c);
// The code point at p of well-formed UTF-8 and its length; {0, 0} where malformed.
std::pair<char32_t, int> decode(const unsigned char* p, const unsigned char* end);

// A letter's lower case as QString::toLower gives it, or 0 where that is not one letter as long in UTF-8
// (İ lowers to two code points, the Kelvin sign to an ASCII k).
char32_t sameLengthLower(char32_t c);

// The two-byte letters (Cyrillic, and the Latin of Lithuanian and most European languages) from a table,
// as every letter of such a name is looked up; the three-byte ones, rare in a name, from Qt.
struct CaseTables {
    std::array<char16_t, 0x800> lower{};
    std::vector<std::pair<char16_t, char16_t>>
        upper;  // (lower case, a two-byte letter lowering to it), sorted

    CaseTables();
    char32_t lowerOf(char32_t c) const { return c < 0x800 ? lower[c] : sameLengthLower(c); }
};

const CaseTables& caseTables();
// (lower case, a three-byte letter lowering to it), sorted: looked through only for a three-byte letter that
// begins or ends a text looked for.
const std::vector<std::pair<char16_t, char16_t>>& threeByteUppers();

// Whether a name must be compared through QString, as the tables cannot lower it in place: malformed, or
// with a letter whose lower case is not as long, or a cased letter beyond the Basic Multilingual Plane.
bool needsQString(QByteArrayView name);
// The same test, true where the name does not, which it then lowers into out (room for the name as long
// as it is).
bool lowersInPlace(QByteArrayView name, char* out);
// Whether the text at t, a name the tables lower in place, lowers to the m bytes of key.
bool matchesAt(const unsigned char* t, const char* key, std::size_t m, const CaseTables& tables);

}  // namespace letters

// The lower case of a UTF-8 name, as QString::toLower gives it (malformed bytes read as Qt reads them, but
// a U+FEFF that begins the name kept, where QString::fromUtf8 drops it), written over key: one buffer serves
// a million names.
void lowerUtf8Into(QByteArrayView name, QByteArray& key);

}  // namespace catalogue
