#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <functional>

#include "import/name_set.h"
#include "localisation/language.h"

// Foods from the databases people already have, as new lines of a catalogue. What kind of file it is
// comes from its content, never its name:
// - an Open Food Facts export: UTF-8, TAB-separated, a header naming product_name and energy-kcal_100g or
//   energy_100g (kJ); proteins_100g, fat_100g and carbohydrates_100g are read when present;
// - food.csv of a USDA FoodData Central download, with food_nutrient.csv and nutrient.csv beside it;
// - a catalogue of this program, in any language or encoding its loader reads.
namespace imports {

enum class ImportKind { Unknown, OpenFoodFacts, FoodDataCentral, Catalogue };

// The kind of file that starts with these bytes (the first few kilobytes are enough).
ImportKind importKindOf(QByteArrayView head);

struct ImportCounts {
    qint64 added = 0;
    qint64 noName = 0;
    qint64 noEnergy = 0;   // missing, negative or not a finite number
    qint64 duplicate = 0;  // already in the catalogue, or a second row of the same name
    qint64 malformed = 0;  // broken quoting, a wrong number of fields, unreadable numbers, over-long
    qint64 skipped() const { return noName + noEnergy + duplicate + malformed; }
    friend bool operator==(const ImportCounts&, const ImportCounts&) = default;
};

struct ImportResult {
    ImportKind kind = ImportKind::Unknown;
    // The new catalogue lines, "name;kcal;protein;fat;carbohydrate;" in UTF-8 with the numbers written
    // as the catalogue's language writes them, joined by CR LF with none before the first or after the
    // last; in the order read, so they are to be sorted with the rest, as a load sorts.
    QByteArray lines;
    ImportCounts counts;
    // Set when the import was cancelled, or failed (then error says why, in the catalogue's language):
    // either way there is nothing to apply.
    bool cancelled = false;
    QString error;
    bool ok() const { return !cancelled && error.isEmpty(); }
};

// Bytes read so far of all to read; called from the importing thread after each chunk.
using ImportProgress = std::function<void(qint64 done, qint64 total)>;

// Reads the file at path (food.csv for FoodData Central) into lines for the catalogue of the language,
// which already holds the names in known. Meant to run on a thread of its own: cancel may be set from
// any thread, and is looked at between chunks.
//
// Every row of an Open Food Facts export is offered to the catalogue of each language; when two rows
// have one name, a row of the catalogue's own language (its lang column, or a product_name_<code> column
// such as product_name_ru, whose name it then takes) comes before the others, else the first is kept.
ImportResult importFoods(const QString& path, localisation::Language language, const NameSet& known,
                         const ImportProgress& progress, const std::atomic_bool& cancel);

// The summary for the user: how many foods were added and, when rows were skipped, why.
QString importSummary(const ImportCounts& counts, localisation::Language language);

}  // namespace imports
