// Recipes: a food of the catalogue made from meal rows and the weight of the cooked dish, kept in the
// recipe book of the data folder so that "Edit recipe…" can open it again. The food's values are computed
// when it is saved and never after: days eaten keep the values their rows were eaten with.

#include "localisation/texts.h"
#include "platform/error.h"
#include "window/catalogue_pane.h"

localisation::Language CataloguePane::words() const
{
    return amountLanguage_.isKnown() ? amountLanguage_ : localisation::english;
}

int CataloguePane::rowNamed(const QString& name) const
{
    const int rows = grid_->rowCount();
    const catalogue::Names names = rows_->names();
    int row = names.findFirst(name, 0, rows);
    while (row >= 0 && grid_->cell(catalogue::Name, row).compare(name, Qt::CaseInsensitive) != 0)
        row = row + 1 < rows ? names.findFirst(name, row + 1, rows) : -1;
    return row;
}

meals::Nutrients CataloguePane::nutrientsIn(int row) const
{
    // A value the catalogue leaves empty, or holds no number, adds nothing.
    const auto value = [&](int column) {
        return meals::catalogueNumber(grid_->cell(column, row), language_).value_or(0);
    };
    return meals::Nutrients{value(catalogue::Protein), value(catalogue::Fat), value(catalogue::Carbohydrate)};
}

std::vector<std::optional<meals::Nutrients>> CataloguePane::nutrientsOf(const QStringList& names) const
{
    std::vector<std::optional<meals::Nutrients>> result;
    for (const int row : rows_->names().rowsNamed(names))
        result.push_back(row >= 0 ? std::optional(nutrientsIn(row)) : std::nullopt);
    return result;
}

void CataloguePane::newRecipe(const std::vector<meals::Row>& ingredients)
{
    if (ingredients.empty())
        return;
    const double raw = meals::recipeValues(ingredients, 0, nullptr).rawGrams;
    askRecipe({QString(), ingredients, std::max(1, int(std::lround(raw)))}, QString());
}

void CataloguePane::editRecipe()
{
    const int s = grid_->selected();
    if (s < 0)
        return;
    const QString name = grid_->cell(catalogue::Name, s);
    std::optional<meals::Recipe> recipe;
    try {
        recipe = recipes_.load(name, language_);
    } catch (const platform::Error& e) {
        dialogs_.showMessage(e.message());
        return;
    }
    if (!recipe) {
        dialogs_.showMessage(localisation::recipeGone.in(words()).arg(name));
        return;
    }
    // The food keeps its own name, whatever letter case the book has it in.
    recipe->name = name;
    askRecipe(std::move(*recipe), name);
}

// The dialog, asked again until its answer can be kept; then the book first, so that a food is a recipe
// only when its recipe is kept, and then the food, new or in place of the one edited.
void CataloguePane::askRecipe(meals::Recipe recipe, const QString& formerName)
{
    const localisation::Language w = words();
    // The ingredients found in one pass over the names, however large the catalogue.
    QStringList names;
    for (const meals::Row& row : recipe.ingredients)
        names << row[meals::Name];
    const std::vector<int> found = rows_->names().rowsNamed(names);
    const meals::NutrientsOf nutrients = [&](const QString& name) -> std::optional<meals::Nutrients> {
        const qsizetype i = names.indexOf(name);
        if (i < 0 || found[std::size_t(i)] < 0)
            return std::nullopt;
        return nutrientsIn(found[std::size_t(i)]);
    };
    const meals::RecipeValues raw = meals::recipeValues(recipe.ingredients, 0, nutrients);
    widgets::Dialogs::RecipeForm form;
    form.title = localisation::recipeTitle.in(w);
    form.nameLabel = localisation::recipeName.in(w);
    form.name = recipe.name;
    form.ingredientsLabel = localisation::recipeIngredients.in(w);
    for (const meals::Row& row : recipe.ingredients)
        form.ingredients << localisation::recipeIngredient.in(w).arg(row[meals::Name],
                                                                     row[meals::WeightText]);
    const int rawGrams = int(std::lround(raw.rawGrams));
    form.rawTotal =
        localisation::recipeRawTotal.in(w).arg(meals::weightText({rawGrams / 1000, rawGrams % 1000}, w));
    form.cookedLabel = localisation::recipeCooked.in(w);
    form.cookedGrams = recipe.cookedGrams;
    if (!raw.missing.isEmpty())
        form.note = localisation::recipeMissing.in(w).arg(raw.missing.join(QStringLiteral(", ")));
    form.save = localisation::recipeSave.in(w);
    form.cancel = localisation::recipeCancel.in(w);

    const int formerRow = formerName.isEmpty() ? -1 : rowNamed(formerName);
    for (;;) {
        const std::optional<widgets::Dialogs::RecipeAnswer> answer = dialogs_.editRecipe(form);
        if (!answer)
            return;
        form.name = answer->name.trimmed();
        form.cookedGrams = answer->cookedGrams;
        QString refusal;
        if (form.name.isEmpty())
            refusal = localisation::recipeNameEmpty.in(w);
        else if (form.name.contains(u';') || form.name.contains(u'\n') || form.name.contains(u'\r'))
            refusal = localisation::nameCharacterRefused.in(w);
        else if (const int taken = rowNamed(form.name); taken >= 0 && taken != formerRow)
            refusal = localisation::recipeNameTaken.in(w).arg(form.name);
        else if (form.cookedGrams <= 0)
            refusal = localisation::zeroGramsOfNewFood.in(w);
        if (refusal.isEmpty())
            break;
        dialogs_.showMessage(refusal);
    }
    recipe.name = form.name;
    recipe.cookedGrams = form.cookedGrams;
    try {
        recipes_.save(recipe, language_, formerName);
    } catch (const platform::Error& e) {
        dialogs_.showMessage(e.message());  // the catalogue stays as it was
        return;
    }
    const meals::RecipeValues values = meals::recipeValues(recipe.ingredients, recipe.cookedGrams, nutrients);
    putFood(formerRow, recipe.name, meals::catalogueFields(values, language_));
}

// The food in the row given, or in a new last row, as the new-food panel adds one; chosen afterwards.
void CataloguePane::putFood(int row, const QString& name, const std::array<QString, 4>& values)
{
    forgetSteps();
    bindSelectCell(false);
    if (row < 0) {
        row = grid_->rowCount();
        grid_->setRowCount(row + 1);
        grid_->setCell(catalogue::Name, row, name);
    } else if (grid_->cell(catalogue::Name, row) != name) {
        grid_->setCell(catalogue::Name, row, name);
    }
    const int columns[] = {catalogue::Kcal, catalogue::Protein, catalogue::Fat, catalogue::Carbohydrate};
    for (int i = 0; i < 4; ++i)
        grid_->setCell(columns[i], row, values[std::size_t(i)]);
    deriveAmount(row);
    grid_->setSelected(row);
    modified_ = true;
    bindSelectCell(true);
}

std::optional<meals::Recipe> CataloguePane::offerRecipeDeletion(const QString& name)
{
    try {
        if (!recipes_.has(name, language_) ||
            !dialogs_.confirm(localisation::recipeDeleteToo.in(words()).arg(name),
                              widgets::Dialogs::Preset::No))
            return std::nullopt;
        std::optional<meals::Recipe> recipe = recipes_.load(name, language_);
        recipes_.remove(name, language_);
        return recipe;
    } catch (const platform::Error& e) {
        dialogs_.showMessage(e.message());
        return std::nullopt;
    }
}

void CataloguePane::renameRecipe(const QString& from, const QString& to)
{
    if (from == to)
        return;
    try {
        std::optional<meals::Recipe> recipe = recipes_.load(from, language_);
        if (!recipe)
            return;
        recipe->name = to;
        recipes_.save(*recipe, language_, from);
    } catch (const platform::Error& e) {
        dialogs_.showMessage(e.message());
    }
}

// A recipe's food lists its ingredients; asked only when the pointer rests on a row.
QString CataloguePane::recipeTip(int row) const
{
    if (row < 0 || row >= grid_->rowCount())
        return {};
    try {
        const QString name = grid_->cell(catalogue::Name, row);
        if (!recipes_.has(name, language_))
            return {};
        const std::optional<meals::Recipe> recipe = recipes_.load(name, language_);
        if (!recipe)
            return {};
        const localisation::Language w = words();
        QStringList ingredients;
        for (const meals::Row& ingredient : recipe->ingredients)
            ingredients << localisation::recipeIngredient.in(w).arg(ingredient[meals::Name],
                                                                    ingredient[meals::WeightText]);
        return localisation::recipeTooltip.in(w).arg(ingredients.join(QStringLiteral(", ")));
    } catch (const platform::Error&) {
        return {};  // a tooltip is no place for an error
    }
}
