// The Open Food Facts reader on any export, in the catalogue of each language; read in parts cut
// anywhere, it gives what one reader gives.

#include <QTemporaryDir>
#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "fuzz/import_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const QTemporaryDir folder;
    // 0 is a language without texts or a code of its own.
    const localisation::Language language(data[0] % 4);
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QFile file(fuzzing::writeFile(QDir(folder.path()), QStringLiteral("products.csv"), bytes));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        std::abort();
    const std::atomic_bool cancel = false;
    const imports::ImportResult result =
        imports::detail::importOpenFoodFacts(file, language, fuzzing::knownNames(), nullptr, cancel);
    fuzzing::checkImport(result, imports::ImportKind::OpenFoodFacts, fuzzing::lineCount(bytes) - 1, language);
    for (const int parts : {2, 5}) {
        if (!file.seek(0))
            std::abort();
        const imports::ImportResult cut = imports::detail::importOpenFoodFacts(
            file, language, fuzzing::knownNames(), nullptr, cancel, {parts, 1});
        if (cut.lines != result.lines || cut.counts != result.counts || cut.error != result.error)
            std::abort();
    }
    return 0;
}
