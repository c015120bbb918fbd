#include "catalogue/catalogue_file.h"

#include <algorithm>

#include "catalogue/collation.h"
#include "platform/text_file.h"
#include "platform/two_cores.h"

namespace catalogue {

Table parseText(QByteArray text, localisation::Language language)
{
    const std::vector<platform::LineSpan> lines = platform::splitLines(text);
    const std::vector<std::uint32_t> order = collationOrder(text, lines, language);
    // The names of rows [first, last), the name being all before the first ";" (nothing without one).
    const auto namesOf = [&](std::size_t first, std::size_t last, NameIndex& names) {
        names.reserve(last - first,
                      std::size_t(text.size()) / 2 * (last - first) / std::max<std::size_t>(order.size(), 1));
        for (std::size_t r = first; r < last; ++r) {
            // The rows visit the text in sorted order, all over it: fetch ahead to hide the misses.
            if (r + 32 < last)
                __builtin_prefetch(&lines[order[r + 32]]);
            if (r + 16 < last)
                __builtin_prefetch(text.constData() + lines[order[r + 16]].begin);
            const platform::LineSpan& span = lines[order[r]];
            const QByteArrayView line(text.constData() + span.begin, span.length);
            const qsizetype semicolon = line.indexOf(';');
            names.appendUtf8(semicolon < 0 ? QByteArrayView() : line.first(semicolon));
        }
    };
    Table table;
    const std::size_t half = order.size() / 2;
    if (platform::worthTwoCores(order.size())) {
        NameIndex second;
        platform::onTwoCores([&] { namesOf(0, half, table.names); },
                             [&] { namesOf(half, order.size(), second); });
        table.names.appendIndex(second);
    } else {
        namesOf(0, order.size(), table.names);
    }
    table.rows.adopt(std::move(text), lines, order);
    return table;
}

}  // namespace catalogue
