#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <atomic>

#include "import/food_import.h"
#include "import/record_parts.h"
#include "localisation/language.h"

// One reader per kind of file, each given the file open and at its start.
namespace imports::detail {

// The export is read on several cores, as split says.
ImportResult importOpenFoodFacts(QFile& file, localisation::Language language, const NameSet& known,
                                 const ImportProgress& report, const std::atomic_bool& cancel,
                                 const Split& split = {});

// FoodData Central: the nutrients by name and unit, their amounts per food (only the few wanted, from a
// file of millions of rows), then the foods in the order of food.csv.
ImportResult importFoodDataCentral(QFile& food, localisation::Language language, const NameSet& known,
                                   const ImportProgress& report, const std::atomic_bool& cancel);

// A catalogue is decoded as the loader decodes it (platform::decodeToUtf8), chunk by chunk: a mark picks
// UTF-8 or UTF-16; without one the file is UTF-8 until a byte says otherwise, and then it is read again
// from the start in a legacy code page. The head is the file's first bytes, as read to tell its kind.
ImportResult importCatalogue(QFile& file, const QByteArray& head, localisation::Language language,
                             const NameSet& known, const ImportProgress& report,
                             const std::atomic_bool& cancel);

// Whether a line of text reads as a food of a catalogue: a name and an energy.
bool isCatalogueLine(QByteArrayView line);

}  // namespace imports::detail
