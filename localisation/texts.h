#pragma once

#include <QString>

// Every word the user reads, side by side in the three languages (1 English, 2 Russian, 3 Lithuanian).
// A text asked for in another language number is a null string: no text is set then.
namespace localisation {

struct Text {
    const char16_t* en;
    const char16_t* ru;
    const char16_t* lt;
};

bool isLanguage(int language);
QString tr(const Text& text, int language);

// Per-day amount of a catalogue food.
inline constexpr Text unlimited{u"unlimited", u"неограниченно", u"neribotai"};
inline constexpr Text perDayKilograms{u" kg ", u" кг ", u" kg "};
inline constexpr Text perDayGrams{u" g", u" г", u" g"};

// The result sentence of the personal data: prefix, need, suffix.
inline constexpr Text needPrefix{u"You need ", u"Тебе нужно ", u"Tau reikia "};
inline constexpr Text needSuffix{
    u" kilocalories per day to maintain your weight\n(calculated by Mifflin - St Jeor equation)",
    u" килокалорий в день для подержания нынешнего веса\n(посчитано по формуле Mifflin - St Jeor)",
    u" kilokalorijų per dieną, kad išlaikytum esamą svorį\n(apskaičiuota pagal Mifflin - St Jeor formulę)"};

// The daily targets: after the 100 % energy, and between an energy and its percentage.
inline constexpr Text targetUnitFull{u" kcalc (100 %)", u" ккал (100 %)", u" kcalc (100 %)"};
inline constexpr Text targetUnitBeforePercent{u" kcalc (", u" ккал (", u" kcalc ("};

// Messages that exist in English only and are shown so in every language.
inline constexpr char16_t unableToFindFile[] = u"Error: Unable to find file\n";

// The language list, the same in every language.
inline constexpr const char16_t* languageNames[] = {u"English", u"Русский", u"Lietuvių"};

}  // namespace localisation
