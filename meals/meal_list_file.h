#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

#include "localisation/language.h"
#include "meals/meals.h"
#include "platform/text_file.h"

// The meal list file (".cal"): a line per row, each cell followed by ";", in the text form of every file
// of the program (UTF-8 with a byte-order mark, CR LF between lines).
namespace meals {

static_assert(Energy + 1 == columnCount, "a meal list line holds every column of the list");

// One row of the meal list, its cells by Column.
using Row = std::array<QString, columnCount>;

inline constexpr QStringView fileExtension = u".cal";

// The stored form of a row: each cell followed by ";".
QString joinLine(const Row& row);
// A cell is the text before the next ";"; once no ";" is left, this and every later cell are empty, and
// what follows the last cell is dropped.
Row splitLine(QStringView line);

// Replaces the file whole; throws platform::Error naming the file and the reason, leaving an old file as
// it was.
void saveList(const QString& path, const std::vector<Row>& rows,
              platform::Access access = platform::Access::Shared);
// Every line of the file as a row; a file without byte-order mark that is not UTF-8 is read in the
// language's legacy code page. Throws platform::Error when the file cannot be read.
std::vector<Row> loadList(const QString& path, localisation::Language language);

}  // namespace meals
