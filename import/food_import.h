#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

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

namespace import_detail {
// Open addressing over 64-bit hashes; what an item is, and whether it matches, its owner says.
class HashSlots {
public:
    // The first item of this hash that matches, or -1.
    template <class Matches>
    std::int64_t find(std::uint64_t hash, const Matches& matches) const
    {
        if (slots_.empty())
            return -1;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = std::size_t(hash >> 32) & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.item == 0)
                return -1;
            if (slot.tag == std::uint32_t(hash >> 32) && matches(slot.item - 1))
                return slot.item - 1;
        }
    }
    void insert(std::uint64_t hash, std::uint32_t item);

private:
    // Half a hash is enough to pass over nearly every other item, and halves the table, which for a
    // million foods is the larger part of an import's memory.
    struct Slot {
        std::uint32_t tag = 0;   // the hash's upper half, which also picks the slot
        std::uint32_t item = 0;  // 1 + the item; 0 for a free slot
    };
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};
}  // namespace import_detail

// Names compared as the catalogue compares them: lower-cased as QString::toLower does. Fill it on one
// thread, then hand it to the import, which only reads it.
class NameSet {
public:
    // Adds the name, lower-casing it.
    void add(QStringView name);
    void addUtf8(QByteArrayView name);
    // The name of every line of a catalogue's text (UTF-8): all before a line's first ";", as the
    // loader takes it; a line without one, or with nothing before it, has no name to add.
    void addCatalogueText(QByteArrayView text);
    bool containsUtf8(QByteArrayView name) const;
    int size() const { return int(ends_.size()); }

    // The same for a name already lower-cased, with its hash (importHash).
    bool containsKey(QByteArrayView key, std::uint64_t hash) const;

private:
    void insertKey(QByteArrayView key);
    QByteArrayView keyAt(std::size_t item) const;

    import_detail::HashSlots slots_;
    std::vector<char> keys_;
    std::vector<std::size_t> ends_;  // where each key ends in keys_
};

// The lower-cased form of a UTF-8 name and its hash, as NameSet keeps them.
QByteArray importKey(QByteArrayView name);
std::uint64_t importHash(QByteArrayView key);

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
