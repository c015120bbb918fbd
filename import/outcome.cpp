/*
 * Builds the result an import ends with: cancelled, failed with a message, or finished with lines
 * and counts. The failures with a set text go through errorText for its wording and through
 * failure for the result, so they carry no lines.
 */
#include "import/outcome.h"

#include <QDir>
#include <utility>

#include "import/food_sink.h"
#include "localisation/import_texts.h"

namespace imports::detail {

QString errorText(const localisation::Text& text, localisation::Language language)
{
    // Messages fall back to English when the language is not a known one.
    return text.in(language.isKnown() ? language : localisation::english);
}

ImportResult failure(ImportKind kind, QString error)
{
    ImportResult result;
    result.kind = kind;
    result.error = std::move(error);
    return result;
}

ImportResult cancelled(ImportKind kind)
{
    ImportResult result;
    result.kind = kind;
    result.cancelled = true;
    return result;
}

ImportResult readFailed(ImportKind kind, const QString& path, const QString& reason,
                        localisation::Language language)
{
    // Both values go into one arg call, so a "%2" within the path is not taken for a place to
    // fill.
    return failure(
        kind,
        errorText(localisation::importReadFailed, language).arg(QDir::toNativeSeparators(path), reason));
}

ImportResult lacks(ImportKind kind, const QString& path, const QString& expected,
                   localisation::Language language)
{
    return failure(
        kind,
        errorText(localisation::importFileLacks, language).arg(QDir::toNativeSeparators(path), expected));
}

ImportResult finished(ImportKind kind, FoodSink& sink)
{
    ImportResult result;
    result.kind = kind;
    result.counts = sink.counts;
    // Moves the text out of the sink, which is spent after this.
    result.lines = sink.takeLines();
    return result;
}

}  // namespace imports::detail
