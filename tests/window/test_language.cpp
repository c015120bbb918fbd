/*
 * These tests drive an unshown window through its language list and check what changes on screen,
 * in the catalogue files and in the recorded messages. The list counts from 0 while the window's
 * language number counts from 1, so index 1 is language 2, Russian. Each test builds its own
 * FormFixture, writes the catalogues and settings it needs, opens the window, and only then picks
 * a language. Catalogues holding one food apiece let a single cell tell which of them is loaded.
 */
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTest>

#include "support/form_fixture.h"

namespace {

// Opens a window whose three catalogues each hold one food named after the language.
TestWindow& openWithCatalogues(FormFixture& f, const QByteArray& settings = settledSettings)
{
    // Both files must be there before a test switches to their language: a missing catalogue is
    // reported in a message, and several tests count the messages.
    f.writeCatalogue("ru", "Яблоко;52;;;;");
    f.writeCatalogue("lt", "Obuolys;52;;;;");
    return f.open("Apple;52;;;;", settings, FormFixture::Show::No);
}

// A combo box signals only a change of index, so picking the language that is already current does
// nothing.
void pickLanguage(TestWindow& w, int index)
{
    w.LanguageComboBox->setCurrentIndex(index);
}  // as the user

}  // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    // Three switches in a row: away from an unedited catalogue, away from an edited one, and back
    // to see what was stored.
    void switchSavesTheOldCatalogueOnlyWhenChanged()
    {
        FormFixture f;
        TestWindow& w = openWithCatalogues(f);
        // Read after the window has opened, so the comparison covers the switch alone and not what
        // starting up may write.
        const QByteArray english = f.readFile(f.cataloguePath("en"));
        pickLanguage(w, 1);
        QCOMPARE(f.readFile(f.cataloguePath("en")), english);  // no edits: nothing written
        QCOMPARE(w.ProductStringGrid->cell(0, 0), QString("Яблоко"));
        QCOMPARE(Probe::language(w), 2);

        w.ProductStringGrid->setRowCount(2);  // an unsaved food in the Russian catalogue
        // The grid's cells are addressed column first, then row: this is the name in row 1, and
        // the next line sets its energy.
        w.ProductStringGrid->setCell(0, 1, "Арбуз");
        w.ProductStringGrid->setCell(1, 1, "30");
        // The cells were set straight in the grid, not through the window's editing, so the test
        // sets the mark of unsaved edits itself.
        Probe::markChanged(w);
        pickLanguage(w, 2);
        // The file keeps the order of the rows on screen, with the new food last, begins with the
        // UTF-8 mark, and has CR LF between rows but none at the end. Sorting shows only once it
        // is read back.
        QCOMPARE(f.readFile(f.cataloguePath("ru")),
                 "\xEF\xBB\xBF" + QString("Яблоко;52;;;;\r\nАрбуз;30;;;;").toUtf8());
        QCOMPARE(w.ProductStringGrid->cell(0, 0), QString("Obuolys"));
        pickLanguage(w, 1);  // back: the food stands at its sorted place
        QCOMPARE(w.ProductStringGrid->cell(0, 0), QString("Арбуз"));
        // The daily need is 1881 kcal in these settings; at 30 kcal per 100 g that is 1881 / 30 *
        // 100 = 6270 g, shown as kilograms and grams.
        QCOMPARE(w.ProductStringGrid->cell(5, 0), QString("6 кг 270 г"));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // A switch computes the need again, as it was: today's journal, which already holds the day, is not
    // written, so a journal that cannot be written says nothing of it.
    void aSwitchLeavesTodaysJournalAlone()
    {
        FormFixture f;
        TestWindow& w = openWithCatalogues(f);
        w.ProductStringGrid->setSelected(0);
        w.ProductGEdit->setText("100");
        w.AddProductButton->click();
        const QString today =
            f.dir.filePath("journal/" + QDate::currentDate().toString(Qt::ISODate) + ".cal");
        // Removing succeeds only if the file exists, so this also proves that adding the food
        // wrote today's journal. The folder then makes any further write of it fail.
        QVERIFY(QFile::remove(today) && QDir().mkdir(today));  // a folder where the day's file would be
        pickLanguage(w, 1);
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.join('\n')));
        // The same blocked path serves as the counter-test: without it, silence during the switch
        // could mean that failures are never told.
        w.ProductStringGrid->setSelected(0);  // a change of the list is written, and its failure told
        w.ProductGEdit->setText("50");
        w.AddProductButton->click();
        QCOMPARE(f.dialogs.messages.size(), 1);
        // The failure comes after the switch, so its message is in Russian.
        QVERIFY(f.dialogs.messages.first().startsWith("Журнал ваших дней нельзя вести в папке\n"));
    }

    void switchRewritesEveryText()
    {
        FormFixture f;
        TestWindow& w = openWithCatalogues(f);
        // Values planted before the switch, to tell what it keeps (meal rows and total) from what
        // it writes anew (targets and the sentences of advice).
        w.SelectedProductsListStringGrid->setRowCount(1);  // a meal row and its total stay
        w.SelectedProductsListStringGrid->setCell(0, 0, "Apple");
        w.TotalCaloriesEdit->setText("78");
        w.OutputText->setText("You will lose 1 kg 803 g per week");
        w.CalculateBMRButton->click();  // the panel shows the result sentence

        pickLanguage(w, 1);
        QCOMPARE(w.form.windowTitle(), QString("Tolvari"));
        // The targets are computed again with the new unit: 1881 kcal is the full need, and 1881 -
        // 500 = 1381 is 73 % of it.
        QCOMPARE(w.MaintainYourWeightEdit->text(), QString("1881 ккал (100 %)"));
        QCOMPARE(w.Lose05kgPerWeekEdit->text(), QString("1381 ккал (73%)"));
        // Both result sentences go back to their prompts, as a finished sentence would stay in the
        // old language.
        QCOMPARE(w.YouNeedCaloriesPerDayText->text(), QString("Пожалуйста, введите ваши личные данные"));
        QCOMPARE(w.OutputText->text(), QString("Выберите и добавьте продукты"));
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 1);
        QCOMPARE(w.TotalCaloriesEdit->text(), QString("78"));
        QCOMPARE(w.ActivityComboBox->currentText(),
                 QString("Сидячий – малоподвижный или без физических упражнений"));
        QCOMPARE(w.ActivityComboBox->itemText(3),
                 QString(" Среднеактивный – физические упражнения 3-5 раза в неделю"));
        // The two grids differ here: this catalogue heading reads the same in Russian, while the
        // meal list's heading is translated.
        QCOMPARE(w.ProductStringGrid->columnHeader(1), QString("kcal/100 g"));
        QCOMPARE(w.SelectedProductsListStringGrid->columnHeader(2), QString("ккал/100 г"));
        QCOMPARE(w.FindPreviousButton->text(), QString("Найти предыдущий"));
        QCOMPARE(w.GenderGroupBox->title(), QString("Пол"));
        QCOMPARE(w.MenuItemSaveSelectedProductsList->text(),
                 QString("Сохранить текущий список выбранных продуктов"));
        QCOMPARE(w.SearchEdit->accessibleName(), QString("Быстрый поиск"));

        // A second switch starts from translated texts rather than the design's, so it shows that
        // nothing depends on the English ones being there.
        pickLanguage(w, 2);
        QCOMPARE(w.MaintainYourWeightEdit->text(), QString("1881 kcalc (100 %)"));
        QCOMPARE(w.ClearButton->text(), QString("Išvalyt viską"));
        QCOMPARE(w.ProductStringGrid->columnHeader(5), QString("Gali suvalgyt per dieną"));
        QCOMPARE(w.ActivityComboBox->itemText(5),
                 QString("Extra aktyvus – labai sunkiai sportuoju arba fiziškai darbu"));
        // Entries added again instead of rewritten would make more than three.
        QCOMPARE(w.LanguageComboBox->count(), 3);
        QCOMPARE(w.LanguageComboBox->itemText(2), QString("Lietuvių"));
    }

    void negativeActivityComputesNothingOnSwitch()
    {
        FormFixture f;
        TestWindow& w = openWithCatalogues(f);
        w.ActivityComboBox->setItemIndex(-1);
        // A marker no computation would produce: had the switch computed the targets, as it does
        // with an activity chosen, this text would be gone.
        w.MaintainYourWeightEdit->setText("kept");
        pickLanguage(w, 1);
        QCOMPARE(w.MaintainYourWeightEdit->text(), QString("kept"));
        QCOMPARE(Probe::activityType(w), -1);
    }

    // Qt's own buttons follow the interface language, where Debian's translations of Qt are installed.
    void qtButtonsSpeakTheLanguage()
    {
        FormFixture f;
        TestWindow& w = openWithCatalogues(f);
        // A new box is built on every call, so its button asks for the translation in force at
        // that moment. The text is returned by value and outlives the box.
        const auto cancel = [] {
            return QDialogButtonBox(QDialogButtonBox::Cancel).buttons().first()->text();
        };
        QCOMPARE(cancel(), QString("Cancel"));
        const QDir translations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        for (const auto& [index, name, expected] :
             {std::tuple{1, "ru", "Отмена"}, std::tuple{2, "lt", "Atšaukti"}}) {
            // A language whose Qt translation is not installed is skipped, so on such a machine
            // the test still passes with the English checks alone.
            if (!translations.exists(QString("qt_%1.qm").arg(name)))
                continue;
            pickLanguage(w, index);
            QCOMPARE(cancel(), QString(expected));
        }
        // Going back to English must take the earlier translation out again, or the button would
        // keep its last foreign text.
        pickLanguage(w, 0);
        QCOMPARE(cancel(), QString("Cancel"));
    }

    void startUpLoadsTheStoredLanguageOnce()
    {
        FormFixture f;
        f.writeSettings("first_run_of_program=0\nlanguage=3\n");  // no Lithuanian catalogue
        TestWindow& w = f.open();
        // Every attempt to load the absent catalogue would add a message, so a list of exactly one
        // shows a single load. The interface is Lithuanian all the same.
        QCOMPARE(f.dialogs.messages, QStringList{"Error: Unable to find file\n" + f.cataloguePath("lt")});
        QCOMPARE(w.CalculateBMRButton->text(), QString("Apskaičiuoti"));
    }

    void unknownLanguageKeepsTheDesignTextsUntilOneIsPicked()
    {
        FormFixture f;
        TestWindow& w = openWithCatalogues(f, "first_run_of_program=0\nlanguage=0\n");
        // Language 0 belongs to no entry, so the list starts with nothing selected; any pick is
        // then a change and is acted on.
        QCOMPARE(w.LanguageComboBox->currentIndex(), -1);
        QCOMPARE(w.AddProductButton->text(), QString("Add product"));
        QVERIFY(w.MaintainYourWeightEdit->text().isEmpty());  // no language, no targets
        QVERIFY(w.ProductStringGrid->columnHeader(0).isEmpty());
        pickLanguage(w, 1);
        QCOMPARE(Probe::language(w), 2);
        QCOMPARE(w.AddProductButton->text(), QString("Добавить продукт"));
        QCOMPARE(w.ProductStringGrid->cell(0, 0), QString("Яблоко"));
    }
};

// The class with Q_OBJECT is declared in this .cpp file, so its generated .moc has to be included
// here, after the class.
QTEST_MAIN(TestLanguage)
#include "test_language.moc"
