/*
 * Turns meal rows into lines of text and back, leaving the file itself to the platform's text
 * functions. Order is kept both ways, and a line without any ";" still comes back as a row, its
 * cells all empty.
 */
#include "meals/meal_list_file.h"

#include "platform/text_file.h"

namespace meals {

QString joinLine(const Row& row)
{
    QString line;
    for (const QString& cell : row) {
        line += cell;
        line += u';';
    }
    return line;
}

Row splitLine(QStringView line)
{
    Row row;
    for (QString& cell : row) {
        const qsizetype p = line.indexOf(u';');
        // Text without a closing ";" is not taken: "Rice;150 g" fills the first cell alone.
        if (p < 0)
            break;
        cell = line.left(p).toString();
        line = line.mid(p + 1);
    }
    return row;
}

void saveList(const QString& path, const std::vector<Row>& rows, platform::Access access)
{
    QStringList lines;
    lines.reserve(qsizetype(rows.size()));
    for (const Row& row : rows)
        lines.append(joinLine(row));
    platform::saveLines(path, lines, access);
}

std::vector<Row> loadList(const QString& path, localisation::Language language)
{
    const QStringList lines = platform::loadLines(path, language.legacyCodePage());
    std::vector<Row> rows;
    rows.reserve(std::size_t(lines.size()));
    for (const QString& line : lines)
        rows.push_back(splitLine(line));
    return rows;
}

}  // namespace meals
