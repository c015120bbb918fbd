#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "localisation/language.h"
#include "meals/meal_list_file.h"

// Recipes: a food of the catalogue made from meal rows (its ingredients, with their grams) and the weight
// of the cooked dish, kept so that it can be opened again and its values computed again.
namespace meals {

// What the catalogue says of an ingredient, per 100 g.
struct Nutrients {
    double protein = 0;
    double fat = 0;
    double carbohydrate = 0;
};
// An ingredient's nutrients by its name; nothing when the catalogue no longer has it.
using NutrientsOf = std::function<std::optional<Nutrients>(const QString& name)>;

// The dish per 100 g of its cooked weight: its energy from the energies of its rows as they were eaten,
// its nutrients from the catalogue's values of each ingredient; one the catalogue no longer has counts its
// energy and nothing else, and is named.
struct RecipeValues {
    double rawGrams = 0;
    double kcal = 0;
    double protein = 0;
    double fat = 0;
    double carbohydrate = 0;
    QStringList missing;  // ingredients counted by their energy alone
};
RecipeValues recipeValues(const std::vector<Row>& ingredients, double cookedGrams,
                          const NutrientsOf& nutrients);

// The values as the catalogue writes them in the language: whole kcal, grams to one decimal.
std::array<QString, 4> catalogueFields(const RecipeValues& values, localisation::Language language);

// A number of a catalogue line, written in the language's way or with a point.
std::optional<double> catalogueNumber(const QString& text, localisation::Language language);

struct Recipe {
    QString name;  // the food's name in the catalogue
    std::vector<Row> ingredients;
    int cookedGrams = 0;
};

// The recipes of the data folder: "recipes.txt", a line per recipe "name;language;cooked grams;file;", and
// each recipe's ingredients in a meal-list file of its own beside it (so Load opens it too), named after
// the recipe by the letters a file name may hold. Every file is replaced whole and readable by the user
// alone. Throws platform::Error naming the file and the reason.
class RecipeBook {
public:
    explicit RecipeBook(QString folder) : folder_(std::move(folder)) {}
    const QString& folder() const { return folder_; }

    bool has(const QString& name, localisation::Language language) const;
    // Nothing when there is no such recipe, or its file is gone.
    std::optional<Recipe> load(const QString& name, localisation::Language language) const;
    // Saves the recipe, in place of the one named formerName when given (a recipe renamed).
    void save(const Recipe& recipe, localisation::Language language, const QString& formerName = {});
    void remove(const QString& name, localisation::Language language);

private:
    struct Entry {
        QString name;
        int language = 0;
        int cookedGrams = 0;
        QString file;
    };
    const std::vector<Entry>& entries() const;
    void write(std::vector<Entry> entries);
    QString indexFile() const;

    QString folder_;
    // The index as read once: one program works on a data folder, and it writes the index only here.
    mutable std::optional<std::vector<Entry>> entries_;
};

// A file name for a recipe: its letters, digits, blanks and a few marks, never a way out of the folder.
QString recipeFileBase(const QString& name);

}  // namespace meals
