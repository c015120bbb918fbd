#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "import/food_import.h"
#include "import/hash_slots.h"
#include "import/import_numbers.h"
#include "localisation/language.h"

namespace imports::detail {

// Where the lines and counts of an import gather: names cleaned and compared, duplicates skipped (a row
// of the catalogue's own language taking the place of an earlier one of another), numbers written as
// the catalogue writes them.
class FoodSink {
public:
    FoodSink(localisation::Language language, const NameSet& known);

    ImportCounts counts;

    void malformed() { ++counts.malformed; }

    // Room for the lines of an import of about this many bytes, taken at once: room that is never used is
    // never touched, where growing would copy all that was gathered at each step.
    void reserve(qint64 bytes) { text_.reserve(qsizetype(std::min<qint64>(bytes, qint64(1) << 40))); }

    void offer(QByteArrayView name, QByteArrayView brand, const Values& values, bool ownLanguage);

    QByteArray takeLines();

private:
    // Packed: a million of them are kept.
    static constexpr std::size_t maxLineBytes = std::size_t(1) << 22;
    struct Line {
        std::uint64_t begin : 40;
        std::uint64_t length : 23;
        std::uint64_t ownLanguage : 1;
    };

    void appendNumber(double value, int decimals);

    const NameSet& known_;
    char point_;
    QByteArray text_;
    std::vector<Line> lines_;
    HashSlots added_;
    bool replaced_ = false;
    std::string name_;
    std::string brand_;
    std::string line_;
    QByteArray key_;
    QByteArray otherKey_;
};

}  // namespace imports::detail
