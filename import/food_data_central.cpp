/*
 * Imports foods spread over three comma-separated tables, joined by their ids. The nutrient table
 * is read first, to learn which ids stand for protein, fat, carbohydrate and energy; then the
 * amounts, gathered per food in memory; and last the foods themselves, each offered to the sink
 * with its amounts. The order matters, as each pass needs the result of the one before. One sink
 * and one progress run through all three, so malformed records of any table add to the same count.
 */
#include "import/readers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "import/csv_reader.h"
#include "import/csv_table.h"
#include "import/food_sink.h"
#include "import/import_numbers.h"
#include "import/outcome.h"
#include "localisation/import_texts.h"

namespace imports::detail {

using localisation::Language;

// The food file must be open and at its start; the two companions are looked for in its folder and
// opened here, before any table is read, so that a missing one is reported at once.
ImportResult importFoodDataCentral(QFile& food, Language language, const NameSet& known,
                                   const ImportProgress& report, const std::atomic_bool& cancel)
{
    constexpr ImportKind kind = ImportKind::FoodDataCentral;
    const QDir folder = QFileInfo(food.fileName()).absoluteDir();
    QFile nutrientFile(folder.filePath(QStringLiteral("nutrient.csv")));
    QFile amountFile(folder.filePath(QStringLiteral("food_nutrient.csv")));
    for (QFile* companion : {&nutrientFile, &amountFile}) {
        if (!companion->exists())
            return failure(kind, errorText(localisation::importCompanionMissing, language)
                                     .arg(QDir::toNativeSeparators(food.fileName()),
                                          QFileInfo(companion->fileName()).fileName()));
        if (!QFileInfo(companion->fileName()).isFile())
            return readFailed(kind, companion->fileName(), errorText(localisation::importNotAFile, language),
                              language);
        if (!companion->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return readFailed(kind, companion->fileName(), companion->errorString(), language);
    }
    // The total covers all three files; doneBefore holds the bytes of the finished ones, so
    // progress does not fall back when the next table starts.
    Progress progress(report, nutrientFile.size() + amountFile.size() + food.size());
    qint64 doneBefore = 0;
    FoodSink sink(language, known);

    // Energy by preference: kcal, the Atwater general then specific factors, and kJ last.
    enum Role : int { Protein, Fat, Carbohydrate, Energy };
    struct Wanted {
        const char* name;
        const char* unit;
        int role;  // Energy + its rank for energy
    };
    // "Energy" stands here twice, and the unit tells the two apart. As Energy is 3, the energy
    // roles run from 3 to 6, and a lower one is preferred.
    constexpr Wanted wanted[] = {
        {"Protein", "G", Protein},
        {"Total lipid (fat)", "G", Fat},
        {"Carbohydrate, by difference", "G", Carbohydrate},
        {"Energy", "KCAL", Energy + 0},
        {"Energy (Atwater General Factors)", "KCAL", Energy + 1},
        {"Energy (Atwater Specific Factors)", "KCAL", Energy + 2},
        {"Energy", "KJ", Energy + 3},
    };
    // Pairs of nutrient id and role. Several ids may share a role, as nothing here requires one id
    // for each.
    std::vector<std::pair<std::int64_t, int>> nutrientRoles;
    {
        CsvReader reader(nutrientFile, ',');
        const std::array<const char*, 3> names{"id", "name", "unit_name"};
        const auto columns = requiredColumns(reader, names);
        if (!columns)
            return lacks(kind, nutrientFile.fileName(), joined(names), language);
        // The casts hold because requiredColumns() gives no negative index, and the indexes stay
        // in range because it also makes the reader demand as many fields as the header has.
        const std::size_t id = std::size_t((*columns)[0]), name = std::size_t((*columns)[1]),
                          unit = std::size_t((*columns)[2]);
        const bool whole = eachRecord(reader, sink, progress, doneBefore, cancel, [&](const auto& f) {
            const std::optional<std::int64_t> nutrient = parseId(f[id]);
            // Names must match exactly after trimming, units in any case: a record with id 7,
            // "Energy" and "kcal" adds the pair (7, 3).
            for (const Wanted& w : wanted)
                if (nutrient && trimmed(f[name]) == QByteArrayView(w.name) &&
                    trimmed(f[unit]).compare(QByteArrayView(w.unit), Qt::CaseInsensitive) == 0)
                    nutrientRoles.emplace_back(*nutrient, w.role);
        });
        if (!whole)
            return cancelled(kind);
        // eachRecord() also returns true when the device failed, since the reader then reports its
        // end; without this check a table cut short would pass for a whole one.
        if (!reader.readError().isEmpty())
            return readFailed(kind, nutrientFile.fileName(), reader.readError(), language);
        doneBefore += reader.bytesRead();
    }
    // Without an energy id no food could get its energy, so the import stops before the amounts
    // are read.
    if (std::none_of(nutrientRoles.begin(), nutrientRoles.end(), [](auto& r) { return r.second >= Energy; }))
        return lacks(kind, nutrientFile.fileName(),
                     QStringLiteral("Energy (KCAL), Energy (Atwater General Factors), "
                                    "Energy (Atwater Specific Factors)"),
                     language);

    struct Amounts {
        double energy = 0;
        // Higher than any rank, so the first energy amount of a food is taken whatever its kind.
        int energyRank = std::numeric_limits<int>::max();
        std::array<std::optional<double>, 3> nutrients;
    };
    std::unordered_map<std::int64_t, Amounts> amounts;
    {
        CsvReader reader(amountFile, ',');
        const std::array<const char*, 3> names{"fdc_id", "nutrient_id", "amount"};
        const auto columns = requiredColumns(reader, names);
        if (!columns)
            return lacks(kind, amountFile.fileName(), joined(names), language);
        const std::size_t fdc = std::size_t((*columns)[0]), nutrient = std::size_t((*columns)[1]),
                          amount = std::size_t((*columns)[2]);
        const bool whole = eachRecord(reader, sink, progress, doneBefore, cancel, [&](const auto& f) {
            const std::optional<std::int64_t> id = parseId(f[nutrient]);
            const auto role = std::find_if(nutrientRoles.begin(), nutrientRoles.end(),
                                           [&](const auto& r) { return id && r.first == *id; });
            // Amounts of other nutrients are left out before their food id and value are parsed,
            // so errors in those are not counted.
            if (role == nutrientRoles.end())
                return;
            // This id hides the file parameter of the same name within the lambda.
            const std::optional<std::int64_t> food = parseId(f[fdc]);
            double value = 0;
            if (!food || parseNumber(f[amount], value) != Number::Value) {
                sink.malformed();
                return;
            }
            Amounts& a = amounts[*food];
            // A later amount for the same nutrient replaces the earlier one, whereas energy is
            // replaced only by a better rank.
            if (role->second < Energy) {
                a.nutrients[std::size_t(role->second)] = value;
            } else if (role->second - Energy < a.energyRank) {
                // A kJ amount (rank 3) gives way to a later kcal one (rank 0), after which rank 1
                // is ignored; at equal rank the first stays. Only rank 3 is converted, so energy
                // is in kcal throughout.
                a.energyRank = role->second - Energy;
                a.energy = a.energyRank == 3 ? value / kilojoulesPerKcal : value;
            }
        });
        if (!whole)
            return cancelled(kind);
        if (!reader.readError().isEmpty())
            return readFailed(kind, amountFile.fileName(), reader.readError(), language);
        doneBefore += reader.bytesRead();
    }

    CsvReader reader(food, ',');
    const std::array<const char*, 2> names{"fdc_id", "description"};
    const auto columns = requiredColumns(reader, names);
    if (!columns)
        return lacks(kind, food.fileName(), joined(names), language);
    const std::size_t fdc = std::size_t((*columns)[0]), description = std::size_t((*columns)[1]);
    Values values;
    const bool whole = eachRecord(reader, sink, progress, doneBefore, cancel, [&](const auto& f) {
        const std::optional<std::int64_t> id = parseId(f[fdc]);
        if (!id) {
            sink.malformed();
            return;
        }
        // Looked up with find(), as operator[] would add an entry for each food without amounts.
        const auto found = amounts.find(*id);
        // values is reused for every food, so what the previous one left must be cleared. A
        // missing nutrient counts as 0, but missing energy stays unset, which keeps it distinct
        // from an energy of 0.
        values.kcal.reset();
        values.nutrients = {0.0, 0.0, 0.0};
        if (found != amounts.end()) {
            const Amounts& a = found->second;
            if (a.energyRank != std::numeric_limits<int>::max())
                values.kcal = a.energy;
            for (std::size_t i = 0; i < values.nutrients.size(); ++i)
                values.nutrients[i] = a.nutrients[i].value_or(0.0);
        }
        sink.offer(f[description], {}, values, false);
    });
    if (!whole)
        return cancelled(kind);
    if (!reader.readError().isEmpty())
        return readFailed(kind, food.fileName(), reader.readError(), language);
    return finished(kind, sink);
}

}  // namespace imports::detail
