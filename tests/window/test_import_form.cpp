/*
 * Runs the food import from the window's menu item and checks what reaches the catalogue grid, the
 * dialogs and the file written at close. Each test opens a window on the same two foods, queues
 * the file dialog's answer in the fixture, and only then triggers the import, since the checks
 * follow directly on the trigger. Successful imports are checked for merging, sorting and a
 * selection that follows its food; cancelled, refused or unchosen ones must leave the catalogue
 * unmodified.
 */
#include <QTest>

#include "import/food_import.h"
#include "localisation/import_texts.h"
#include "support/form_fixture.h"

namespace {

// Deliberately out of order: the window sorts the rows, so in the tests Apple is row 0 and Banana
// row 1.
const QString foods = "Banana;89;1.1;0.3;22.8;\r\nApple;52;0.3;0.2;13.8;";

// An Open Food Facts export: a food with a brand, one with its energy in kJ only, one the catalogue has
// already (in other letters), and one without a name.
const QByteArray openFoodFacts =
    "code\tproduct_name\tbrands\tlang\tenergy-kcal_100g\tenergy_100g\tproteins_100g\tfat_100g\t"
    "carbohydrates_100g\n"
    "1\tMuesli crunchy\tAcme,Other\ten\t412\t1724\t9.5\t12.25\t61\n"
    "2\tCarrot juice\t\ten\t\t167.36\t0.6\t\t9\n"
    "3\tAPPLE\t\ten\t50\t\t\t\t\n"
    "4\t\tNobody\ten\t100\t\t\t\t\n";

}  // namespace

class TestImportForm : public QObject {
    Q_OBJECT
private slots:
    void importedFoodsAreSortedInAndKept()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        const QString file = f.dir.filePath("products.csv");
        f.writeFile(file, openFoodFacts);
        f.dialogs.fileAnswers.push_back(file);
        w.MenuItemImportFoods->trigger();

        QCOMPARE(f.dialogs.progressCaptions, QStringList{"Importing foods…"});
        // Only the first of the brands "Acme,Other" is added to the name, and a food without a
        // brand gets no brackets.
        QCOMPARE(columnOf(w.ProductStringGrid),
                 (QStringList{"Apple", "Banana", "Carrot juice", "Muesli crunchy (Acme)"}));
        // Carrot juice has no kcal value, so its 167.36 kJ are converted: 167.36 / 4.184 = 40.
        // Apple keeps its 52, as the duplicate's 50 is not taken over.
        QCOMPARE(columnOf(w.ProductStringGrid, 1), (QStringList{"52", "89", "40", "412"}));
        imports::ImportCounts counts;
        counts.added = 2;
        counts.duplicate = 1;
        counts.noName = 1;
        // The expected text comes from the summary function itself, so this checks the counts and
        // not the wording.
        QCOMPARE(f.dialogs.messages, QStringList{imports::importSummary(counts, localisation::english)});
        QVERIFY(Probe::modified(w));

        // Found as any food is, and written with the rest at close.
        w.SearchEdit->setText("muesli");
        // The search must know the imported names too, and at their sorted rows.
        QCOMPARE(w.ProductStringGrid->selected(), 3);
        QVERIFY(f.close());
        // Nutrients are written with one decimal, so 12.25 becomes 12.2, and a missing fat value
        // becomes 0.0. The last row has no line break after it.
        QCOMPARE(
            f.readFile(f.cataloguePath("en")),
            QByteArray("\xEF\xBB\xBF"
                       "Apple;52;0.3;0.2;13.8;\r\nBanana;89;1.1;0.3;22.8;\r\nCarrot juice;40;0.6;0.0;9.0;\r\n"
                       "Muesli crunchy (Acme);412;9.5;12.2;61.0;"));
    }

    // The rows are sorted anew; the food that was chosen stays chosen, at its new place.
    void theChosenFoodStaysChosen()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        w.ProductStringGrid->setSelected(1);  // Banana
        QCOMPARE(w.CurrentProductText->text(), QString("Banana"));
        const QString file = f.dir.filePath("products.csv");
        f.writeFile(file, openFoodFacts);
        f.dialogs.fileAnswers.push_back(file);
        w.MenuItemImportFoods->trigger();
        QCOMPARE(w.ProductStringGrid->selected(), 1);
        QCOMPARE(w.ProductStringGrid->cell(catalogue::Name, 1), QString("Banana"));
        w.ProductStringGrid->setSelected(3);  // Muesli crunchy (Acme), sorted in after Banana
        f.dialogs.fileAnswers.push_back(file);
        // The queued answer holds only the path, so the content can still be replaced before the
        // trigger. Avocado sorts between Apple and Banana and pushes the chosen row from 3 to 4.
        f.writeFile(file, "code\tproduct_name\tenergy-kcal_100g\n1\tAvocado\t160\n");
        w.MenuItemImportFoods->trigger();
        QCOMPARE(w.ProductStringGrid->selected(), 4);
        QCOMPARE(w.CurrentProductText->text(), QString("Muesli crunchy (Acme)"));
    }

    void aCancelledOrRefusedImportChangesNothing_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QByteArray>("content");
        // Long enough to be reported on before its end.
        QByteArray many = openFoodFacts.first(openFoodFacts.indexOf('\n') + 1);
        // Each row fills the nine columns of the header with a valid food, so rows kept after a
        // cancel would show up in the grid.
        for (int i = 0; i < 40000; ++i)
            many +=
                QByteArray::number(i) + "\tFood number " + QByteArray::number(i) + "\t\ten\t100\t\t1\t2\t3\n";
        // clang-format off
        QTest::newRow("cancelled halfway") << true << many;
        QTest::newRow("a file of no known kind") << false << QByteArray("Just some notes\nabout lunch\n");
        // clang-format on
    }
    void aCancelledOrRefusedImportChangesNothing()
    {
        QFETCH(bool, cancel);
        QFETCH(QByteArray, content);
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        const QString file = f.dir.filePath("products.csv");
        f.writeFile(file, content);
        f.dialogs.fileAnswers.push_back(file);
        f.dialogs.cancelAtFirstReport = cancel;
        w.MenuItemImportFoods->trigger();

        QCOMPARE(columnOf(w.ProductStringGrid), (QStringList{"Apple", "Banana"}));
        // The lower-case names are held apart from the grid, so they are checked separately for
        // leftovers.
        QCOMPARE(Probe::lowerNames(w), (QStringList{"apple", "banana"}));
        QVERIFY(!Probe::modified(w));
        // A cancel is reported as a message, an unknown format as an error.
        if (cancel) {
            QCOMPARE(f.dialogs.messages,
                     QStringList{"The import was cancelled; the catalogue is unchanged."});
        } else {
            QCOMPARE(f.dialogs.errors.size(), 1);
            QVERIFY(f.dialogs.errors[0].contains("products.csv"));
            QVERIFY(f.dialogs.errors[0].contains("energy-kcal_100g"));  // names what was expected
        }
    }

    void noFileChosenNoImport()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        // No value stands for a file dialog closed without a choice; the import must end before
        // progress is shown.
        f.dialogs.fileAnswers.push_back(std::nullopt);
        w.MenuItemImportFoods->trigger();
        QVERIFY(f.dialogs.progressCaptions.isEmpty());
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(!Probe::modified(w));
    }
};

QTEST_MAIN(TestImportForm)
#include "test_import_form.moc"
