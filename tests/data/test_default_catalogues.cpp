/*
 * Checks the shipped English, Russian and Lithuanian catalogues both as data and through the real
 * window. The first test parses each file into a store and inspects its rows, the second types
 * food names into the search box, and the third switches languages inside one open window. The two
 * window tests copy the catalogues into the fixture before opening it, so what the grid shows
 * comes from those copies. The English line count is the yardstick for the size of the others.
 */
#include <QTest>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_file.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "support/form_fixture.h"

namespace {

const QString dataDir = QStringLiteral(TOLVARI_DATA_DIR);

// One code page serves all three files because callers test only the number of lines and their
// semicolons, not the letters.
QStringList lines(const char* suffix)
{
    return platform::loadLines(dataDir + QString("/Tolvari_%1.txt").arg(suffix), "windows-1252");
}

}  // namespace

class TestDefaultCatalogues : public QObject {
    Q_OBJECT
private slots:
    // Qt calls this before the test of the same name and runs that test once per row. The numbers
    // also serve as the language value in the settings file.
    void everyFoodIsWhole_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("language");
        // clang-format off
        QTest::newRow("English") << "en" << 1;
        QTest::newRow("Russian") << "ru" << 2;
        QTest::newRow("Lithuanian") << "lt" << 3;
        // clang-format on
    }
    void everyFoodIsWhole()
    {
        QFETCH(QString, suffix);
        QFETCH(int, language);
        const QStringList file = lines(suffix.toLatin1().constData());
        QCOMPARE(file.size(), lines("en").size());
        QVERIFY(file.size() >= 300);
        catalogue::Table table =
            catalogue::parseText(platform::loadUtf8(dataDir + "/Tolvari_" + suffix + ".txt", "windows-1252"),
                                 localisation::Language(language));
        const double need = 2000;
        const localisation::Language known(language);
        catalogue::CatalogueStore store;
        // The rule is given the addresses of two locals; they are declared before the store, so
        // they outlive it.
        store.setAmountRule(catalogue::perDayAmountOf(&need, &known));
        // The row count has to be read before the next line moves the rows away.
        store.setRowCount(table.rows.rowCount());
        store.assign(std::move(table.rows));
        for (int r = 0; r < store.rowCount(); ++r) {
            const QString where = QString("row %1: %2").arg(r).arg(store.cell(0, r));
            QVERIFY2(!store.cell(0, r).isEmpty(), qPrintable(where));
            QVERIFY2(platform::parseInt(store.cell(1, r)).has_value(), qPrintable(where));  // whole kcal
            QVERIFY2(!store.cell(5, r).isEmpty(), qPrintable(where));
        }
        // Five semicolons with one at the end means five fields, as in "a;b;c;d;e;".
        for (const QString& line : file)
            QVERIFY2(line.count(u';') == 5 && line.endsWith(u';'), qPrintable(line));
    }

    // A food whose name begins another's is found first when its whole name is typed: the search takes the
    // first row from the top that holds the text, and a name sorts before the longer names it begins.
    void theFoodYouTypeIsTheFoodYouGet_data() { everyFoodIsWhole_data(); }
    void theFoodYouTypeIsTheFoodYouGet()
    {
        QFETCH(QString, suffix);
        QFETCH(int, language);
        FormFixture f;
        QVERIFY(QFile::copy(dataDir + "/Tolvari_" + suffix + ".txt", f.cataloguePath(suffix.toLatin1())));
        f.writeSettings(QString("first_run_of_program=0\nlanguage=%1\n").arg(language).toLatin1());
        TestWindow& w = f.open();
        const widgets::StringGrid* grid = w.ProductStringGrid;
        QStringList names;
        for (int r = 0; r < grid->rowCount(); ++r)
            names << grid->cell(0, r);
        int checked = 0;
        QStringList wrong;
        for (const QString& name : names) {
            // Demanding a strictly longer name stops a name from matching itself or an exact
            // duplicate. "Rice" would qualify beside "Rice, brown".
            const bool beginsAnother = std::any_of(names.begin(), names.end(), [&](const QString& other) {
                return other.size() > name.size() && other.startsWith(name, Qt::CaseInsensitive);
            });
            if (!beginsAnother)
                continue;
            ++checked;
            w.SearchEdit->setText(name);
            QTest::keyClick(w.SearchEdit, Qt::Key_Return);
            if (w.CurrentProductText->text() != name)
                wrong << name + " gave " + w.CurrentProductText->text();
            w.SearchEdit->setFocus();
        }
        // Mismatches are gathered so that one failure lists them all.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
        // Without a minimum, a catalogue with no such names would pass with nothing searched.
        QVERIFY2(checked >= 5, qPrintable(QString("only %1 names begin another").arg(checked)));
    }

    void eachLanguageShowsItsOwnCatalogue()
    {
        FormFixture f;
        for (const char* suffix : {"en", "ru", "lt"})
            QVERIFY(QFile::copy(dataDir + QString("/Tolvari_%1.txt").arg(suffix), f.cataloguePath(suffix)));
        TestWindow& w = f.open();  // no settings file: English
        QVERIFY(f.dialogs.messages.isEmpty());
        widgets::StringGrid* grid = w.ProductStringGrid;
        QCOMPARE(grid->rowCount(), int(lines("en").size()));
        QVERIFY(grid->cell(0, 0).startsWith(u'A'));
        QVERIFY(grid->cell(0, grid->rowCount() - 1).startsWith(u'Z') ||
                grid->cell(0, grid->rowCount() - 1).startsWith(u'Y'));
        // The box counts from 0 while the settings count from 1, so index 1 is Russian here.
        w.LanguageComboBox->setCurrentIndex(1);
        // This is the Cyrillic letter U+0410, not the Latin A, U+0041, that it resembles; retyping
        // it in Latin would break the check.
        QVERIFY(grid->cell(0, 0).startsWith(u'А'));
        QVERIFY(grid->cell(5, 0).contains(u'г'));
        w.LanguageComboBox->setCurrentIndex(2);
        QVERIFY(grid->cell(0, 0).startsWith(u'A'));
        QCOMPARE(grid->rowCount(), int(lines("en").size()));
    }
};

QTEST_MAIN(TestDefaultCatalogues)
#include "test_default_catalogues.moc"
