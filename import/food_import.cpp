/*
 * Finds out which kind of food file a path names, hands it to the importer for that kind, and
 * words the result for the user. importFoods() reads the head of the file, lets importKindOf()
 * judge it by its contents alone, and goes back to the start before an importer takes over.
 * importSummary() is separate: it turns the counts of an import into one localised text.
 */
#include "import/food_import.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "import/import_numbers.h"
#include "import/outcome.h"
#include "import/readers.h"
#include "localisation/import_texts.h"
#include "platform/text_file.h"

namespace imports {

using localisation::Language;

namespace {

// 256 KiB: only this much is looked at to tell the kind, and the catalogue importer is given the
// same bytes.
constexpr qsizetype headBytes = qsizetype(256) << 10;

}  // namespace

// The header kinds are tried before the catalogue, tab-separated first: a tabbed header may well
// contain commas, but needs the product_name column to match.
ImportKind importKindOf(QByteArrayView head)
{
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    // Without a newline in the head, all of it is taken as the first line.
    const qsizetype newline = head.indexOf('\n');
    QByteArrayView first = newline < 0 ? head : head.first(newline);
    if (first.endsWith('\r'))
        first.chop(1);
    // Splits at every separator, even inside quotes, and keeps empty names: "a,,b" gives three.
    const auto columns = [&](char separator) {
        std::vector<QByteArrayView> names;
        for (qsizetype start = 0;;) {
            const qsizetype end = first.indexOf(separator, start);
            QByteArrayView name =
                detail::trimmed(first.sliced(start, (end < 0 ? first.size() : end) - start));
            // The length test keeps a lone quote, which both starts and ends with one, from being
            // sliced to a negative length.
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.sliced(1, name.size() - 2);
            names.push_back(name);
            if (end < 0)
                return names;
            start = end + 1;
        }
    };
    const auto has = [](const std::vector<QByteArrayView>& names, QByteArrayView name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    if (first.contains('\t') && has(columns('\t'), "product_name"))
        return ImportKind::OpenFoodFacts;
    if (first.contains(',')) {
        const std::vector<QByteArrayView> names = columns(',');
        if (has(names, "fdc_id") && has(names, "description"))
            return ImportKind::FoodDataCentral;
    }
    // A catalogue has no header: one of its first lines is a food with its energy. The code page does
    // not matter for that.
    const QByteArray text = platform::decodeToUtf8(QByteArray(head.data(), head.size()), "windows-1252");
    // Counts only lines that hold text and are no food; after five of them the file is given up as
    // a catalogue.
    int lines = 0;
    for (const platform::LineSpan& span : platform::splitLines(text)) {
        const QByteArrayView line(text.constData() + span.begin, span.length);
        if (line.isEmpty())
            continue;
        if (detail::isCatalogueLine(line))
            return ImportKind::Catalogue;
        if (++lines == 5)
            break;
    }
    return ImportKind::Unknown;
}

ImportResult importFoods(const QString& path, Language language, const NameSet& known,
                         const ImportProgress& progress, const std::atomic_bool& cancel)
{
    // Only a file, as the loaders take: opening a pipe would wait for a writer, past any cancel.
    if (!QFileInfo(path).isFile() && QFileInfo::exists(path))
        return detail::readFailed(ImportKind::Unknown, path,
                                  detail::errorText(localisation::importNotAFile, language), language);
    // Unbuffered: the readers take large chunks, which Qt's buffer would only copy once more.
    QFile file(path);
    // A path that does not exist gets this far on purpose of the check above, and the system's own
    // error text is reported for it.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return detail::readFailed(ImportKind::Unknown, path, file.errorString(), language);
    const QByteArray head = file.read(headBytes);
    // The importers read from where the file stands, so without going back they would miss the
    // header and the first records.
    if (file.error() != QFileDevice::NoError || !file.seek(0))
        return detail::readFailed(ImportKind::Unknown, path, file.errorString(), language);
    switch (importKindOf(head)) {
        case ImportKind::OpenFoodFacts:
            return detail::importOpenFoodFacts(file, language, known, progress, cancel);
        case ImportKind::FoodDataCentral:
            return detail::importFoodDataCentral(file, language, known, progress, cancel);
        case ImportKind::Catalogue:
            return detail::importCatalogue(file, head, language, known, progress, cancel);
        case ImportKind::Unknown:
            break;
    }
    return detail::failure(
        ImportKind::Unknown,
        detail::errorText(localisation::importUnknownFile, language).arg(QDir::toNativeSeparators(path)));
}

// An unknown language gives an empty text. When nothing was skipped, the sentence on the added
// foods stands alone.
QString importSummary(const ImportCounts& counts, Language language)
{
    if (!language.isKnown())
        return QString();
    const QLocale locale = localisation::localeOf(language);
    QString summary = localisation::importAdded.in(language).arg(locale.toString(counts.added));
    if (counts.skipped() == 0)
        return summary;
    QStringList reasons;
    // The order here is the order in the text.
    const std::pair<qint64, const localisation::Text*> each[] = {
        {counts.noName, &localisation::importSkippedNoName},
        {counts.noEnergy, &localisation::importSkippedNoEnergy},
        {counts.duplicate, &localisation::importSkippedDuplicate},
        {counts.malformed, &localisation::importSkippedMalformed},
    };
    // Reasons with a count of 0 are left out: with 2 duplicates and 1 malformed record, the
    // parentheses hold two reasons, parted by a semicolon.
    for (const auto& [count, reason] : each)
        if (count > 0)
            reasons << reason->in(language).arg(locale.toString(count));
    return summary + u' ' + localisation::importSkipped.in(language).arg(locale.toString(counts.skipped())) +
           QStringLiteral(" (") + reasons.join(QStringLiteral("; ")) + QStringLiteral(").");
}

}  // namespace imports
