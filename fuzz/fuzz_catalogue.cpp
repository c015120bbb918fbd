// The catalogue reader, bytes to rows: the program's own save of what it read reads back the same.

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_file.h"
#include "platform/text_file.h"

namespace {

catalogue::CatalogueStore read(const QByteArray& bytes, const localisation::Language& language)
{
    static const double need = 2000;
    catalogue::Table table =
        catalogue::parseText(platform::decodeToUtf8(bytes, language.legacyCodePage()), language);
    catalogue::CatalogueStore store;
    store.setAmountRule(catalogue::perDayAmountOf(&need, &language));
    store.setRowCount(table.rows.rowCount());
    store.assign(std::move(table.rows));
    const catalogue::Names names = store.names();
    if (names.size() != store.rowCount())
        std::abort();
    QStringList lowered;
    for (int r = 0; r < store.rowCount(); ++r) {
        lowered << store.cell(catalogue::Name, r).toLower();
        if (names.at(r) != lowered.back())
            std::abort();
    }
    // A part of a name, in other letter cases, is found where a plain search of the lower case finds it.
    for (int r = 0; r < std::min(store.rowCount(), 4); ++r) {
        const QString name = store.cell(catalogue::Name, r);
        for (const QString& needle :
             {name.mid(name.size() / 3, 3).toUpper(), name.right(2), name.toCaseFolded()}) {
            // A part cut inside a surrogate pair is no text anyone types, and has no UTF-8 to look for.
            if (QString::fromUtf8(needle.toUtf8()) != needle)
                continue;
            int plain = -1;
            for (int s = 0; s < store.rowCount() && plain < 0 && !needle.isEmpty(); ++s)
                if (lowered[s].contains(needle.toLower()))
                    plain = s;
            if (names.findFirst(needle, 0, store.rowCount()) != plain)
                std::abort();
        }
    }
    return store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const localisation::Language language(1 + data[0] % 3);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const catalogue::CatalogueStore first = read(bytes, language);
    for (int r = 0; r < first.rowCount(); ++r) {
        (void)first.cell(catalogue::PerDay, r);
        for (int c = 0; c < catalogue::storedColumnCount; ++c)
            if (first.cell(c, r).contains(u';') || first.cell(c, r).contains(u'\n') ||
                first.cell(c, r).contains(u'\r'))
                std::abort();  // a field never holds what ends it
    }
    // Saved as the program saves it and read again: the same rows, cell for cell (the load sorts again, so
    // compare them as sets).
    const catalogue::CatalogueStore second = read("\xEF\xBB\xBF" + first.storedText(), language);
    if (second.rowCount() != first.rowCount())
        std::abort();
    const auto rowsOf = [](const catalogue::CatalogueStore& store) {
        std::vector<QStringList> rows;
        for (int r = 0; r < store.rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < catalogue::storedColumnCount; ++c)
                row << store.cell(c, r);
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    if (rowsOf(first) != rowsOf(second))
        std::abort();
    return 0;
}
