// Writes a realistic catalogue of N foods in the catalogue file format: 2-5 word names in the language,
// kcal from 0 to 900 (some with decimals), some duplicates. Deterministic for a given seed.
//   make_catalogue LINES LANGUAGE(en|ru|lt) OUT [NAMES_OUT]

#include <QFile>
#include <QStringList>
#include <cstdio>
#include <random>

#include "platform/text_file.h"

namespace {

const QStringList english{
    "apple", "baked",  "beef",  "berry", "boiled",   "bread", "butter", "cheese",  "chicken", "chocolate",
    "cream", "dried",  "egg",   "fish",  "fresh",    "fried", "garlic", "green",   "grilled", "honey",
    "juice", "lemon",  "light", "milk",  "mushroom", "nut",   "oat",    "onion",   "orange",  "pepper",
    "pork",  "potato", "raw",   "rice",  "roasted",  "rye",   "salad",  "salted",  "sauce",   "smoked",
    "soup",  "sour",   "spicy", "sweet", "tomato",   "whole", "yogurt", "Organic", "Classic", "HOME-MADE"};
const QStringList russian{
    "яблоко",  "запечённый", "говядина", "ягода",   "варёный",   "хлеб",   "масло",   "сыр",    "курица",
    "шоколад", "сливки",     "сушёный",  "яйцо",    "рыба",      "свежий", "жареный", "чеснок", "зелёный",
    "гриль",   "мёд",        "сок",      "лимон",   "лёгкий",    "молоко", "гриб",    "орех",   "овсяный",
    "лук",     "апельсин",   "перец",    "свинина", "картофель", "сырой",  "рис",     "ржаной", "салат",
    "солёный", "соус",       "копчёный", "суп",     "кислый",    "острый", "сладкий", "томат",  "цельный",
    "йогурт",  "гречка",     "кефир",    "творог",  "Домашний"};
const QStringList lithuanian{
    "obuolys",  "keptas",       "jautiena",   "uoga",       "virtas",    "duona",   "sviestas",  "sūris",
    "vištiena", "šokoladas",    "grietinėlė", "džiovintas", "kiaušinis", "žuvis",   "šviežias",  "skrudintas",
    "česnakas", "žalias",       "grilyje",    "medus",      "sultys",    "citrina", "lengvas",   "pienas",
    "grybas",   "riešutas",     "avižinis",   "svogūnas",   "apelsinas", "pipiras", "kiauliena", "bulvė",
    "rūkytas",  "ryžiai",       "ruginis",    "salotos",    "sūdytas",   "padažas", "sriuba",    "rūgštus",
    "aštrus",   "saldus",       "pomidoras",  "jogurtas",   "grikiai",   "kefyras", "varškė",    "cepelinai",
    "Naminis",  "Šaltibarščiai"};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_catalogue LINES en|ru|lt OUT [NAMES_OUT]\n");
        return 2;
    }
    const long lines = std::atol(argv[1]);
    const QString language = QString::fromLatin1(argv[2]);
    const QStringList& words = language == "ru" ? russian : language == "lt" ? lithuanian : english;
    const QChar point = language == "en" ? u'.' : u',';
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> wordCount(2, 5), word(0, int(words.size()) - 1), kcal(0, 900),
        percent(0, 99), tenth(0, 9), grams(0, 400);

    QStringList out;
    QStringList names;
    out.reserve(lines);
    for (long i = 0; i < lines; ++i) {
        if (i > 0 && percent(random) < 2) {  // a duplicate of an earlier food
            out << out[std::uniform_int_distribution<long>(0, i - 1)(random)];
            names << names.back();
            continue;
        }
        QStringList parts;
        for (int w = wordCount(random); w > 0; --w)
            parts << words[word(random)];
        QString name = parts.join(u' ');
        name[0] = name[0].toUpper();
        QString energy = QString::number(kcal(random));
        if (percent(random) < 20)
            energy += QString(point) + QString::number(tenth(random));
        const auto nutrient = [&] {
            return QString::number(grams(random) / 10) + point + QString::number(tenth(random));
        };
        out << name + u';' + energy + u';' + nutrient() + u';' + nutrient() + u';' + nutrient() + u';';
        names << name;
    }
    platform::saveLines(QString::fromLocal8Bit(argv[3]), out);
    if (argc > 4) {
        QFile file(QString::fromLocal8Bit(argv[4]));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(names.join(u'\n').toUtf8() + '\n');
    }
    return 0;
}
