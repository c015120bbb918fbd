/*
 * Checks the import of foods from a file, from the CSV reader at the bottom up to the result and
 * its summary in words. The helpers build small exports in memory, write them to a temporary
 * folder and run the import on the path; the tests then compare the catalogue lines, the counts of
 * skipped rows and the error text. Expected lines have the form
 * name;kcal;protein;fat;carbohydrates; with a decimal point for language 1 and a comma for 2 and
 * 3. The fixtures and the expected counts belong together: a row added to one changes the other.
 */
#include <sys/stat.h>

#include <QBuffer>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "import/csv_reader.h"
#include "import/food_import.h"
#include "import/readers.h"
#include "support/files.h"
#include "support/test_locale.h"

// Lets the two types be columns of the test tables, stored by addColumn and taken out again by
// QFETCH.
Q_DECLARE_METATYPE(imports::ImportKind)
Q_DECLARE_METATYPE(imports::ImportCounts)

namespace {

// Every record as its fields joined by "|", a malformed one as "!", one per line.
QString records(const QByteArray& bytes, char separator, int expected, qsizetype limit, qsizetype chunk)
{
    // The data has to be set before the buffer is opened, as QBuffer does not accept new data
    // while open.
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    imports::CsvReader reader(device, separator, limit, chunk);
    // An expected count of 0 accepts records of any length, which one row of the table below
    // relies on.
    reader.expectFields(expected);
    QStringList out;
    // A malformed record does not end the loop: the reader must go on with the next one, and only
    // End stops it.
    for (imports::CsvReader::Status status; (status = reader.next()) != imports::CsvReader::Status::End;) {
        if (status == imports::CsvReader::Status::Malformed) {
            out << "!";
            continue;
        }
        QStringList fields;
        for (QByteArrayView field : reader.fields())
            fields << QString::fromUtf8(field);
        out << fields.join(u'|');
    }
    // Reaching End is not enough, the reader must also have accounted for every byte. A shortfall
    // adds a line that no expected text has, so the comparison fails.
    if (reader.bytesRead() != bytes.size())
        out << "<not read to the end>";
    return out.join(u'\n');
}

// Rows of a tab-separated file written with "|" between the cells, LF after each.
QByteArray tsv(const QStringList& rows)
{
    // A cell itself can therefore hold no "|", but it can hold line breaks and quotes, which go
    // out unchanged. That is how a fixture gets a quoted field over two lines.
    QByteArray out;
    for (const QString& row : rows)
        out += QString(row).replace(u'|', u'\t').toUtf8() + '\n';
    return out;
}

// Twelve columns; a fixture row with fewer cells is meant to be damaged.
const char* offHeader =
    "code|url|creator|product_name|brands|lang|energy-kcal_100g|energy_100g|fat_100g|carbohydrates_100g|"
    "proteins_100g|salt_100g";

// A small Open Food Facts export: every way a row is taken or skipped.
QByteArray openFoodFactsFixture()
{
    // Traced for English: rows 1, 2, 8, 9, 12, 15 and 14 are added. Row 3 has no name; 4 and 5
    // have no usable energy; 6 repeats 1 in other letter case, 7 is known to the caller and 13
    // repeats 12; 10, 11 and 16 are damaged. Row 2 has kilojoules only: 1000 / 4.184 gives 239
    // kcal. The numbers in the first column are only labels, and 15 comes before 14 so that a
    // stray opening quote is followed by a line with a quote inside a field.
    return tsv({
               offHeader,
               "1|http://x/1|u|Muesli crunchy|Acme, Other|en|412|1724|9.46|66.2|9.04|0.1",
               "2|http://x/2|u|Rye bread||en||1000|1.2|48|8.5|1",
               "3|http://x/3|u||Acme|en|100|418|1|1|1|0",
               "4|http://x/4|u|Broken scale||en|-5||1|1|1|0",
               "5|http://x/5|u|Mystery||en|||1|1|1|0",
               "6|http://x/6|u|MUESLI crunchy|ACME|fr|300||1|1|1|0",
               "7|http://x/7|u|Apple||en|52||0.2|13.8|0.3|0",
               "8|http://x/8|u|\"Salt; sea \"\"fine\"\"\"||en|0||0|0|0|99",
               "9|http://x/9|u|\"Oat\r\ndrink\"|\"Oaty, Inc\"|en|45||1.5|6.6|0.3|0.1",
               "10|http://x/10|u|Short row|x",
               "11|http://x/11|u|Odd fat||en|100||abc|1|1|0",
               "12|http://x/12|u|Kefir||fr|40||1|4|3|0",
               "13|http://x/13|u|Kefir||ru|56||2.5|4.7|2.9|0",
               "15|http://x/15|u|\"Best cookies||en|480||20|60|6|0",
               "14|http://x/14|u|12\" pizza||en|250||10|30|11|1",
           }) +
           QString("16|http://x/16|u|Cut").toUtf8().replace('|', '\t');  // a last line cut short
}

// Returns the full path, so that a call can stand directly as an argument of the import. The
// folder and its files last as long as the caller's QTemporaryDir, which must outlive the import.
QString temporaryFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    writeAll(path, bytes);
    return path;
}

// The plain way into the import for tests that need neither progress nor cancel: the flag is
// constant false and the progress callback is null. The known names stand for the foods already in
// the catalogue, so a row with one of them counts as a duplicate.
imports::ImportResult import(const QString& path, int language, const QStringList& known = {})
{
    imports::NameSet names;
    for (const QString& name : known)
        names.add(name);
    const std::atomic_bool cancel = false;
    return imports::importFoods(path, localisation::Language(language), names, nullptr, cancel);
}

// Sorting frees the expectations from the order in which the import puts its lines. The order is
// by character code, so a name that begins with a quote comes before one that begins with a digit.
// Empty parts are dropped, which also turns an empty result into an empty list.
QStringList sortedLines(const imports::ImportResult& result)
{
    QStringList lines = QString::fromUtf8(result.lines).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

// The order of the arguments is the order of every expected count in this document: added, without
// a name, without usable energy, duplicate, malformed. All five have the same type, so a swap
// would compile.
imports::ImportCounts counts(qint64 added, qint64 noName, qint64 noEnergy, qint64 duplicate, qint64 malformed)
{
    imports::ImportCounts c;
    c.added = added;
    c.noName = noName;
    c.noEnergy = noEnergy;
    c.duplicate = duplicate;
    c.malformed = malformed;
    return c;
}

// Energy stands here twice under the same name, in KCAL and in kJ, so the name alone would not
// tell the two apart. The sugars are a nutrient the catalogue lines have no place for and must be
// passed over.
QByteArray foodDataCentralNutrients()
{
    // Ids other than USDA's: the import must find the nutrients by name and unit.
    return "\"id\",\"name\",\"unit_name\",\"nutrient_nbr\",\"rank\"\r\n"
           "\"9003\",\"Protein\",\"G\",\"203\",\"600\"\r\n"
           "\"9004\",\"Total lipid (fat)\",\"G\",\"204\",\"800\"\r\n"
           "\"9005\",\"Carbohydrate, by difference\",\"G\",\"205\",\"1110\"\r\n"
           "\"9008\",\"Energy\",\"KCAL\",\"208\",\"300\"\r\n"
           "\"9062\",\"Energy\",\"kJ\",\"268\",\"400\"\r\n"
           "\"9047\",\"Energy (Atwater General Factors)\",\"KCAL\",\"957\",\"280\"\r\n"
           "\"9048\",\"Energy (Atwater Specific Factors)\",\"KCAL\",\"958\",\"290\"\r\n"
           "\"9087\",\"Sugars, total\",\"G\",\"269\",\"1510\"\r\n";
}

// One case per food: 100 is complete; 101 has two Atwater energies, the specific one first; 102
// has no energy; 103 has kilojoules only; 104 is negative; 105 has an unreadable amount; 106 and
// 107 are plain. The row with id 13 ends after three cells and counts as damaged.
QByteArray foodDataCentralAmounts()
{
    return "\"id\",\"fdc_id\",\"nutrient_id\",\"amount\",\"data_points\",\"derivation_id\",\"min\",\"max\","
           "\"median\",\"footnote\",\"min_year_acquired\"\r\n"
           "\"1\",\"100\",\"9008\",\"52\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
           "\"2\",\"100\",\"9003\",\"0.26\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
           "\"3\",\"100\",\"9004\",\"0.17\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
           "\"4\",\"100\",\"9005\",\"13.81\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
           "\"5\",\"100\",\"9087\",\"10.39\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
           "\"6\",\"101\",\"9048\",\"89.3\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
           "\"7\",\"101\",\"9047\",\"93\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
           "\"8\",\"101\",\"9003\",\"1.09\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
           "\"9\",\"102\",\"9003\",\"5\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
           "\"10\",\"103\",\"9062\",\"1000\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
           "\"11\",\"104\",\"9008\",\"-3\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
           "\"12\",\"105\",\"9008\",\"abc\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
           "\"13\",\"100\",\"9008\"\r\n"
           "\"14\",\"106\",\"9008\",\"50\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
           "\"15\",\"107\",\"9008\",\"10\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
}

// Food 106 repeats 100 in capitals, the id "x" is no number, and 107 has a line break inside its
// quotes and no line end after it, so the last record must be taken at the end of the file.
QByteArray foodDataCentralFoods()
{
    return "\"fdc_id\",\"data_type\",\"description\",\"food_category_id\",\"publication_date\"\r\n"
           "\"100\",\"sr_legacy_food\",\"Apples, raw, with skin\",\"9\",\"2019-04-01\"\r\n"
           "\"101\",\"foundation_food\",\"Bananas, \"\"overripe\"\", raw\",\"9\",\"2019-04-01\"\r\n"
           "\"102\",\"branded_food\",\"Protein powder\",\"\",\"2021-01-01\"\r\n"
           "\"103\",\"branded_food\",\"Rye bread\",\"\",\"2021-01-01\"\r\n"
           "\"104\",\"branded_food\",\"Negative\",\"\",\"2021-01-01\"\r\n"
           "\"106\",\"sr_legacy_food\",\"APPLES, RAW, WITH SKIN\",\"9\",\"2019-04-01\"\r\n"
           "\"x\",\"branded_food\",\"Bad id\",\"\",\"2021-01-01\"\r\n"
           "\"107\",\"survey_fndds_food\",\"Multi\nline\",\"\",\"2021-01-01\"";
}

// An export made to be cut anywhere: few names (or, with many, enough names that stay for the parts to be
// joined on several cores), so that rows repeat across the parts, some of them of the
// Russian catalogue's own language; quoted fields over several lines, stray quotes, empty lines, a row
// that begins as a byte-order mark would, wrong field counts, and in some a line past the reader's limit.
QByteArray exportToCut(quint32 seed, int rows = 400, bool manyNames = false)
{
    // The seed fixes the whole file, so a failure with one seed can be repeated exactly.
    QRandomGenerator random(seed);
    // The energy first: a reader that took a row's first bytes for a mark would read it.
    QByteArray out = tsv({"energy-kcal_100g|product_name|lang|brands|code|energy_100g|fat_100g"});
    // Pairs that differ only in case, in Latin and in Cyrillic letters, make duplicates that are
    // found only if lowering works beyond ASCII.
    const char* const names[] = {"Kefir", "kefir", "Rye bread", "Oat drink", "Пирог", "ПИРОГ", "Muesli"};
    // Most cuts would fall in the long line: a file in four has it.
    const int longRow = seed % 4 == 0 ? int(random.bounded(rows)) : -1;
    // Every row draws its random numbers in the same order; moving or adding a draw changes all
    // the files that follow from the seeds.
    for (int row = 0; row < rows; ++row) {
        QByteArray name = names[random.bounded(int(std::size(names)))];
        // With 30000 rows the number added to the name gives up to 30000 variants of each base
        // name, so far more foods stay than the few of a small file.
        if (manyNames)
            name += ' ' + QByteArray::number(random.bounded(rows));
        const QByteArray kcal = QByteArray::number(random.bounded(600));
        int kind = random.bounded(11);  // 4, the long line, once
        // Draws 0 to 3 stay and 4 to 10 move up to 5 to 11, so kind 4 never comes by chance but
        // only at longRow. Kinds 6 to 11 all reach the default case, which makes 6 rows in 11
        // ordinary ones.
        kind = row == longRow ? 4 : kind + (kind >= 4);
        switch (kind) {
            case 0:
                // A part that begins after the inner line break sees the second half of a record.
                // Its fragment must not be counted as a row of its own.
                out += "40\t\"Multi\nline\"\tru\t\t7\t\t1\n";
                break;
            case 1:
                // The quote is never closed in its own row, but a later row may hold another
                // quote. Whether the two belong together can only be told by reading on, possibly
                // past the end of a part.
                out += kcal + "\t\"Stray " + name + "\ten\t\t7\t\t1\n";
                break;
            case 2:
                // Two empty lines, one with a CR; they are no records and must add nothing to the
                // counts.
                out += "\n\r\n";
                break;
            case 3:
                // The mark's bytes belong to the row's first cell and make its energy unreadable.
                // A part that begins exactly here must not drop them as if the file began here, or
                // the row would be added.
                out += "\xEF\xBB\xBF" + kcal + '\t' + name + "\tfr\t\t8\t\t2\n";
                break;
            case 4:
                // One mebibyte in one line, while the other 399 rows come to some kilobytes, so
                // nearly every equal cut of such a file lands inside it.
                out += "1\t" + QByteArray(1 << 20, 'x') + "\ten\t\t9\t\t1\n";
                break;
            case 5:
                // Three cells where the header has seven, hence a damaged row.
                out += "1\tShort row\t10\n";
                break;
            default:
                out += kcal + '\t' + name + '\t' + (random.bounded(3) == 0 ? "ru" : "en") + '\t' +
                       (random.bounded(4) == 0 ? "Acme" : "") + '\t' + QByteArray::number(row) + "\t\t" +
                       QByteArray::number(random.bounded(10)) + '\n';
        }
    }
    return out;
}

}  // namespace

class TestFoodImport : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the bytes, the reader's settings and the records as the helper writes them,
    // with "!" for a malformed one. The rows on quotes set the line between a quoted field and a
    // stray quote: a field may run over line breaks if its closing quote ends it, but a quote that
    // finds its partner only in the middle of a later line is an ordinary character.
    void readsRecords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<char>("separator");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("records");
        // clang-format off
        QTest::newRow("plain") << QByteArray("a\tb\tc\nd\te\tf\n") << '\t' << 3 << 1000 << "a|b|c\nd|e|f";
        QTest::newRow("mark, CR LF, no end at the last line") << QByteArray("\xEF\xBB\xBFx,y\r\n1,2") << ',' << 2 << 1000 << "x|y\n1|2";
        QTest::newRow("empty lines are no records") << QByteArray("\n\r\na,b\n\n\r\nc,d\r\n\r\n") << ',' << 2 << 1000 << "a|b\nc|d";
        QTest::newRow("separators and quotes in quotes") << QByteArray("\"a,b\",\"say \"\"hi\"\"\",\"\"\n") << ',' << 3 << 1000 << "a,b|say \"hi\"|";
        QTest::newRow("line breaks in quotes") << QByteArray("\"one\r\ntwo\",x\n\"3\n\",y\n") << ',' << 2 << 1000 << "one\r\ntwo|x\n3\n|y";
        QTest::newRow("a quote inside a field is plain") << QByteArray("12\" pizza\t1\n") << '\t' << 2 << 1000 << "12\" pizza|1";
        QTest::newRow("text after a closing quote goes on") << QByteArray("\"Le\" noir,1\n") << ',' << 2 << 1000 << "Le noir|1";
        QTest::newRow("empty fields") << QByteArray(",,\n\"\",,\"\"\n") << ',' << 3 << 1000 << "||\n||";
        QTest::newRow("wrong field count") << QByteArray("a,b\na\na,b,c\nc,d\n") << ',' << 2 << 1000 << "a|b\n!\n!\nc|d";
        // With 0 expected, the short second record is as good as the first.
        QTest::newRow("any count before one is expected") << QByteArray("a,b\na\n") << ',' << 0 << 1000 << "a|b\na";
        QTest::newRow("a stray quote costs its own line only") << QByteArray("\"Best\tx\nok\t1\n\"q\"\tz\n") << '\t' << 2 << 1000 << "\"Best|x\nok|1\nq|z";
        QTest::newRow("a stray quote that closes later") << QByteArray("\"Best\t1\n12\" pizza\t2\nlast\t3\n") << '\t' << 2 << 1000 << "\"Best|1\n12\" pizza|2\nlast|3";
        QTest::newRow("quote open at the end of the file") << QByteArray("a,b\n\"c,d\ne,f") << ',' << 2 << 1000 << "a|b\n\"c|d\ne|f";
        QTest::newRow("a record over the limit") << QByteArray("a,b\n0123456789012345678901234567890123456789,x\nc,d\n") << ',' << 2 << 16 << "a|b\n!\nc|d";
        // With a limit of 8 the quoted field cannot be completed, so its quote counts as an
        // ordinary character and the lines are read singly. The nine from "a to i have one field
        // instead of two; j",1 has two and is good again.
        QTest::newRow("a quoted record over the limit") << QByteArray("\"a\nb\nc\nd\ne\nf\ng\nh\ni\nj\",1\nc,d\n") << ',' << 2 << 8 << "!\n!\n!\n!\n!\n!\n!\n!\n!\nj\"|1\nc|d";
        QTest::newRow("a lone CR at the end") << QByteArray("a,b\r") << ',' << 2 << 1000 << "a|b";
        QTest::newRow("a CR inside a line is kept") << QByteArray("a\rb,c\n") << ',' << 2 << 1000 << "a\rb|c";
        QTest::newRow("nothing") << QByteArray() << ',' << 2 << 1000 << "";
        QTest::newRow("only a mark") << QByteArray("\xEF\xBB\xBF") << ',' << 2 << 1000 << "";
        // clang-format on
    }
    void readsRecords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(char, separator);
        QFETCH(int, expected);
        QFETCH(int, limit);
        QFETCH(QString, records);
        // Chunks of every size up to past the whole: a record cut anywhere reads the same.
        for (qsizetype chunk : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), qsizetype(1) << 20})
            QCOMPARE(::records(bytes, separator, expected, limit, chunk), records);
    }

    // The line spans many chunks of 64 bytes and exceeds the limit of 100 many times over, yet it
    // gives one malformed record, not one for each piece.
    void aLineLongerThanTheLimitIsSkippedWhole()
    {
        const QByteArray bytes = "a,b\n" + QByteArray(5000, 'x') + ",y\nc,d\n";
        QCOMPARE(records(bytes, ',', 2, 100, 64), QString("a|b\n!\nc|d"));
    }

    // The kind is found from the beginning of the content, without a file name. That beginning may
    // stop anywhere, so a header cut in the middle of a column name must still be recognised.
    void recognisesTheKindFromTheContent_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<imports::ImportKind>("kind");
        using K = imports::ImportKind;
        // clang-format off
        QTest::newRow("Open Food Facts") << tsv({offHeader}) << K::OpenFoodFacts;
        QTest::newRow("Open Food Facts, header only, cut") << QByteArray("code\tproduct_name\tenergy_1") << K::OpenFoodFacts;
        QTest::newRow("FoodData Central food.csv") << foodDataCentralFoods() << K::FoodDataCentral;
        // The literal is split because a hexadecimal escape takes in all hex digits that follow:
        // without the break the f of fdc_id would become part of the last byte. The catalogue row
        // below has the same break before its A.
        QTest::newRow("FoodData Central unquoted, with a mark") << QByteArray("\xEF\xBB\xBF" "fdc_id,data_type,description\n") << K::FoodDataCentral;
        // It has an fdc_id column as well, so that column alone does not make a file food.csv.
        QTest::newRow("food_nutrient.csv is not food.csv") << foodDataCentralAmounts() << K::Unknown;
        QTest::newRow("English catalogue") << QByteArray("\xEF\xBB\xBF" "Apple;52;0.3;0.2;13.8;\r\nPear;57;0.4;0.1;15.2;") << K::Catalogue;
        QTest::newRow("catalogue with a first line damaged") << QByteArray("\r\nxyz\r\nPear;57;0.4;0.1;15.2;") << K::Catalogue;
        // The length is given because the text has zero bytes, at which it would otherwise end.
        // The literal is split before the digits so that \0 and the digit are not read together as
        // one octal escape.
        QTest::newRow("Russian catalogue in UTF-16") << QByteArray("\xFF\xFE" "A\0;\0" "5\0" "2\0;\0", 12) << K::Catalogue;
        QTest::newRow("Lithuanian catalogue, decimal comma") << QByteArray("Obuoliai;52,5;0,3;") << K::Catalogue;
        // Semicolons alone make no catalogue: what follows the first one has to be a number.
        QTest::newRow("text") << QByteArray("Dear diary;\ntoday I ate; well\n") << K::Unknown;
        QTest::newRow("CSV of something else") << QByteArray("id,name\n1,Apple\n") << K::Unknown;
        QTest::newRow("energy without a name") << QByteArray(";52;1;1;1;\n") << K::Unknown;
        QTest::newRow("empty") << QByteArray() << K::Unknown;
        // clang-format on
    }
    void recognisesTheKindFromTheContent()
    {
        QFETCH(QByteArray, head);
        QFETCH(imports::ImportKind, kind);
        QCOMPARE(imports::importKindOf(head), kind);
    }

    // The three languages differ in the decimal sign and in the kefir. The muesli shows the
    // rounding, with fat 9.46 to 9.5 and protein 9.04 to 9.0, and the name, with the first of its
    // brands in brackets.
    void importsAnOpenFoodFactsExport_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("lines");
        // The Russian catalogue takes the Russian kefir in place of the French one read before it.
        // clang-format off
        QTest::newRow("English") << 1 << QStringList{"\"Best cookies;480;6.0;20.0;60.0;", "12\" pizza;250;11.0;10.0;30.0;", "Kefir;40;3.0;1.0;4.0;", "Muesli crunchy (Acme);412;9.0;9.5;66.2;", "Oat drink (Oaty);45;0.3;1.5;6.6;", "Rye bread;239;8.5;1.2;48.0;", "Salt sea \"fine\";0;0.0;0.0;0.0;"};
        QTest::newRow("Russian") << 2 << QStringList{"\"Best cookies;480;6,0;20,0;60,0;", "12\" pizza;250;11,0;10,0;30,0;", "Kefir;56;2,9;2,5;4,7;", "Muesli crunchy (Acme);412;9,0;9,5;66,2;", "Oat drink (Oaty);45;0,3;1,5;6,6;", "Rye bread;239;8,5;1,2;48,0;", "Salt sea \"fine\";0;0,0;0,0;0,0;"};
        QTest::newRow("Lithuanian") << 3 << QStringList{"\"Best cookies;480;6,0;20,0;60,0;", "12\" pizza;250;11,0;10,0;30,0;", "Kefir;40;3,0;1,0;4,0;", "Muesli crunchy (Acme);412;9,0;9,5;66,2;", "Oat drink (Oaty);45;0,3;1,5;6,6;", "Rye bread;239;8,5;1,2;48,0;", "Salt sea \"fine\";0;0,0;0,0;0,0;"};
        // clang-format on
    }
    void importsAnOpenFoodFactsExport()
    {
        QFETCH(int, language);
        QFETCH(QStringList, lines);
        const QTemporaryDir dir;
        const QString path = temporaryFile(dir, "products.csv", openFoodFactsFixture());
        // The catalogue name is given in capitals, while the file has "Apple": the comparison must
        // not depend on case.
        const imports::ImportResult result = import(path, language, {"APPLE"});
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.kind, imports::ImportKind::OpenFoodFacts);
        QCOMPARE(sortedLines(result), lines);
        // Skipped: a row without a name; a negative and a missing energy; the second muesli, the apple
        // of the catalogue and a second kefir; a short row, an unreadable fat and the cut last line.
        QCOMPARE(result.counts, counts(7, 1, 2, 3, 3));
        // Looks at the raw text, since sortedLines drops empty parts and would hide a line end too
        // many.
        QVERIFY(!result.lines.startsWith("\r\n") && !result.lines.endsWith("\r\n"));
    }

    // Cut into parts anywhere, on several cores, an export gives the lines and counts one reader gives.
    void readsAnExportInPartsAsInOne()
    {
        const QTemporaryDir dir;
        imports::NameSet known;
        // A row named plain "Muesli" is thus a duplicate in whichever part it falls, next to the
        // repeats that come from two different parts.
        known.add(u"Muesli");
        const std::atomic_bool cancel = false;
        // The progress too climbs to the whole file, however the parts end.
        std::vector<qint64> done;
        // Reads one file with the given number of parts and checks the progress on the way. The
        // list of progress values is shared by all calls and emptied at the start of each, so two
        // reads must not overlap.
        const auto read = [&](const QString& path, localisation::Language language, int parts) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                return imports::ImportResult();
            done.clear();
            const auto progress = [&](qint64 bytes, qint64) { done.push_back(bytes); };
            imports::ImportResult result =
                imports::detail::importOpenFoodFacts(file, language, known, progress, cancel, {parts, 1});
            // A fault in the progress goes out through the result's error, because QVERIFY returns
            // without a value and cannot stand in a function that has to return one.
            if (done.empty() || !std::is_sorted(done.begin(), done.end()) || done.back() != file.size())
                result.error = "progress: " + QString::number(done.empty() ? -1 : done.back());
            return result;
        };
        // Seeds 1 to 12 make files of 400 rows, and 4, 8 and 12 have the long line; seed 13 makes
        // the big file with many names.
        for (quint32 seed = 1; seed <= 13; ++seed) {
            const QByteArray bytes = seed <= 12 ? exportToCut(seed) : exportToCut(seed, 30000, true);
            const QString path = temporaryFile(dir, QString("products-%1.csv").arg(seed), bytes);
            // Both languages are needed: for the Russian catalogue a later row in Russian can take
            // the place of an earlier one, and that must also work when the two rows fall into
            // different parts.
            for (const localisation::Language language : {localisation::english, localisation::russian}) {
                const imports::ImportResult one = read(path, language, 1);
                QVERIFY2(one.ok(), qPrintable(one.error));
                // Reading in one part is the yardstick. With 40 parts a file of 400 rows without
                // the long line has only about ten rows to a part, so many cuts fall near the
                // awkward ones.
                for (const int parts : {2, 3, 7, 40}) {
                    const imports::ImportResult cut = read(path, language, parts);
                    QVERIFY2(cut.ok(), qPrintable(cut.error));
                    // Compared without sorting: the parts must give the lines in the same order as
                    // one reader, not merely the same set.
                    QCOMPARE(cut.lines, one.lines);
                    QCOMPARE(cut.counts, one.counts);
                }
            }
        }
        // An error on the way, here the progress's, comes out once every part has stopped.
        QFile file(dir.filePath("products-1.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        const auto failing = [](qint64, qint64) { throw std::runtime_error("progress"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 imports::detail::importOpenFoodFacts(file, localisation::english, known,
                                                                      failing, cancel, {7, 1}));
    }

    // In the Lithuanian catalogue the cheese is listed as "Sūris" from the column product_name_lt.
    // The later row "Sūris" is a duplicate even though its language is lt, as the first already
    // has a name in the catalogue's language: 1500 / 4.184 gives 359, and the 335 of the later row
    // must not replace it. In English that column has no effect and all four foods stay.
    void aNameInTheCatalogueLanguageColumnComesFirst()
    {
        const QTemporaryDir dir;
        const QString path =
            temporaryFile(dir, "products.csv",
                          tsv({"product_name|product_name_lt|lang|energy_100g", "Milk||en|272",
                               "Cheese|Sūris|fr|1500", "Pienas||lt|250", "Sūris||lt|1400"}));
        const imports::ImportResult lithuanian = import(path, 3, {"milk"});
        QCOMPARE(sortedLines(lithuanian), (QStringList{"Pienas;60;0,0;0,0;0,0;", "Sūris;359;0,0;0,0;0,0;"}));
        QCOMPARE(lithuanian.counts, counts(2, 0, 0, 2, 0));
        QCOMPARE(sortedLines(import(path, 1)),
                 (QStringList{"Cheese;359;0.0;0.0;0.0;", "Milk;65;0.0;0.0;0.0;", "Pienas;60;0.0;0.0;0.0;",
                              "Sūris;335;0.0;0.0;0.0;"}));
    }

    // A semicolon separates the cells of a catalogue line and a line break ends it, so neither may
    // stay in a name. A run of them, with the blanks beside it, becomes one blank: "a;b;;c\r\nd
    // ;e" turns into "a b c d e", while the two blanks in "Green  tea" are kept.
    void namesAndNumbersAsTheCatalogueHasThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kcal");
        QTest::addColumn<QString>("fat");
        QTest::addColumn<QString>("line");
        // clang-format off
        QTest::newRow("trimmed, inner blanks kept") << "  Green  tea \t" << "1" << "0" << "Green  tea;1;0.0;0.0;0.0;";
        QTest::newRow("; and line breaks become one blank") << "a;b;;c\r\nd ;e" << "1" << "0" << "a b c d e;1;0.0;0.0;0.0;";
        QTest::newRow("Unicode blanks trimmed") << "\u00A0Šaltibarščiai\u2003" << "1" << "0" << "Šaltibarščiai;1;0.0;0.0;0.0;";
        QTest::newRow("kcal rounded half to even") << "x" << "52.5" << "0" << "x;52;0.0;0.0;0.0;";
        QTest::newRow("one decimal, half to even") << "x" << "1" << "0.25" << "x;1;0.0;0.2;0.0;";
        QTest::newRow("comma and exponent read") << "x" << "5,5e1" << "1e-1" << "x;55;0.0;0.1;0.0;";
        // A negative zero passes as an amount, but is written as a plain 0.
        QTest::newRow("no minus zero") << "x" << "-0.0" << "-0" << "x;0;0.0;0.0;0.0;";
        // clang-format on
    }
    void namesAndNumbersAsTheCatalogueHasThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, kcal);
        QFETCH(QString, fat);
        QFETCH(QString, line);
        const QTemporaryDir dir;
        // The name goes in quotes because some of the names hold a tab or a line break, which
        // would otherwise end the cell or the row.
        const QByteArray file = "product_name\tenergy-kcal_100g\tfat_100g\n\"" + name.toUtf8() + "\"\t" +
                                kcal.toUtf8() + "\t" + fat.toUtf8() + "\n";
        const imports::ImportResult result = import(temporaryFile(dir, "p.csv", file), 1);
        QCOMPARE(sortedLines(result), QStringList{line});
    }

    // An unreadable energy makes the food one without energy, not a damaged row. The value 1e15 is
    // a finite number and is still refused.
    void skipsEnergyThatIsNoAmount_data()
    {
        QTest::addColumn<QString>("kcal");
        // clang-format off
        QTest::newRow("infinite") << "inf";
        QTest::newRow("not a number") << "nan";
        QTest::newRow("overflowing") << "1e999";
        QTest::newRow("beyond any cell") << "1e15";
        QTest::newRow("negative") << "-1";
        QTest::newRow("group separators") << "1,000.5";
        QTest::newRow("text") << "about 50";
        // clang-format on
    }
    void skipsEnergyThatIsNoAmount()
    {
        QFETCH(QString, kcal);
        const QTemporaryDir dir;
        // The row also offers 100 kJ, which alone would be usable. Kilojoules stand in for a
        // missing kcal value but not for a bad one, so the food is still skipped.
        const QByteArray file =
            "product_name\tenergy-kcal_100g\tenergy_100g\nx\t" + kcal.toUtf8() + "\t100\n";
        const imports::ImportResult result = import(temporaryFile(dir, "p.csv", file), 1);
        QCOMPARE(result.counts, counts(0, 0, 1, 0, 0));
        QVERIFY(result.lines.isEmpty());
    }

    // Only the path of food.csv is handed over; the other two files are found by their fixed names
    // in the same folder and have to be there before the import starts. Language 2 shows in the
    // decimal commas, and the rye bread's 239 comes from 1000 kJ / 4.184.
    void importsAFoodDataCentralDownload()
    {
        const QTemporaryDir dir;
        temporaryFile(dir, "nutrient.csv", foodDataCentralNutrients());
        temporaryFile(dir, "food_nutrient.csv", foodDataCentralAmounts());
        const QString food = temporaryFile(dir, "food.csv", foodDataCentralFoods());
        const imports::ImportResult result = import(food, 2);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.kind, imports::ImportKind::FoodDataCentral);
        // Bananas have two Atwater energies and no plain one: the general factors come first.
        QCOMPARE(sortedLines(result),
                 (QStringList{"Apples, raw, with skin;52;0,3;0,2;13,8;",
                              "Bananas, \"overripe\", raw;93;1,1;0,0;0,0;", "Multi line;10;0,0;0,0;0,0;",
                              "Rye bread;239;0,0;0,0;0,0;"}));
        // Skipped: the protein powder without energy and the negative one; the apples in capitals; the
        // unreadable amount and the short row of food_nutrient.csv, and the food of no number.
        QCOMPARE(result.counts, counts(4, 0, 2, 1, 3));
    }

    // Each row breaks one companion and gives a piece of text the error must have, so that the
    // user learns which file, column or nutrient is lacking. In the last one Energy is there, but
    // in MG, which is no unit of energy.
    void foodDataCentralNeedsItsCompanions_data()
    {
        QTest::addColumn<QByteArray>("nutrients");
        QTest::addColumn<bool>("amounts");
        QTest::addColumn<QString>("named");
        // clang-format off
        QTest::newRow("food_nutrient.csv missing") << foodDataCentralNutrients() << false << "food_nutrient.csv";
        QTest::newRow("nutrient.csv of other columns") << QByteArray("\"id\",\"title\"\n\"1\",\"Energy\"\n") << true << "unit_name";
        QTest::newRow("no energy among the nutrients") << QByteArray("\"id\",\"name\",\"unit_name\"\n\"1\",\"Protein\",\"G\"\n\"2\",\"Energy\",\"MG\"\n") << true << "Energy (Atwater General Factors)";
        // clang-format on
    }
    void foodDataCentralNeedsItsCompanions()
    {
        QFETCH(QByteArray, nutrients);
        QFETCH(bool, amounts);
        QFETCH(QString, named);
        const QTemporaryDir dir;
        temporaryFile(dir, "nutrient.csv", nutrients);
        // Leaving the file out is the fault under test in the first row; nutrient.csv is always
        // written.
        if (amounts)
            temporaryFile(dir, "food_nutrient.csv", foodDataCentralAmounts());
        const imports::ImportResult result =
            import(temporaryFile(dir, "food.csv", foodDataCentralFoods()), 1);
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(named), qPrintable(result.error));
        // A failed import hands over no lines at all, not the foods read up to the fault.
        QVERIFY(result.lines.isEmpty());
    }

    void importsAnotherCatalogue_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<imports::ImportCounts>("counts");
        // Traced: the apple, the kefir and the cheese are added, with empty cells of the cheese
        // read as 0. The fourth food has an empty energy and "Хлеб;250" lacks the semicolon that
        // has to close it, so both count as without energy. One line has no name, the apple in
        // capitals is a duplicate and the x in the tea's protein makes that line damaged. The
        // empty line counts nowhere.
        const QString russian =
            "Яблоко;52;0,3;0,2;13,8;\r\nКефир;56;2,9;2,5;4,7;\r\n\r\nБез энергии;;1;1;1;\r\n"
            ";10;1;1;1;\r\nХлеб;250\r\nСыр;350;25;;\r\nЯБЛОКО;1;1;1;1;\r\nЧай;1;x;1;1;";
        const QByteArray windows1251 = QStringEncoder("windows-1251").encode(russian);
        const QByteArray windows1257 =
            QStringEncoder("windows-1257")
                .encode(QString("Kriaušės;57;0,4;0,1;15,2;\r\nŠaltibarščiai;74;1;3;9;"));
        QByteArray utf16("\xFF\xFE");
        const QString english = "Apple;52;0.3;0.2;13.8;\nPear;57;0.4;0.1;15.2;\rPlum;46";
        // Two bytes for each UTF-16 unit, in the order of the machine's memory; the mark FF FE in
        // front announces the low byte first.
        utf16 += QByteArray(reinterpret_cast<const char*>(english.utf16()), english.size() * 2);
        // clang-format off
        QTest::newRow("Russian in its code page, into English") << windows1251 << 1 << QStringList{"Кефир;56;2.9;2.5;4.7;", "Сыр;350;25.0;0.0;0.0;", "Яблоко;52;0.3;0.2;13.8;"} << counts(3, 1, 2, 1, 1);
        QTest::newRow("Russian in its code page, into Russian") << windows1251 << 2 << QStringList{"Кефир;56;2,9;2,5;4,7;", "Сыр;350;25,0;0,0;0,0;", "Яблоко;52;0,3;0,2;13,8;"} << counts(3, 1, 2, 1, 1);
        QTest::newRow("Lithuanian in its code page") << windows1257 << 3 << QStringList{"Kriaušės;57;0,4;0,1;15,2;", "Šaltibarščiai;74;1,0;3,0;9,0;"} << counts(2, 0, 0, 0, 0);
        QTest::newRow("UTF-16 with a mark, old line ends") << utf16 << 3 << QStringList{"Pear;57;0,4;0,1;15,2;"} << counts(1, 0, 1, 1, 0);
        // As the loader reads them: without a mark a file cut short inside a character is not UTF-8, with one
        // the cut character is a replacement character.
        QTest::newRow("UTF-8 cut short inside a character") << QByteArray("Cr\xC3\xA8me;340;2;35;3;\r\nTea\xE2\x82") << 1 << QStringList{"Cr\u00C3\u00A8me;340;2.0;35.0;3.0;"} << counts(1, 1, 0, 0, 0);
        QTest::newRow("UTF-8 with a mark cut short inside a character") << QByteArray("\xEF\xBB\xBFTea;5;\r\n\xE2\x82") << 1 << QStringList{"Tea;5;0.0;0.0;0.0;"} << counts(1, 1, 0, 0, 0);
        QTest::newRow("UTF-8 with two marks: the second is a line without a name") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\r\nPear;57;") << 1 << QStringList{"Pear;57;0.0;0.0;0.0;"} << counts(1, 1, 0, 0, 0);
        QTest::newRow("UTF-16 with two marks: the second is a line without a name") << QByteArray("\xFF\xFE\xFF\xFE\r\0\n\0P\0e\0a\0r\0;\0" "5\0" "7\0;\0", 24) << 1 << QStringList{"Pear;57;0.0;0.0;0.0;"} << counts(1, 1, 0, 0, 0);
        // The # characters are turned into zero bytes afterwards, since a zero byte written in the
        // literal would end it. Once they are dropped, "5#7" reads as 57.
        QTest::newRow("UTF-8 with a mark, NULs dropped") << QByteArray("\xEF\xBB\xBF" "Pe#ar;5#7;0.4;0.1;15.2;\r\n").replace('#', '\0') << 1 << QStringList{"Pear;57;0.4;0.1;15.2;"} << counts(1, 0, 0, 0, 0);
        // clang-format on
    }
    void importsAnotherCatalogue()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, language);
        QFETCH(QStringList, lines);
        QFETCH(imports::ImportCounts, counts);
        const QTemporaryDir dir;
        // The name "apple" is known to every row, which makes the Apple of the UTF-16 text a
        // duplicate; the file name is the same throughout.
        const imports::ImportResult result =
            import(temporaryFile(dir, "Tolvari_xx.txt", bytes), language, {"apple"});
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.kind, imports::ImportKind::Catalogue);
        QCOMPARE(sortedLines(result), lines);
        QCOMPARE(result.counts, counts);
    }

    void refusesAFileOfNoKnownKind_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("words");
        // clang-format off
        QTest::newRow("English") << 1 << "Foods cannot be imported";
        QTest::newRow("Russian") << 2 << "нельзя импортировать";
        QTest::newRow("Lithuanian") << 3 << "importuoti negalima";
        // clang-format on
    }
    void refusesAFileOfNoKnownKind()
    {
        QFETCH(int, language);
        QFETCH(QString, words);
        const QTemporaryDir dir;
        const QString path = temporaryFile(dir, "notes.csv", "Dear diary,\nI ate well today.\n");
        const imports::ImportResult result = import(path, language);
        QVERIFY(!result.ok() && !result.cancelled);
        QCOMPARE(result.kind, imports::ImportKind::Unknown);
        // The message has to name the file and the columns looked for, in whatever language it is,
        // so that the user can see what a usable file needs.
        for (const QString& expected : {words, path, QString("product_name"), QString("energy-kcal_100g"),
                                        QString("energy_100g"), QString("fdc_id"), QString("description")})
            QVERIFY2(result.error.contains(expected), qPrintable(result.error));
    }

    // A folder, a pipe or a device is refused before it is opened: opening a pipe would wait for a writer,
    // and no cancel could end that wait. So is a pipe in the place of a FoodData Central companion.
    void refusesWhatIsNoFile()
    {
        const QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder.csv"));
        // mkfifo returns 0 on success; without this check a pipe that could not be made would let
        // the test look at a missing file instead.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.csv")).constData(), 0600), 0);
        for (const char* name : {"folder.csv", "pipe.csv"}) {
            const imports::ImportResult result = import(dir.filePath(name), 2);
            QVERIFY(!result.ok() && !result.cancelled);
            QVERIFY2(result.error.contains("это не файл, а папка, канал или устройство"),
                     qPrintable(result.error));
        }
        const QString food = temporaryFile(
            dir, "food.csv", "\"fdc_id\",\"data_type\",\"description\"\n\"1\",\"x\",\"Apple\"\n");
        // A header without nutrients would be an error too, but the one expected is about the
        // pipe. The companions must therefore be checked for being files before their content is
        // judged.
        temporaryFile(dir, "nutrient.csv", "\"id\",\"name\",\"unit_name\"\n");
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("food_nutrient.csv")).constData(), 0600), 0);
        const imports::ImportResult result = import(food, 1);
        QVERIFY(!result.ok() && !result.cancelled);
        QVERIFY2(result.error.contains("food_nutrient.csv") && result.error.contains("not a file"),
                 qPrintable(result.error));
    }

    // A header without an energy column and a path without a file are errors of their own, each of
    // which must name what is missing.
    void namesWhatAnExportLacks()
    {
        const QTemporaryDir dir;
        const imports::ImportResult result =
            import(temporaryFile(dir, "p.csv", "code\tproduct_name\tfat_100g\n1\tx\t1\n"), 1);
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains("energy-kcal_100g"), qPrintable(result.error));
        const imports::ImportResult missing = import(dir.filePath("absent.csv"), 1);
        QVERIFY(!missing.ok());
        QVERIFY2(missing.error.contains("absent.csv"), qPrintable(missing.error));
    }

    // The progress climbs to the whole file; a cancel, whenever it comes, leaves nothing to apply.
    void reportsProgressAndCancels()
    {
        const QTemporaryDir dir;
        QByteArray file = tsv({offHeader});
        // The number in each name makes all 40000 different, so none is a duplicate. Both %1 take
        // the same number, and %2 runs from 0 to 899, all usable energies.
        for (int i = 0; i < 40000; ++i)
            file += tsv({QString("%1|u|u|Food %1|Brand|en|%2||1|2|3|0").arg(i).arg(i % 900)});
        const QString path = temporaryFile(dir, "products.csv", file);
        const imports::NameSet known;
        std::atomic_bool cancel = false;
        std::vector<qint64> done;
        const auto progress = [&](qint64 bytes, qint64 total) {
            QCOMPARE(total, qint64(file.size()));
            done.push_back(bytes);
        };
        const imports::ImportResult whole =
            imports::importFoods(path, localisation::english, known, progress, cancel);
        QCOMPARE(whole.counts, counts(40000, 0, 0, 0, 0));
        // At least two reports: a single one at the end would satisfy the two checks that follow
        // without showing any progress.
        QVERIFY(done.size() >= 2);
        QVERIFY(std::is_sorted(done.begin(), done.end()));
        QCOMPARE(done.back(), qint64(file.size()));

        // The first report sets the flag, so the import is stopped after it has begun. The flag
        // stays set from here on, which is why the full run has to come first.
        const auto cancelAtFirst = [&](qint64, qint64) { cancel = true; };
        const imports::ImportResult stopped =
            imports::importFoods(path, localisation::english, known, cancelAtFirst, cancel);
        QVERIFY(stopped.cancelled && !stopped.ok());
        QVERIFY(stopped.lines.isEmpty());
        // The counts go back to their defaults along with the lines, so no figure remains of the
        // rows read before the stop.
        QCOMPARE(stopped.counts, imports::ImportCounts());
    }

    void cancelsEveryKind()
    {
        const QTemporaryDir dir;
        temporaryFile(dir, "nutrient.csv", foodDataCentralNutrients());
        temporaryFile(dir, "food_nutrient.csv", foodDataCentralAmounts());
        const imports::NameSet known;
        // Set before the start, so each of the three ways of reading has to notice it by itself,
        // even with a file of a few lines.
        const std::atomic_bool cancel = true;
        for (const QString& path : {temporaryFile(dir, "food.csv", foodDataCentralFoods()),
                                    temporaryFile(dir, "p.csv", openFoodFactsFixture()),
                                    temporaryFile(dir, "c.txt", "Apple;52;0.3;0.2;13.8;")}) {
            const imports::ImportResult result =
                imports::importFoods(path, localisation::english, known, nullptr, cancel);
            QVERIFY2(result.cancelled && result.lines.isEmpty(), qPrintable(path));
        }
    }

    // A name can be put in as UTF-16 or as UTF-8 and is found by its UTF-8 bytes in any letter
    // case, also beyond ASCII. Only whole names match: "apple" is not found through "Apple Juice".
    void namesAreComparedAsTheCatalogueLowersThem()
    {
        imports::NameSet names;
        names.add(u"ŠALTIBARŠČIAI");
        names.addUtf8("Apple Juice");
        names.add(u"ЯБЛОКО Ёж");
        QVERIFY(names.containsUtf8("šaltibarščiai"));
        QVERIFY(names.containsUtf8("APPLE JUICE"));
        QVERIFY(names.containsUtf8("яблоко ёж"));
        QVERIFY(!names.containsUtf8("apple"));
        QVERIFY(names.containsUtf8(QByteArray("\xEF\xBB\xBF") + "Apple juice"));  // a leading mark is dropped
        // Lines may end in CR LF, CR or LF. A line without a semicolon and one with nothing before
        // it give no name, so three names are added here.
        names.addCatalogueText("Pear;57;0.4;\r\nno name\rPLUM;46;\n;1;\nKriaušės;57;");
        QVERIFY(names.containsUtf8("pear") && names.containsUtf8("plum") && names.containsUtf8("KRIAUŠĖS"));
        QVERIFY(!names.containsUtf8("no name") && !names.containsUtf8(""));
        for (int i = 0; i < 5000; ++i)  // the table grows and keeps what it held
            names.addUtf8(QByteArray::number(i));
        QVERIFY(names.containsUtf8("4999") && names.containsUtf8("0") && names.containsUtf8("apple juice"));
        // Three names added singly, three from the catalogue text and 5000 numbers; the lines
        // without a name must not be counted.
        QCOMPARE(names.size(), 5006);
    }

    // The total skipped is the sum of the four reasons, as 1 + 2 + 3 + 4 = 10, and reasons with a
    // count of zero are left out. With nothing skipped the second sentence falls away altogether,
    // and a language outside the three gives an empty text.
    void summarises_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<imports::ImportCounts>("counts");
        QTest::addColumn<QString>("summary");
        // clang-format off
        QTest::newRow("English, nothing skipped") << 1 << counts(1, 0, 0, 0, 0) << "Foods added: 1.";
        QTest::newRow("English, every reason") << 1 << counts(1200, 1, 2, 3, 4) << "Foods added: 1,200. Rows skipped: 10 (without a name: 1; without a usable energy value: 2; already in the catalogue or repeated: 3; damaged: 4).";
        QTest::newRow("Russian, some reasons") << 2 << counts(0, 0, 5, 0, 1) << "Добавлено продуктов: 0. Пропущено строк: 6 (без пригодной энергетической ценности: 5; повреждённых: 1).";
        QTest::newRow("Lithuanian, duplicates") << 3 << counts(21, 0, 0, 2, 0) << "Pridėta produktų: 21. Praleista eilučių: 2 (jau yra kataloge arba kartojasi: 2).";
        QTest::newRow("unknown language") << 4 << counts(1, 0, 0, 0, 0) << "";
        // clang-format on
    }
    void summarises()
    {
        QFETCH(int, language);
        QFETCH(imports::ImportCounts, counts);
        QFETCH(QString, summary);
        QCOMPARE(imports::importSummary(counts, localisation::Language(language)), summary);
    }
};

// Runs the slots under a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestFoodImport)
#include "test_food_import.moc"
