#pragma once

#include <QFile>
#include <QString>
#include <atomic>
#include <functional>
#include <vector>

#include "import/csv_reader.h"
#include "import/food_sink.h"
#include "import/outcome.h"

// A large table read on several cores: the file is cut into parts at line starts, each part read by a
// reader and a sink of its own, and the parts joined in order, so that the lines and counts are exactly
// those one reader from the start would give.
namespace imports::detail {

struct Split {
    int parts = 0;  // 0: one for each core, up to a few
    qint64 minPartBytes = qint64(32) << 20;
};

using OnRecord = std::function<void(const std::vector<QByteArrayView>& fields, FoodSink& sink)>;

struct RecordsRead {
    bool whole = false;  // false when cancelled
    QString readError;
};

// Each record from where reader stands to the end of file to onRecord with a sink, every one at last
// gathered in sink; a malformed one counted as such, the progress told as the parts go.
//
// A part ends where its reader's next record would begin at or past the next part's first line. Where
// that is not where the next part's first record begins (a quoted field ran over the cut, or a long line),
// the earlier reader reads on over the next part, whose own reading is dropped.
RecordsRead eachRecordInParts(CsvReader& reader, QFile& file, FoodSink& sink, Progress& progress,
                              const std::atomic_bool& cancel, const Split& split, const OnRecord& onRecord);

}  // namespace imports::detail
