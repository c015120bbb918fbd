#include "catalogue/catalogue_file.h"

#include "catalogue/collation.h"
#include "platform/text_file.h"

namespace catalogue {

Table parseText(QByteArray text, localisation::Language language)
{
    Table table;
    {
        const std::vector<platform::LineSpan> lines = platform::splitLines(text);
        const std::vector<std::uint32_t> order = collationOrder(text, lines, language);
        table.rows.adopt(std::move(text), lines, order);
    }
    // After the rows, so that the lines are gone and the names are read in row order.
    table.names.assign(std::size_t(table.rows.rowCount()),
                       [&](std::size_t row) { return table.rows.name(int(row)); });
    return table;
}

}  // namespace catalogue
