/*
 * Works out a dish's values per 100 g and keeps recipes on disk as an index plus a file of
 * ingredients for each. The lookups go through entries(), which reads the index once and holds on
 * to it; save and remove edit a copy of that list and hand it to write, which replaces the index
 * file and the held list together. File names read from the index are joined to the folder for
 * reading, overwriting and deleting, so entries() admits just those of the form recipeFileBase
 * gives.
 */
#include "meals/recipes.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "localisation/texts.h"
#include "platform/error.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

namespace meals {

namespace {

QString fixed(double value, int decimals, const QLocale& locale)
{
    QString text = QString::number(platform::roundTo(value, decimals), 'f', decimals);
    // QString::number writes a point whatever the locale, so the language's own sign is put in
    // afterwards.
    if (decimals > 0)
        text.replace(u'.', locale.decimalPoint());
    // A small negative value rounded to whole numbers can print as "-0".
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

// The letters recipeFileBase keeps, with a number after it: never a way out of the folder.
bool isFileStem(const QString& stem)
{
    // Neither a point nor a slash is among the marks, so ".." and "a/b" both fail.
    return !stem.isEmpty() && stem.trimmed() == stem && std::all_of(stem.begin(), stem.end(), [](QChar c) {
        return c.isLetterOrNumber() || QStringLiteral(" -_,()'").contains(c);
    });
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

RecipeValues recipeValues(const std::vector<Row>& ingredients, double cookedGrams,
                          const NutrientsOf& nutrients)
{
    RecipeValues values;
    double kcal = 0;
    for (const Row& row : ingredients) {
        const double grams = platform::textToFloat(row[Grams], 0);
        values.rawGrams += grams;
        kcal += platform::textToFloat(row[Energy], 0);
        // Calling an empty std::function throws, so without a lookup each ingredient is treated as
        // one the catalogue does not have.
        if (const std::optional<Nutrients> per100g = nutrients ? nutrients(row[Name]) : std::nullopt) {
            values.protein += per100g->protein * grams / 100;
            values.fat += per100g->fat * grams / 100;
            values.carbohydrate += per100g->carbohydrate * grams / 100;
        } else if (!values.missing.contains(row[Name])) {
            // A food used in several rows is named once.
            values.missing << row[Name];
        }
    }
    if (cookedGrams > 0) {
        // Rows of 600 kcal cooked down to 400 g give a factor of 0.25, so 150 kcal per 100 g.
        // rawGrams stays the sum for the whole dish.
        const double per100g = 100 / cookedGrams;
        values.kcal = kcal * per100g;
        values.protein *= per100g;
        values.fat *= per100g;
        values.carbohydrate *= per100g;
    }
    return values;
}

std::array<QString, 4> catalogueFields(const RecipeValues& values, localisation::Language language)
{
    const QLocale locale = localisation::localeOf(language);
    return {fixed(values.kcal, 0, locale), fixed(values.protein, 1, locale), fixed(values.fat, 1, locale),
            fixed(values.carbohydrate, 1, locale)};
}

std::optional<double> catalogueNumber(const QString& text, localisation::Language language)
{
    // The language's reading comes first and wins where a text could be read both ways; the point
    // form is the fallback.
    if (const std::optional<double> value =
            platform::parseFloat(text.trimmed(), localisation::localeOf(language)))
        return value;
    return platform::parseFloat(text.trimmed(), QLocale::c());
}

QString recipeFileBase(const QString& name)
{
    QString base;
    // Keep these marks the same as in isFileStem: a name with a character it refuses would be
    // saved, then skipped when the index is next read. "Soup/Stew" becomes "Soup_Stew".
    for (const QChar c : name)
        base += c.isLetterOrNumber() || QStringLiteral(" -_,()'").contains(c) ? c : u'_';
    // Trimmed again because the cut at 60 characters can end on a blank, which isFileStem refuses.
    base = base.trimmed().left(60).trimmed();
    return base.isEmpty() ? QStringLiteral("recipe") : base;
}

QString RecipeBook::indexFile() const
{
    return folder_ + QStringLiteral("/recipes.txt");
}

const std::vector<RecipeBook::Entry>& RecipeBook::entries() const
{
    if (entries_)
        return *entries_;
    std::vector<Entry> entries;
    // No index yet means no recipes, and that empty list is held as well. If the reading below
    // throws, nothing is held and the next call tries again.
    if (!QFileInfo::exists(indexFile()))
        return entries_.emplace(std::move(entries));
    for (const QString& line : platform::loadLines(indexFile(), "UTF-8")) {
        const QStringList fields = line.split(u';');
        bool ok = false;
        // value() gives an empty string for a field the line lacks, so a short line is read
        // without going out of range and fails the test below.
        Entry entry{fields.value(0), fields.value(1).toInt(), fields.value(2).toInt(&ok), fields.value(3)};
        // A line that names no file of this folder is none of ours.
        const QString stem = entry.file.chopped(entry.file.endsWith(QStringLiteral(".cal")) ? 4 : 0);
        // A stem equal to the file name means the ".cal" ending was missing; ok is false when the
        // cooked grams are not a whole number.
        if (entry.name.isEmpty() || !ok || stem == entry.file || !isFileStem(stem))
            continue;
        entries.push_back(std::move(entry));
    }
    return entries_.emplace(std::move(entries));
}

void RecipeBook::write(std::vector<Entry> entries)
{
    QStringList lines;
    for (const Entry& e : entries)
        lines << QStringLiteral("%1;%2;%3;%4;").arg(e.name).arg(e.language).arg(e.cookedGrams).arg(e.file);
    entries_.reset();  // read again after a failed write
    platform::saveLines(indexFile(), lines, platform::Access::OwnerOnly);
    entries_ = std::move(entries);
}

bool RecipeBook::has(const QString& name, localisation::Language language) const
{
    for (const Entry& e : entries())
        if (e.language == language.number() && sameName(e.name, name))
            return true;
    return false;
}

std::optional<Recipe> RecipeBook::load(const QString& name, localisation::Language language) const
{
    for (const Entry& e : entries()) {
        if (e.language != language.number() || !sameName(e.name, name))
            continue;
        const QString file = folder_ + u'/' + e.file;
        // The first matching entry decides: with its file gone, the search does not go on to later
        // ones.
        if (!QFileInfo(file).isFile())
            return std::nullopt;
        return Recipe{e.name, loadList(file, language), e.cookedGrams};
    }
    return std::nullopt;
}

void RecipeBook::save(const Recipe& recipe, localisation::Language language, const QString& formerName)
{
    if (!platform::makeOwnerOnlyFolder(folder_))
        throw platform::Error(
            QStringLiteral("Cannot make the folder %1").arg(QDir::toNativeSeparators(folder_)));
    // This has to be a copy: write resets entries_, and a reference into it would dangle.
    std::vector<Entry> kept = entries();
    QString file;
    QSet<QString> taken;
    for (auto e = kept.begin(); e != kept.end();) {
        // Both the new name and the former one give way. Renaming Soup to Stew when a Stew exists
        // drops both lines, keeps the file of whichever comes first and deletes the other's.
        const bool replaced =
            e->language == language.number() &&
            (sameName(e->name, recipe.name) || (!formerName.isEmpty() && sameName(e->name, formerName)));
        if (replaced) {
            if (file.isEmpty())
                file = e->file;  // the same file, written again
            else
                QFile::remove(folder_ + u'/' + e->file);
            e = kept.erase(e);
        } else {
            // Lower case, so that names differing in case alone count as one file, as they are on
            // some file systems.
            taken << e->file.toLower();
            ++e;
        }
    }
    // A file that a remaining entry also names is not reused, or this save would overwrite that
    // recipe's ingredients.
    if (file.isEmpty() || taken.contains(file.toLower())) {
        const QString base = recipeFileBase(recipe.name);
        file = base + QStringLiteral(".cal");
        // Files on disk count too, even ones outside the index, so a meal list the user put there
        // is not overwritten. With "Soup.cal" in use, the next try is "Soup-2.cal".
        for (int n = 2; taken.contains(file.toLower()) || (QFileInfo::exists(folder_ + u'/' + file)); ++n)
            file = QStringLiteral("%1-%2.cal").arg(base).arg(n);
    }
    // The ingredients first: an index line never names a file that is not there.
    saveList(folder_ + u'/' + file, recipe.ingredients, platform::Access::OwnerOnly);
    kept.push_back({recipe.name, language.number(), recipe.cookedGrams, file});
    write(std::move(kept));
}

void RecipeBook::remove(const QString& name, localisation::Language language)
{
    std::vector<Entry> kept = entries();
    QStringList gone;
    for (auto e = kept.begin(); e != kept.end();) {
        if (e->language == language.number() && sameName(e->name, name)) {
            gone << e->file;
            e = kept.erase(e);
        } else {
            ++e;
        }
    }
    if (gone.isEmpty())
        return;
    // The index goes first here: if writing it throws, no ingredient file has been deleted and the
    // old lines still have theirs.
    write(std::move(kept));
    for (const QString& file : gone)
        QFile::remove(folder_ + u'/' + file);
}

}  // namespace meals
