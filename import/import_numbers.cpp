/*
 * Reads numbers from the text fields of a table, whatever the system's locale. A field must be a
 * number from end to end, blanks around it aside, or it is refused. energyOf and nutrientOf both
 * rest on parseNumber but differ on an empty field: no energy for one, zero for the other.
 * Negative values pass through here and are left to the caller.
 */
#include "import/import_numbers.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace imports::detail {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

Number parseNumber(QByteArrayView text, double& value)
{
    text = trimmed(text);
    if (text.isEmpty())
        return Number::Empty;
    if (text.size() > 64)
        return Number::Bad;
    // Rewritten for std::from_chars, which takes neither a leading "+" nor a comma: "+1,5e2"
    // becomes "1.5e2", so 150. No input character yields more than one byte, so 64 of them fit.
    char ascii[72];
    std::size_t n = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    if (*p == '+' || *p == '-')
        if (*p++ == '-')
            ascii[n++] = '-';
    int digits = 0;
    for (; p < end && isDigit(*p); ++digits)
        ascii[n++] = *p++;
    if (p < end && (*p == '.' || *p == ',')) {
        ascii[n++] = '.';
        for (++p; p < end && isDigit(*p); ++digits)
            ascii[n++] = *p++;
    }
    // Digits on either side of the point will do: ".5" and "5." pass, "." does not.
    if (digits == 0)
        return Number::Bad;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ascii[n++] = 'e';
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            ascii[n++] = *p++;
        int exponentDigits = 0;
        for (; p < end && isDigit(*p); ++exponentDigits)
            ascii[n++] = *p++;
        if (exponentDigits == 0)
            return Number::Bad;
    }
    if (p != end)
        return Number::Bad;
    const auto [stop, error] = std::from_chars(ascii, ascii + n, value);
    // Written as a negation so that a NaN would fail as well. A value that is too large has
    // already been stored by then, so callers must go by the result.
    if (error != std::errc() || stop != ascii + n || !(std::fabs(value) < 1e15))
        return Number::Bad;
    return Number::Value;
}

std::optional<std::int64_t> parseId(QByteArrayView text)
{
    text = trimmed(text);
    std::int64_t id = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.isEmpty() || error != std::errc() || stop != text.data() + text.size())
        return std::nullopt;
    return id;
}

std::optional<double> energyOf(QByteArrayView text, double perKcal)
{
    double value = 0;
    if (parseNumber(text, value) != Number::Value)
        return std::nullopt;
    // With 4.184 kJ to the kcal, 418.4 becomes 100.
    return value / perKcal;
}

std::optional<double> nutrientOf(QByteArrayView text)
{
    double value = 0;
    switch (parseNumber(text, value)) {
        case Number::Empty:
            return 0.0;
        case Number::Bad:
            return std::nullopt;
        case Number::Value:
            return value;
    }
    return std::nullopt;
}

}  // namespace imports::detail
