/*
 * Turns a catalogue's text into sorted rows that are spans into that one text, so no line is
 * copied.
 */
#include "catalogue/catalogue_file.h"

#include "catalogue/collation.h"
#include "platform/text_file.h"

namespace catalogue {

Table parseText(QByteArray text, localisation::Language language)
{
    Table table;
    std::vector<std::uint32_t> order;
    {
        const std::vector<platform::LineSpan> lines = platform::splitLines(text);
        order = collationOrder(text, lines, language);
        // Comes after the ordering, as it moves the text away.
        table.rows.adopt(std::move(text), lines, order);
    }
    table.lineOfRow = std::move(order);
    return table;
}

}  // namespace catalogue
