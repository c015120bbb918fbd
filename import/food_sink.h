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

    QByteArray takeLines();

    // Sinks of the parts of one file, this one's first, each read after the one before, are joined:
    // they keep each line's hash (fresh sinks do; this one from here on), and once read each lets go of
    // its table of names (lastOffer), which an offer after that makes again (resumeOffers).
    void keepHashes() { keepsHashes_ = true; }
    void lastOffer();
    void resumeOffers();
    // The lines and counts of the later sinks taken in as though this sink had read them all in order:
    // which line of each name stays is decided on every core, for a share of the names each. The later
    // sinks are left empty.
    void join(const std::vector<FoodSink*>& later);

private:
    // Packed: a million of them are kept.
    static constexpr std::size_t maxLineBytes = std::size_t(1) << 22;
    struct Line {
        std::uint64_t begin : 40;
        std::uint64_t length : 23;
        std::uint64_t ownLanguage : 1;
    };

    FoodSink(char point, const NameSet& known, bool keepsHashes)
        : known_(known), point_(point), keepsHashes_(keepsHashes)
    {
    }

    void appendNumber(double value, int decimals);
    QByteArrayView textOf(const Line& line) const
    {
        return {text_.constData() + line.begin, qsizetype(line.length)};
    }
    // The lines in the order of the text, which a replaced one leaves.
    std::vector<std::uint32_t> textOrder() const;
    static QByteArrayView nameOf(QByteArrayView line);
    // The line kept of the name whose key is in key_, or -1.
    std::int64_t earlierOf(std::uint32_t tag);
    // A new line, or the one that takes the place of earlier.
    void append(QByteArrayView text, bool ownLanguage, std::uint32_t tag, std::int64_t earlier);

    const NameSet& known_;
    char point_;
    QByteArray text_;
    std::vector<Line> lines_;
    bool keepsHashes_ = false;
    std::vector<std::uint32_t> tags_;  // then each line's hash as the slots keep it
    HashSlots added_;
    bool replaced_ = false;
    bool inTextOrder_ = false;  // lines_ is, although a line was replaced
    std::string name_;
    std::string brand_;
    std::string line_;
    QByteArray key_;
    QByteArray otherKey_;
};

}  // namespace imports::detail
