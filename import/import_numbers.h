#pragma once

#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>

// The numbers of the databases and catalogues an import reads, and the amounts of a food made of them.
namespace imports::detail {

inline bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// A number as the databases and catalogues write it: a point or a comma before the decimals, an exponent
// allowed, no group separators. Values of 10^15 and more are no amount per 100 g a cell could show.
enum class Number { Empty, Bad, Value };
Number parseNumber(QByteArrayView text, double& value);

std::optional<std::int64_t> parseId(QByteArrayView text);

// A food's values as read: energy missing (or unreadable) is nullopt; a nutrient that is empty is 0 and
// one that cannot be read is nullopt.
struct Values {
    std::optional<double> kcal;
    std::array<std::optional<double>, 3> nutrients{0.0, 0.0, 0.0};
};

std::optional<double> energyOf(QByteArrayView text, double perKcal = 1);
std::optional<double> nutrientOf(QByteArrayView text);

inline constexpr double kilojoulesPerKcal = 4.184;

}  // namespace imports::detail
