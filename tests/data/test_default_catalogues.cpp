#include <QTest>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_file.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "support/form_fixture.h"

namespace {

const QString dataDir = QStringLiteral(TOLVARI_DATA_DIR);

QStringList lines(const char* suffix)
{
    return platform::loadLines(dataDir + QString("/Tolvari_%1.txt").arg(suffix), "windows-1252");
}

}  // namespace

class TestDefaultCatalogues : public QObject {
    Q_OBJECT
private slots:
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
        store.setAmountRule(catalogue::perDayAmountOf(&need, &known));
        store.setRowCount(table.rows.rowCount());
        store.assign(std::move(table.rows));
        for (int r = 0; r < store.rowCount(); ++r) {
            const QString where = QString("row %1: %2").arg(r).arg(store.cell(0, r));
            QVERIFY2(!store.cell(0, r).isEmpty(), qPrintable(where));
            QVERIFY2(platform::parseInt(store.cell(1, r)).has_value(), qPrintable(where));  // whole kcal
            QVERIFY2(!store.cell(5, r).isEmpty(), qPrintable(where));
        }
        for (const QString& line : file)
            QVERIFY2(line.count(u';') == 5 && line.endsWith(u';'), qPrintable(line));
    }

    void eachLanguageShowsItsOwnCatalogue()
    {
        FormFixture f;
        for (const char* suffix : {"en", "ru", "lt"})
            QVERIFY(QFile::copy(dataDir + QString("/Tolvari_%1.txt").arg(suffix), f.cataloguePath(suffix)));
        TTolvariMainForm& w = f.open();  // no settings file: English
        QVERIFY(f.dialogs.messages.isEmpty());
        TStringGrid* grid = w.ProductStringGrid;
        QCOMPARE(grid->rowCount(), int(lines("en").size()));
        QVERIFY(grid->cell(0, 0).startsWith(u'A'));
        QVERIFY(grid->cell(0, grid->rowCount() - 1).startsWith(u'Z') ||
                grid->cell(0, grid->rowCount() - 1).startsWith(u'Y'));
        w.LanguageComboBox->setCurrentIndex(1);
        QVERIFY(grid->cell(0, 0).startsWith(u'А'));
        QVERIFY(grid->cell(5, 0).contains(u'г'));
        w.LanguageComboBox->setCurrentIndex(2);
        QVERIFY(grid->cell(0, 0).startsWith(u'A'));
        QCOMPARE(grid->rowCount(), int(lines("en").size()));
    }
};

QTEST_MAIN(TestDefaultCatalogues)
#include "test_default_catalogues.moc"
