// Recipes through the window: a dish saved from the meal list with its cooked weight, its values checked by
// hand; edited afterwards while the days it was eaten keep their values; refused names; deleted with or
// without its recipe.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "platform/text_file.h"
#include "support/form_fixture.h"

namespace {

// Catalogue rows after sorting: 0 Banana, 1 Milk, 2 Oats. Per 100 g: kcal; protein; fat; carbohydrate.
const QString foods = "Oats;370;13.2;6.5;67.7;\r\nMilk;64;3.2;3.6;4.8;\r\nBanana;89;1.1;0.3;22.8;";
const QDate today(2026, 12, 16);

void addEntry(TestWindow& w, int food, const QString& grams)
{
    w.ProductStringGrid->setSelected(food);
    w.ProductGEdit->setText(grams);
    w.AddProductButton->click();
}

QAction* item(TestWindow& w, const char* name)
{
    return w.form.findChild<QAction*>(QLatin1String(name));
}

// The catalogue row of a food, its name to its carbohydrate; empty when there is none.
QStringList foodRow(TestWindow& w, const QString& name)
{
    for (int r = 0; r < w.ProductStringGrid->rowCount(); ++r)
        if (w.ProductStringGrid->cell(0, r) == name) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << w.ProductStringGrid->cell(c, r);
            return cells;
        }
    return {};
}

int rowOf(TestWindow& w, const QString& name)
{
    return int(columnOf(w.ProductStringGrid).indexOf(name));
}

// Oats 50 g, milk 200 g, banana 120 g: 370 g raw, 185 + 128 + 106.8 = 419.8 kcal.
void cookPorridge(TestWindow& w)
{
    addEntry(w, 2, "50");
    addEntry(w, 1, "200");
    addEntry(w, 0, "120");
}

}  // namespace

class TestRecipesForm : public QObject {
    Q_OBJECT
private slots:
    // Per 100 g of the 400 g cooked: 419.8 / 4 = 104.95 kcal; protein (6.6 + 6.4 + 1.32) / 4 = 3.58;
    // fat (3.25 + 7.2 + 0.36) / 4 = 2.7025; carbohydrate (33.85 + 9.6 + 27.36) / 4 = 17.7025.
    void aRecipeOfThreeFoods()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        w.form.setClock([] { return today; });
        cookPorridge(w);
        f.dialogs.recipeAnswers = {widgets::Dialogs::RecipeAnswer{"Porridge", 400}};
        emit w.PopupMenuSelectedProductsListStringGrid->aboutToShow();
        QVERIFY(item(w, "MenuItemSaveAsRecipe")->isEnabled());
        item(w, "MenuItemSaveAsRecipe")->trigger();

        QCOMPARE(f.dialogs.recipeForms.size(), 1);
        const widgets::Dialogs::RecipeForm& form = f.dialogs.recipeForms.first();
        QCOMPARE(form.ingredients, (QStringList{"Oats — 50 g", "Milk — 200 g", "Banana — 120 g"}));
        QCOMPARE(form.rawTotal, QString("Raw, all together: 370 g"));
        QCOMPARE(form.cookedGrams, 370);  // the raw weight unless told otherwise
        QVERIFY(form.note.isEmpty());
        QCOMPARE(foodRow(w, "Porridge"), (QStringList{"Porridge", "105", "3.6", "2.7", "17.7"}));
        QCOMPARE(w.ProductStringGrid->selected(), rowOf(w, "Porridge"));
        const QAbstractItemModel* model = w.ProductStringGrid->model();
        QCOMPARE(model->data(model->index(rowOf(w, "Porridge"), 1), Qt::ToolTipRole).toString(),
                 QString("Recipe: Oats — 50 g, Milk — 200 g, Banana — 120 g"));
        QVERIFY(model->data(model->index(rowOf(w, "Milk"), 0), Qt::ToolTipRole).isNull());
        QVERIFY(Probe::modified(w));
        QCOMPARE(platform::loadLines(f.dir.filePath("recipes/Porridge.cal"), "UTF-8").size(), 3);
        QCOMPARE(platform::loadLines(f.dir.filePath("recipes/recipes.txt"), "UTF-8"),
                 QStringList{"Porridge;1;400;Porridge.cal;"});

        // It is a food like any other, kept in the catalogue at close.
        QVERIFY(f.close());
        TestWindow& again = f.open();
        QCOMPARE(foodRow(again, "Porridge"), (QStringList{"Porridge", "105", "3.6", "2.7", "17.7"}));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // Edited the next day to a cooked weight of 350 g (419.8 / 3.5 = 119.94 kcal): the catalogue follows,
    // the day it was eaten keeps the value it was eaten with.
    void editingItAfterwards()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        QDate clock = today.addDays(-1);
        w.form.setClock([&] { return clock; });
        cookPorridge(w);
        f.dialogs.recipeAnswers = {widgets::Dialogs::RecipeAnswer{"Porridge", 400}};
        item(w, "MenuItemSaveAsRecipe")->trigger();
        w.ClearButton->click();
        addEntry(w, rowOf(w, "Porridge"), "200");  // 210 kcal yesterday
        const QString yesterday = f.dir.filePath("journal/" + clock.toString(Qt::ISODate) + ".cal");
        const QStringList eaten = platform::loadLines(yesterday, "UTF-8");
        QCOMPARE(eaten, QStringList{"Porridge;200 g;105;200;210;"});

        clock = today;
        w.ProductStringGrid->setSelected(rowOf(w, "Milk"));
        emit w.PopupMenuProductStringGrid->aboutToShow();
        QVERIFY(!item(w, "MenuItemEditRecipe")->isVisible());  // not a recipe
        w.ProductStringGrid->setSelected(rowOf(w, "Porridge"));
        emit w.PopupMenuProductStringGrid->aboutToShow();
        QVERIFY(item(w, "MenuItemEditRecipe")->isVisible());
        f.dialogs.recipeAnswers = {widgets::Dialogs::RecipeAnswer{"Porridge", 350}};
        item(w, "MenuItemEditRecipe")->trigger();
        QCOMPARE(f.dialogs.recipeForms.last().name, QString("Porridge"));
        QCOMPARE(f.dialogs.recipeForms.last().cookedGrams, 400);
        QCOMPARE(f.dialogs.recipeForms.last().ingredients.size(), 3);
        QCOMPARE(foodRow(w, "Porridge"), (QStringList{"Porridge", "120", "4.1", "3.1", "20.2"}));
        QCOMPARE(w.ProductStringGrid->rowCount(), 4);  // in place, not a second food
        QCOMPARE(platform::loadLines(yesterday, "UTF-8"), eaten);

        // Renamed: the same food, the same recipe under its new name.
        f.dialogs.recipeAnswers = {widgets::Dialogs::RecipeAnswer{"Morning porridge", 350}};
        item(w, "MenuItemEditRecipe")->trigger();
        QCOMPARE(columnOf(w.ProductStringGrid).filter("orridge"), QStringList{"Morning porridge"});
        QCOMPARE(platform::loadLines(f.dir.filePath("recipes/recipes.txt"), "UTF-8"),
                 QStringList{"Morning porridge;1;350;Porridge.cal;"});
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // A name that cannot be kept is said and asked again; an ingredient the catalogue has lost is counted
    // by its energy, and the dialog says so; Cancel changes nothing.
    void refusalsAndLostIngredients()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        w.form.setClock([] { return today; });
        cookPorridge(w);
        f.dialogs.confirmAnswers = {true};
        w.ProductStringGrid->setSelected(0);  // Banana leaves the catalogue
        item(w, "MenuItemDeleteSelectedProduct")->trigger();
        f.dialogs.recipeAnswers = {widgets::Dialogs::RecipeAnswer{"  ", 400},
                                   widgets::Dialogs::RecipeAnswer{"milk", 400},
                                   widgets::Dialogs::RecipeAnswer{"Porridge", 370}};
        item(w, "MenuItemSaveAsRecipe")->trigger();
        QCOMPARE(f.dialogs.messages, (QStringList{"Please give the recipe a name.",
                                                  "The catalogue already has a food named “milk”."}));
        QCOMPARE(f.dialogs.recipeForms.size(), 3);
        QCOMPARE(f.dialogs.recipeForms.first().note,
                 QString("No longer in the catalogue, so only their energy is counted: Banana"));
        QCOMPARE(f.dialogs.recipeForms.last().name, QString("milk"));  // asked again with what was typed
        // Per 100 g of 370 g, the banana's energy without its nutrients: 419.8 / 3.7 = 113.46 kcal,
        // protein 13 / 3.7 = 3.51, fat 10.45 / 3.7 = 2.82, carbohydrate 43.45 / 3.7 = 11.74.
        QCOMPARE(foodRow(w, "Porridge"), (QStringList{"Porridge", "113", "3.5", "2.8", "11.7"}));

        f.dialogs.recipeAnswers = {std::nullopt};
        item(w, "MenuItemSaveAsRecipe")->trigger();
        QCOMPARE(w.ProductStringGrid->rowCount(), 3);
    }

    // Deleting a recipe's food asks about the recipe too; No keeps it, Yes removes it with its file.
    void deletingARecipesFood()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        w.form.setClock([] { return today; });
        cookPorridge(w);
        f.dialogs.recipeAnswers = {widgets::Dialogs::RecipeAnswer{"Porridge", 400},
                                   widgets::Dialogs::RecipeAnswer{"Stew", 400}};
        item(w, "MenuItemSaveAsRecipe")->trigger();
        item(w, "MenuItemSaveAsRecipe")->trigger();
        f.dialogs.confirmAnswers = {true, false, true, true};
        w.ProductStringGrid->setSelected(rowOf(w, "Porridge"));
        item(w, "MenuItemDeleteSelectedProduct")->trigger();
        w.ProductStringGrid->setSelected(rowOf(w, "Stew"));
        item(w, "MenuItemDeleteSelectedProduct")->trigger();
        QCOMPARE(f.dialogs.questions.mid(1, 1), QStringList{"Delete the recipe “Porridge” too?"});
        QVERIFY(QFile::exists(f.dir.filePath("recipes/Porridge.cal")));
        QVERIFY(!QFile::exists(f.dir.filePath("recipes/Stew.cal")));
        QCOMPARE(platform::loadLines(f.dir.filePath("recipes/recipes.txt"), "UTF-8"),
                 QStringList{"Porridge;1;400;Porridge.cal;"});
        // Taken back, the food comes back with its recipe.
        item(w, "MenuItemUndoCatalogue")->trigger();
        QCOMPARE(foodRow(w, "Stew").size(), 5);
        QCOMPARE(platform::loadLines(f.dir.filePath("recipes/Stew.cal"), "UTF-8").size(), 3);

        // A recipe's food renamed in its cell: the recipe follows.
        w.ProductStringGrid->setSelected(rowOf(w, "Stew"));
        w.MenuItemEditProduct->trigger();
        w.ProductStringGrid->setFocus();
        QTest::keyClick(w.ProductStringGrid, Qt::Key_F2);
        auto* editor = w.ProductStringGrid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "Goulash");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!Probe::editing(w));
        QCOMPARE(platform::loadLines(f.dir.filePath("recipes/recipes.txt"), "UTF-8"),
                 (QStringList{"Porridge;1;400;Porridge.cal;", "Goulash;1;400;Stew.cal;"}));
    }
};

QTEST_MAIN(TestRecipesForm)
#include "test_recipes_form.moc"
