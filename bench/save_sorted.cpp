// A catalogue as Tolvari saves it: read and sorted by the program's own code, written by its own save.
//   save_sorted IN LANGUAGE(1-3) OUT NAMES_OUT
// NAMES_OUT gets the names alone, one a line, in the order of OUT's lines.

#include <QFile>
#include <cstdio>

#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_store.h"
#include "platform/text_file.h"

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: save_sorted IN LANGUAGE(1-3) OUT NAMES_OUT\n");
        return 2;
    }
    const localisation::Language language(std::atoi(argv[2]));
    catalogue::Table table = catalogue::parseText(
        platform::loadUtf8(QString::fromLocal8Bit(argv[1]), language.legacyCodePage()), language);
    catalogue::CatalogueStore store;
    store.setRowCount(table.rows.rowCount());
    store.assign(std::move(table.rows));
    const QByteArray text = store.storedText();
    platform::saveUtf8(QString::fromLocal8Bit(argv[3]), text);

    QByteArray names;
    names.reserve(text.size() / 2);
    for (const platform::LineSpan& line : platform::splitLines(text)) {
        const QByteArrayView row(text.constData() + line.begin, line.length);
        names += row.first(std::max<qsizetype>(row.indexOf(';'), 0));
        names += '\n';
    }
    QFile out(QString::fromLocal8Bit(argv[4]));
    return out.open(QIODevice::WriteOnly) && out.write(names) == names.size() ? 0 : 1;
}
