/*
 * Turns text into numbers and back. parseFloat checks the form by hand while building an ASCII
 * copy for from_chars, and parseInt gathers its digits in 64 bits; both give nullopt for text they
 * cannot read to its end, which textToFloat and textToInt replace with the caller's default.
 * floatToText takes its digits from to_chars and lays them out itself, with the locale's separator
 * that parseFloat accepts. The remaining functions limit, round and split values.
 */
#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace platform {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QChar decimalSeparator(const QLocale& locale)
{
    // A locale whose decimal point is not exactly one character falls back to the point, as the
    // parser compares single characters.
    const QString point = locale.decimalPoint();
    return point.size() == 1 ? point.at(0) : QChar(u'.');
}

}  // namespace

std::optional<double> parseFloat(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    const QChar separator = decimalSeparator(locale);
    std::string ascii;
    ascii.reserve(t.size());
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ascii += char(t[i++].unicode());
    // Copies the digits from i on; returns how many there were.
    const auto copyDigits = [&] {
        int count = 0;
        for (; i < t.size() && isAsciiDigit(t[i]); ++count)
            ascii += char(t[i++].unicode());
        return count;
    };
    int digits = copyDigits();
    // With a comma locale "1,5" and "1.5" both read as 1.5; from_chars knows only the point, so a
    // point is stored for either. A second separator, as in "1.234,5", is left over and fails the
    // check for the end of the text.
    if (i < t.size() && (t[i] == separator || t[i] == u'.')) {
        ascii += '.';
        ++i;
        digits += copyDigits();
    }
    if (digits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            ascii += char(t[i++].unicode());
        if (copyDigits() == 0)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;

    const char* first = ascii.data();
    // from_chars accepts a leading minus but no plus.
    if (*first == '+')
        ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, ascii.data() + ascii.size(), value);
    // Text of the right form can still be out of range: "1e999" gives an error here, not infinity.
    if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double textToFloat(const QString& text, double defaultValue, const QLocale& locale)
{
    return parseFloat(text, locale).value_or(defaultValue);
}

std::optional<int> parseInt(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                          : c >= u'a' && c <= u'f' ? c - u'a' + 10
                          : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                   : -1;
        if (digit < 0 || digit >= base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Tested after each digit, so the magnitude fits 32 bits before the next multiplication,
        // which therefore cannot overflow the 64, however long the text.
        if (magnitude > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (base == 16) {
        // Hexadecimal names the 32 bits themselves, so $FFFFFFFF is -1.
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        return negative ? -bits : bits;
    }
    const std::int64_t value = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
    // Decimal text must fit a signed int: 3000000000 passes the 32-bit test above but is refused
    // here.
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return int(value);
}

int textToInt(const QString& text, int defaultValue)
{
    return parseInt(text).value_or(defaultValue);
}

QString floatToText(double value, const QLocale& locale)
{
    // parseFloat does not read these words, so textToFloat gives its default for them.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");

    // 15 significant digits: d.dddddddddddddde±x
    char buffer[64];
    // The precision counts the digits after the point, so 14 makes 15 in all. That hides binary
    // noise: 0.1 + 0.2 comes out as 3.00000000000000e-01 and ends as "0.3".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string s(buffer, result.ptr);
    const bool negative = s[0] == '-';
    const std::size_t mantissaStart = negative ? 1 : 0;
    const std::size_t ePos = s.find('e');
    std::string digits;
    for (std::size_t k = mantissaStart; k < ePos; ++k)
        if (s[k] != '.')
            digits += s[k];
    const int exponent = std::stoi(s.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const QChar separator = decimalSeparator(locale);
    QString out;
    if (negative)
        out += u'-';
    // Very large and very small values keep an exponent: 1e15 gives "1E15", 0.00000015 gives
    // "1.5E-7".
    if (exponent >= 15 || std::fabs(value) < 0.00001) {
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1) {
            out += separator;
            out += QString::fromLatin1(digits.data() + 1, qsizetype(digits.size() - 1));
        }
        out += u'E';
        out += QString::number(exponent);
    } else if (exponent < 0) {
        // For 0.00123 the digits are 123 and the exponent -3, so two zeros go between the
        // separator and the digits.
        out += u'0';
        out += separator;
        out += QString(-exponent - 1, u'0');
        out += QString::fromLatin1(digits.data(), qsizetype(digits.size()));
    } else {
        // The exponent tells how many digits stand before the separator. 150 has digits 15 and
        // exponent 2, so one zero is added to fill three places; 72.5 has digits 725 and exponent
        // 1, so it is split after 72.
        const std::size_t intDigits = std::size_t(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += QString::fromLatin1(digits.data(), qsizetype(digits.size()));
            out += QString(qsizetype(intDigits - digits.size()), u'0');
        } else {
            out += QString::fromLatin1(digits.data(), qsizetype(intDigits));
            out += separator;
            out += QString::fromLatin1(digits.data() + intDigits, qsizetype(digits.size() - intDigits));
        }
    }
    return out;
}

double finiteOrLimit(double value)
{
    if (std::isnan(value))
        return 0;
    if (std::isinf(value))
        return value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    return value;
}

double roundTo(double value, int decimals)
{
    // nearbyint follows the default rounding mode, round-half-to-even.
    if (decimals == 0)
        return std::nearbyint(value);
    const double factor = std::pow(10.0, decimals);
    return std::nearbyint(value * factor) / factor;
}

KilogramsAndGrams splitKilograms(double kilograms)
{
    // 72.35 gives 72 and 350. The product is rounded because the fraction is rarely exact in
    // binary.
    const double whole = std::floor(kilograms);
    return {whole, roundTo((kilograms - whole) * 1000, 0)};
}

}  // namespace platform
