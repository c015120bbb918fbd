// Recipes: a dish's values per 100 g computed by hand, and the book of recipes on disk.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "meals/recipes.h"
#include "support/test_locale.h"

namespace {

// The weight goes in twice, as shown text ("50 g") and as the bare number. The energy is that of
// the whole portion, not per 100 g: 50 g of oats carry 185 kcal.
meals::Row row(const QString& name, const QString& grams, const QString& energy)
{
    return {name, grams + " g", "", grams, energy};
}

// Per 100 g: oats 13.2 / 6.5 / 67.7, milk 3.2 / 3.6 / 4.8, banana 1.1 / 0.3 / 22.8; no honey.
std::optional<meals::Nutrients> catalogue(const QString& name)
{
    if (name == "Oats")
        return meals::Nutrients{13.2, 6.5, 67.7};
    if (name == "Milk")
        return meals::Nutrients{3.2, 3.6, 4.8};
    if (name == "Banana")
        return meals::Nutrients{1.1, 0.3, 22.8};
    // Any other name, such as Honey, has no values, which is how the tests play an ingredient gone
    // from the catalogue.
    return std::nullopt;
}

// The order matters: theBook() takes the oats as porridge[0] and expects the banana's energy at
// index 2 after loading.
const std::vector<meals::Row> porridge{row("Oats", "50", "185"), row("Milk", "200", "128"),
                                       row("Banana", "120", "106.8")};

}  // namespace

class TestRecipes : public QObject {
    Q_OBJECT
private slots:
    // Oats 50 g + milk 200 g + banana 120 g = 370 g raw, 419.8 kcal; cooked to 400 g, per 100 g:
    // 104.95 kcal, protein (6.6 + 6.4 + 1.32) / 4 = 3.58, fat (3.25 + 7.2 + 0.36) / 4 = 2.7025,
    // carbohydrate (33.85 + 9.6 + 27.36) / 4 = 17.7025.
    void valuesPer100gOfTheCookedDish_data()
    {
        // Qt Test calls this slot before the one of the same name without _data, which then runs
        // once per row. Each row must stream its values in the order and types of these columns.
        QTest::addColumn<std::vector<meals::Row>>("ingredients");
        QTest::addColumn<double>("cooked");
        QTest::addColumn<double>("raw");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("missing");
        std::vector<meals::Row> withHoney = porridge;
        // 30 g of honey bring the raw weight to 400 g and the energy to 419.8 + 91.2 = 511 kcal.
        withHoney.push_back(row("Honey", "30", "91.2"));
        // clang-format off
        QTest::newRow("cooked to 400 g") << porridge << 400.0 << 370.0 << QStringList{"105", "3.6", "2.7", "17.7"} << QStringList{};
        // Divided by 3.7 instead of 4: 419.8 / 3.7 = 113.46 kcal, protein 14.32 / 3.7 = 3.87, fat
        // 10.81 / 3.7 = 2.92, carbohydrate 70.81 / 3.7 = 19.14.
        QTest::newRow("as weighed raw") << porridge << 370.0 << 370.0 << QStringList{"113", "3.9", "2.9", "19.1"} << QStringList{};
        // Energy comes from the row itself, so 511 / 4 = 127.75 is written as 128, while the other
        // three values stay those of the first row.
        QTest::newRow("an ingredient the catalogue lost counts its energy alone") << withHoney << 400.0 << 400.0 << QStringList{"128", "3.6", "2.7", "17.7"} << QStringList{"Honey"};
        // clang-format on
    }
    void valuesPer100gOfTheCookedDish()
    {
        QFETCH(std::vector<meals::Row>, ingredients);
        QFETCH(double, cooked);
        QFETCH(double, raw);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, missing);
        const meals::RecipeValues values = meals::recipeValues(ingredients, cooked, catalogue);
        QCOMPARE(values.rawGrams, raw);
        // Compared as written text, energy to a whole number and the rest to one decimal, so tiny
        // floating-point differences do not matter.
        const auto written = meals::catalogueFields(values, localisation::english);
        QCOMPARE(QStringList(written.begin(), written.end()), fields);
        QCOMPARE(values.missing, missing);
    }

    void writtenAsEachCatalogueWritesNumbers()
    {
        const meals::RecipeValues values = meals::recipeValues(porridge, 400, catalogue);
        // Index 1 is protein, 3.58 rounded; index 3 below is carbohydrate, 17.7025 rounded.
        QCOMPARE(meals::catalogueFields(values, localisation::russian)[1], QString("3,6"));
        QCOMPARE(meals::catalogueFields(values, localisation::lithuanian)[3], QString("17,7"));
        // Reading is more lenient than writing: with Russian, both the comma and the point are
        // taken. Text that is no number gives no value, not zero.
        QCOMPARE(meals::catalogueNumber("0,3", localisation::russian), std::optional<double>(0.3));
        QCOMPARE(meals::catalogueNumber("0.3", localisation::russian), std::optional<double>(0.3));
        QCOMPARE(meals::catalogueNumber("x", localisation::english), std::nullopt);
    }

    // Saved, found in any letter case, renamed in place, kept apart by language, removed with its file.
    void theBook()
    {
        const QTemporaryDir dir;
        // The folder does not exist yet, so the first has() also checks that a book without one
        // simply holds nothing.
        meals::RecipeBook book(dir.filePath("recipes"));
        QVERIFY(!book.has("Porridge", localisation::english));
        book.save({"Porridge", porridge, 400}, localisation::english);
        // The same name with other contents: one ingredient and 100 g, so a mix-up of languages
        // would show in cookedGrams below.
        book.save({"Porridge", {porridge[0]}, 100}, localisation::russian);
        QVERIFY(book.has("porridge", localisation::english));
        const std::optional<meals::Recipe> loaded = book.load("PORRIDGE", localisation::english);
        QVERIFY(loaded);
        // The name comes back in the letter case it was saved with, not the one it was asked for
        // in.
        QCOMPARE(loaded->name, QString("Porridge"));
        QCOMPARE(loaded->cookedGrams, 400);
        QCOMPARE(loaded->ingredients.size(), std::size_t(3));
        QCOMPARE(loaded->ingredients[2][meals::Energy], QString("106.8"));
        // Neither the group nor others may have any access to the folder, a recipe or the index.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        for (const char* file : {"recipes", "recipes/Porridge.cal", "recipes/recipes.txt"})
            QVERIFY2(!(QFile(dir.filePath(file)).permissions() & others), file);

        // The last argument is the name the recipe had before: its entry must go, while the
        // Russian recipe of that name stays.
        book.save({"Morning porridge", porridge, 450}, localisation::english, "Porridge");
        QVERIFY(!book.has("Porridge", localisation::english));
        QCOMPARE(book.load("Morning porridge", localisation::english)->cookedGrams, 450);
        QCOMPARE(book.load("Porridge", localisation::russian)->cookedGrams, 100);
        // Names alike in their first 60 letters: files of their own, found again by another book.
        const QString longName = QString(60, u'p') + " one";
        book.save({longName, porridge, 400}, localisation::english);
        book.save({QString(60, u'p') + " two", porridge, 300}, localisation::english);
        // A new RecipeBook has only the files to go by, so this shows that the long names can be
        // told apart from what is on disk, not from memory.
        QCOMPARE(
            meals::RecipeBook(dir.filePath("recipes")).load(longName, localisation::english)->cookedGrams,
            400);
        book.remove(longName, localisation::english);
        book.remove(QString(60, u'p') + " two", localisation::english);
        book.remove("Morning porridge", localisation::english);
        QVERIFY(!book.has("Morning porridge", localisation::english));
        // Four recipes were in the book and the three English ones are removed, so the one file
        // left is the Russian porridge.
        QCOMPARE(QDir(dir.filePath("recipes")).entryList({"*.cal"}).size(), 1);
    }

    // A name is never a path: whatever it holds, the recipe's file lies in the book's folder.
    void namesThatLookLikePaths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folders") << "../../outside";
        QTest::newRow("absolute") << "/tmp/x";
        QTest::newRow("dots only") << "..";
        QTest::newRow("back slashes and marks") << "a\\b:c*?<>|\"";
    }
    void namesThatLookLikePaths()
    {
        QFETCH(QString, name);
        const QTemporaryDir dir;
        meals::RecipeBook book(dir.filePath("recipes"));
        book.save({name, porridge, 400}, localisation::english);
        // The temporary folder may hold nothing but the book's own folder, so a name with ".." has
        // not put a file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"recipes"});
        // The two files are the recipe and the index; a recipe written elsewhere, as "/tmp/x"
        // might be, would leave one.
        QCOMPARE(QDir(dir.filePath("recipes")).entryList(QDir::Files).size(), 2);
        // The file's name has to differ from the recipe's, yet the recipe's own name must come
        // back unchanged.
        QCOMPARE(book.load(name, localisation::english)->name, name);
        // An index line naming a file outside is none of the book's.
        QFile index(dir.filePath("recipes/recipes.txt"));
        QVERIFY(index.open(QIODevice::Append));
        // The leading line break puts this entry on a line of its own, whatever the index ends
        // with.
        index.write("\r\nEvil;1;100;../evil.cal;");
        index.close();
        // New books are made here so that the changed index is read from disk. The bad line is
        // passed over without losing the good entry before it.
        QVERIFY(!meals::RecipeBook(dir.filePath("recipes")).has("Evil", localisation::english));
        QVERIFY(meals::RecipeBook(dir.filePath("recipes")).has(name, localisation::english));
    }
};

QTEST_GUILESS_MAIN(TestRecipes)
#include "test_recipes.moc"
