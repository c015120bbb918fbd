#include "import/readers.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

#include "catalogue/catalogue.h"
#include "import/food_sink.h"
#include "import/import_numbers.h"
#include "import/outcome.h"
#include "platform/text_file.h"

namespace imports::detail {

using localisation::Language;

namespace {

constexpr qint64 chunkBytes = qint64(1) << 20;

// One line of a catalogue, split by the catalogue's own rule: a line without a name or an energy is
// skipped, missing nutrients are 0.
void offerCatalogueLine(QByteArrayView line, FoodSink& sink)
{
    const std::array<QByteArrayView, catalogue::storedColumnCount> fields = catalogue::storedFields(line);
    Values values;
    values.kcal = energyOf(fields[catalogue::Kcal]);
    for (std::size_t i = 0; i < values.nutrients.size(); ++i)
        values.nutrients[i] = nutrientOf(fields[catalogue::Protein + i]);
    sink.offer(fields[catalogue::Name], {}, values, false);
}

// The code page of a catalogue that is not UTF-8. The loader takes its own language's, but an imported
// catalogue may be of another language: text that is mostly bytes above 127 is Cyrillic (windows-1251),
// as Latin scripts keep most of their letters in ASCII; else the language's own, as the loader reads it.
const char* legacyCodePageOf(QByteArrayView bytes, Language language)
{
    qsizetype high = 0;
    qsizetype ascii = 0;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            ++high;
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            ++ascii;
    }
    return high > ascii ? localisation::russian.legacyCodePage() : language.legacyCodePage();
}

}  // namespace

ImportResult importCatalogue(QFile& file, const QByteArray& head, Language language, const NameSet& known,
                             const ImportProgress& report, const std::atomic_bool& cancel)
{
    constexpr ImportKind kind = ImportKind::Catalogue;
    constexpr qsizetype maxLineBytes = qsizetype(1) << 20;
    Progress progress(report, file.size());
    const std::optional<platform::ByteOrderMark> mark = platform::byteOrderMarkOf(head);
    std::optional<QStringDecoder> decoder;
    // After a mark a second one is a character of the text, as the loader keeps it.
    decoder.emplace(mark ? mark->encoding : QStringDecoder::Utf8,
                    mark ? QStringDecoder::Flag::ConvertInitialBom : QStringDecoder::Flag::Default);
    const qint64 start = mark ? mark->length : 0;
    bool mayBeLegacy = !mark;
    bool decodesUtf8 = !mark || mark->encoding == QStringDecoder::Utf8;
    const char* legacyCodePage = nullptr;
    for (;;) {
        decoder->resetState();
        if (!file.seek(start))
            return readFailed(kind, file.fileName(), file.errorString(), language);
        FoodSink sink(language, known);
        sink.reserve(file.size());  // a catalogue gives about its own size
        // No more than the file and a byte past its end, as most catalogues are far below a chunk.
        QByteArray chunk(std::clamp<qint64>(file.size() - start + 1, 1, chunkBytes), Qt::Uninitialized);
        QByteArray partial;  // the line that goes on into the next chunk
        bool skipping = false;
        bool restart = false;
        const auto line = [&](QByteArrayView text) {
            if (skipping) {
                skipping = false;
                return;
            }
            if (!text.isEmpty())
                offerCatalogueLine(text, sink);
        };
        qint64 last = 0;  // bytes of the chunk read before
        bool ended = false;
        for (;;) {
            const qint64 n = file.read(chunk.data(), chunk.size());
            if (n < 0)
                return readFailed(kind, file.fileName(), file.errorString(), language);
            if (cancel.load(std::memory_order_relaxed))
                return cancelled(kind);
            progress.at(file.pos());
            // A line end after the last byte: the UTF-8 decoder, which keeps a character cut short for
            // the next chunk, then finds it malformed, as the loader does.
            if (n == 0 && !decodesUtf8)
                break;
            ended = n == 0;
            const QByteArrayView bytes = ended ? QByteArrayView("\n") : QByteArrayView(chunk.constData(), n);
            last = ended ? last : n;
            QByteArray utf8 = QString(decoder->decode(bytes)).toUtf8();
            if (mayBeLegacy && decoder->hasError()) {
                restart = true;
                legacyCodePage = legacyCodePageOf(QByteArrayView(chunk.constData(), last), language);
                break;
            }
            platform::dropNuls(utf8);
            qsizetype from = 0;
            for (qsizetype i = 0; i < utf8.size(); ++i) {
                if (utf8[i] != '\n' && utf8[i] != '\r')
                    continue;
                // An empty line is no row, so a CR LF split over two chunks costs nothing.
                if (partial.isEmpty()) {
                    line(QByteArrayView(utf8).sliced(from, i - from));
                } else {
                    partial.append(QByteArrayView(utf8).sliced(from, i - from));
                    line(partial);
                    partial.clear();
                }
                from = i + 1;
            }
            if (!skipping)
                partial.append(QByteArrayView(utf8).sliced(from));
            if (partial.size() > maxLineBytes) {
                if (!skipping)
                    sink.malformed();
                skipping = true;
                partial.clear();
            }
            if (ended)
                break;
        }
        if (restart) {
            decoder.emplace(legacyCodePage);
            decodesUtf8 = !decoder->isValid();
            if (decodesUtf8)
                decoder.emplace(QStringDecoder::Utf8);
            mayBeLegacy = false;
            continue;
        }
        line(partial);
        return finished(kind, sink);
    }
}

bool isCatalogueLine(QByteArrayView line)
{
    const std::array<QByteArrayView, catalogue::storedColumnCount> fields = catalogue::storedFields(line);
    double kcal = 0;
    return !trimmed(fields[catalogue::Name]).isEmpty() &&
           parseNumber(fields[catalogue::Kcal], kcal) == Number::Value;
}

}  // namespace imports::detail
