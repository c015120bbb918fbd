// The FoodData Central reader on any download: the input is food.csv, food_nutrient.csv and nutrient.csv,
// each after a line "%%"; a file left out is missing from the folder.

#include <QTemporaryDir>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "fuzz/import_check.h"

// Cuts the input into the three files, imports from the first and has the shared check judge the
// result. The first byte picks the language, 0 to 3, and is not part of any file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const QTemporaryDir folder;
    const QDir dir(folder.path());
    const localisation::Language language(data[0] % 4);
    QByteArrayView rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const std::array<QString, 3> names{QStringLiteral("food.csv"), QStringLiteral("food_nutrient.csv"),
                                       QStringLiteral("nutrient.csv")};
    qint64 records = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A null view means that no separator was left. An input ending in a separator leaves an
        // empty view that is not null, so the next file is written empty instead of removed.
        if (i > 0 && rest.data() == nullptr) {
            // The folder outlives a run, so a file from an earlier input would otherwise still be
            // read.
            QFile::remove(dir.filePath(names[i]));
            continue;
        }
        // In "A\n%%\nB" the separator is found at 1: the part is "A" and the rest begins at 5.
        const qsizetype end = rest.indexOf("\n%%\n");
        const QByteArrayView part = end < 0 ? rest : rest.first(end);
        fuzzing::writeFile(dir, names[i], part);
        records += fuzzing::lineCount(part);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 4);
    }
    QFile food(dir.filePath(names[0]));
    if (!food.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        std::abort();
    const std::atomic_bool cancel = false;
    const imports::ImportResult result =
        imports::detail::importFoodDataCentral(food, language, fuzzing::knownNames(), nullptr, cancel);
    fuzzing::checkImport(result, imports::ImportKind::FoodDataCentral, records, language);
    return 0;
}
