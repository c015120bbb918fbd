#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// Conversions between the user's numbers and text. The user's locale decides the decimal separator,
// but a point is always accepted too: the key filters let a user type only the point.
namespace platform {

// A finite number, or nothing: "inf", "nan", group separators and stray characters are not numbers.
std::optional<double> parseFloat(const QString& text, const QLocale& locale = QLocale());
double textToFloat(const QString& text, double defaultValue, const QLocale& locale = QLocale());

// Decimal with an optional sign, or hexadecimal after "0x", "0X" or "$"; must fit in 32 bits.
std::optional<int> parseInt(const QString& text);
int textToInt(const QString& text, int defaultValue);

// Shortest general form with up to 15 significant digits and the locale's decimal separator;
// whole values carry no separator.
QString floatToText(double value, const QLocale& locale = QLocale());

// A result that overflowed is kept at the largest number of its sign (NaN becomes 0), so that no text
// the user reads says "INF" or "NAN".
double finiteOrLimit(double value);

// Rounds to the given number of decimal digits, a half going to the even neighbour.
double roundTo(double value, int decimals = 0);

// Whole kilograms (rounded down) and the grams beyond them, rounded half to even. Grams that round up to
// 1000 stay 1000: they are not carried into the kilograms.
struct KilogramsAndGrams {
    double kilograms;
    double grams;
};
KilogramsAndGrams splitKilograms(double kilograms);

}  // namespace platform
