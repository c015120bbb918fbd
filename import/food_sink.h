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
    // An empty sink for the same catalogue, to gather another part of a file.
    FoodSink fresh() const { return FoodSink(point_, known_, true); }

    ImportCounts counts;

    void malformed() { ++counts.malformed; }

    // Room for the lines of an import of about this many bytes, taken at once: room that is never used is
    // never touched, where growing would copy all that was gathered at each step.
    void reserve(qint64 bytes) { text_.reserve(qsizetype(std::min<qint64>(bytes, qint64(1) << 40))); }

    void offer(QByteArrayView name, QByteArrayView brand, const Values& values, bool ownLanguage);

    // The lines and counts of a later part of the same file, read by a sink of its own, taken as though
    // this sink had read them after its own; later is left empty.
    void absorb(FoodSink& later);

    QByteArray takeLines();

    std::size_t lineCount() const { return lines_.size(); }
    // The table of names is let go: a sink that is to be absorbed takes no more offers.
    void lastOffer() { added_ = HashSlots(); }
    // Room for this many lines, made at once before an absorb.
    void expectLines(std::size_t lines)
    {
        added_.reserve(lines);
        lines_.reserve(lines);
    }

private:
    // Packed: a million of them are kept.
    static constexpr std::size_t maxLineBytes = std::size_t(1) << 22;
    struct Line {
        std::uint64_t begin : 40;
        std::uint64_t length : 23;
        std::uint64_t ownLanguage : 1;
    };

    FoodSink(char point, const NameSet& known, bool absorbed) : known_(known), point_(point), absorbed_(absorbed) {}

    void appendNumber(double value, int decimals);
    QByteArrayView textOf(const Line& line) const { return {text_.constData() + line.begin, qsizetype(line.length)}; }
    // The lines in the order of the text, which a replaced one leaves.
    std::vector<std::uint32_t> textOrder() const;
    static QByteArrayView nameOf(QByteArrayView line);
    // The line kept of the name whose key is in key_ (makeKey puts it there, if a line's hash matches),
    // or -1.
    template <class MakeKey>
    std::int64_t earlierOf(std::uint32_t tag, const MakeKey& makeKey);
    // A new line, or the one that takes the place of earlier.
    void append(QByteArrayView text, bool ownLanguage, std::uint32_t tag, std::int64_t earlier);

    const NameSet& known_;
    char point_;
    QByteArray text_;
    std::vector<Line> lines_;
    bool absorbed_ = false;            // a part's sink, which another takes in at the end
    std::vector<std::uint32_t> tags_;  // then each line's hash as the slots keep it
    HashSlots added_;
    bool replaced_ = false;
    std::string name_;
    std::string brand_;
    std::string line_;
    QByteArray key_;
    QByteArray otherKey_;
};

}  // namespace imports::detail
