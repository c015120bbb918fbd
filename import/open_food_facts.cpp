/*
 * Reads a TAB-separated export row by row into a FoodSink. The header is read first and gives the
 * column numbers, with a negative one for a column that is absent; without a name and at least one
 * energy column the import stops there. Each row then becomes a name, a brand, amounts and a
 * language mark, and the sink decides whether it stays. The outcome is built last, from how the
 * reading ended.
 */
#include "import/readers.h"

#include <QByteArray>
#include <QFile>
#include <atomic>
#include <vector>

#include "import/csv_reader.h"
#include "import/csv_table.h"
#include "import/food_sink.h"
#include "import/import_numbers.h"
#include "import/outcome.h"
#include "import/record_parts.h"

namespace imports::detail {

using localisation::Language;

namespace {

const char* languageCode(Language language)
{
    // A language with no code here has no name column of its own and marks no row as its own, so
    // the first row of each name is kept.
    return language == localisation::russian      ? "ru"
           : language == localisation::lithuanian ? "lt"
           : language == localisation::english    ? "en"
                                                  : "";
}

}  // namespace

ImportResult importOpenFoodFacts(QFile& file, Language language, const NameSet& known,
                                 const ImportProgress& report, const std::atomic_bool& cancel,
                                 const Split& split)
{
    constexpr ImportKind kind = ImportKind::OpenFoodFacts;
    Progress progress(report, file.size());
    CsvReader reader(file, '\t');
    const auto expected = QStringLiteral("product_name, energy-kcal_100g / energy_100g");
    if (reader.next() != CsvReader::Status::Record)
        return lacks(kind, file.fileName(), expected, language);
    const Header header(reader.fields());
    const int name = header["product_name"];
    const int kcal = header["energy-kcal_100g"];
    const int kilojoules = header["energy_100g"];
    if (name < 0 || (kcal < 0 && kilojoules < 0))
        return lacks(kind, file.fileName(), expected, language);
    const int brands = header["brands"];
    const int lang = header["lang"];
    const QByteArray code = languageCode(language);
    const int ownName = code.isEmpty() ? -1 : header["product_name_" + code];
    const std::array<int, 3> nutrients{header["proteins_100g"], header["fat_100g"],
                                       header["carbohydrates_100g"]};
    // Told to the reader before the first row, as the rows below are indexed by the header's
    // columns with no check of their own.
    reader.expectFields(header.size());

    FoodSink sink(language, known);
    // For a file of 8 GiB this asks for 512 MiB.
    sink.reserve(file.size() / 16);  // a row of an export is many times the line it gives
    const RecordsRead read = eachRecordInParts(
        reader, file, sink, progress, cancel, split,
        [&](const std::vector<QByteArrayView>& f, FoodSink& into) {
            // Rows go to the sink passed in, not to the one above, as a part of the file may
            // gather in another; what is captured is only read.
            QByteArrayView foodName = f[std::size_t(name)];
            bool ownLanguage = lang >= 0 && !code.isEmpty() && trimmed(f[std::size_t(lang)]) == code;
            // A filled name column of the catalogue's language outranks product_name and marks the
            // row as its own, whatever lang says. If it is empty, product_name stands and lang
            // alone decides.
            if (ownName >= 0 && !trimmed(f[std::size_t(ownName)]).isEmpty()) {
                foodName = f[std::size_t(ownName)];
                ownLanguage = true;
            }
            Values values;
            // Kilojoules step in only when the kcal field is empty or its column absent: 1046 kJ
            // gives 250 kcal. A kcal field that is filled but unreadable leaves the row without
            // energy.
            if (kcal >= 0 && !trimmed(f[std::size_t(kcal)]).isEmpty())
                values.kcal = energyOf(f[std::size_t(kcal)]);
            else if (kilojoules >= 0)
                values.kcal = energyOf(f[std::size_t(kilojoules)], kilojoulesPerKcal);
            // An absent column counts as 0, while an unreadable field gives no value, for which
            // the sink refuses the row as malformed.
            for (std::size_t i = 0; i < nutrients.size(); ++i)
                values.nutrients[i] = nutrients[i] < 0 ? 0.0 : nutrientOf(f[std::size_t(nutrients[i])]);
            into.offer(foodName, brands < 0 ? QByteArrayView() : f[std::size_t(brands)], values, ownLanguage);
        });
    // Rows gathered before a cancel or a read error are given up with the sink.
    if (!read.whole)
        return cancelled(kind);
    if (!read.readError.isEmpty())
        return readFailed(kind, file.fileName(), read.readError, language);
    return finished(kind, sink);
}

}  // namespace imports::detail
