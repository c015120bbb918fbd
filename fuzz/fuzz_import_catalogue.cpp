// The import of a catalogue file, in any encoding: it reads the foods the loader's decoding of the file
// gives, so the same import of that text, as UTF-8 with a mark, gives the same result.

#include <QTemporaryDir>
#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "fuzz/import_check.h"
#include "platform/text_file.h"

namespace {

imports::ImportResult importFile(const QByteArray& bytes, localisation::Language language)
{
    static const QTemporaryDir folder;
    QFile file(fuzzing::writeFile(QDir(folder.path()), QStringLiteral("catalogue.txt"), bytes));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        std::abort();
    const std::atomic_bool cancel = false;
    return imports::detail::importCatalogue(file, bytes, language, fuzzing::knownNames(), nullptr, cancel);
}

bool same(const imports::ImportResult& a, const imports::ImportResult& b)
{
    return a.ok() == b.ok() && a.counts == b.counts && a.lines == b.lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const localisation::Language language(data[0] % 4);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const imports::ImportResult result = importFile(bytes, language);
    fuzzing::checkImport(result, imports::ImportKind::Catalogue, fuzzing::lineCount(bytes), language);
    // A file that is not UTF-8 is read in the code page of its language, or in the Cyrillic one when it
    // looks Cyrillic: either decoding may be the one taken.
    const QByteArray mark("\xEF\xBB\xBF");
    const QByteArray text = platform::decodeToUtf8(bytes, language.legacyCodePage());
    if (same(result, importFile(mark + text, language)))
        return 0;
    const QByteArray cyrillic = platform::decodeToUtf8(bytes, localisation::russian.legacyCodePage());
    if (cyrillic != text && same(result, importFile(mark + cyrillic, language)))
        return 0;
    std::abort();
}
