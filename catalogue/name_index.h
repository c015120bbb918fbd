#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/letter_case.h"
#include "catalogue/pair_blocks.h"

namespace catalogue {

// Where a row lies in a text; packed, as a million rows keep a million of them.
#pragma pack(push, 4)
struct TextSpan {
    std::uint64_t begin;
    std::uint32_t length;
};
#pragma pack(pop)

// The rows a name index searches, as their owner keeps them: a row's name is all of its line before the
// first ";" (nothing without one). Valid for the length of a call.
struct NameRows {
    const char* text = nullptr;
    const TextSpan* spans = nullptr;
    std::size_t count = 0;

    QByteArrayView line(std::size_t row) const
    {
        return QByteArrayView(text + spans[row].begin, qsizetype(spans[row].length));
    }
    QByteArrayView name(std::size_t row) const;
};

// Work on a thread of its own, ended (waited for) before whatever it reads changes or is moved.
class BackgroundWork {
public:
    BackgroundWork() = default;
    BackgroundWork(BackgroundWork&& other) noexcept { other.finish(); }
    BackgroundWork& operator=(BackgroundWork&& other) noexcept
    {
        finish();
        other.finish();
        return *this;
    }
    ~BackgroundWork() { finish(); }
    // Where no thread can be had, the work is left undone.
    void start(std::function<void()> work);
    void finish() const
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    mutable std::thread thread_;
};

// Finds names in the catalogue's own text in any letter case, as QString::toLower compares them, with no
// lower-cased copy of the names. The text is scanned sixteen bytes a step (thirty-two with AVX2) for the
// places holding the needle's first and last bytes in any case either can take; a place found is compared
// letter by letter, each letter lowered from a table. Rows lying one after another in the text are scanned as
// one piece, so a catalogue loaded in order is one scan, broken only where a row was edited or added; rows
// scattered over the text (a file read out of order) are scanned in the text's own order. A name with a
// letter whose lower case is not as long (İ, the Kelvin sign), a cased letter beyond the Basic
// Multilingual Plane or malformed UTF-8 is rare: the index lists such rows and compares them through
// QString. Which pairs of letters each stretch of the text holds is kept beside it, so that a text with a
// pair found nowhere, or in a few stretches, reads only those. The owner tells it what changed.
class NameIndex {
public:
    NameIndex() = default;
    NameIndex(NameIndex&&) = default;
    NameIndex& operator=(NameIndex&&) = default;
    ~NameIndex() { work_.finish(); }  // before what it writes goes

    void reset(const NameRows& rows);  // every row new
    void changed(const NameRows& rows, int row);
    void inserted(int row);  // then changed() for the new row
    void removed(int row);
    void resized(std::size_t count);  // rows dropped at the end, or empty ones added
    void moved();                     // the text moved, names as they were

    // The first or last row in [from, to) whose name contains the needle in any letter case; -1 for none,
    // and for an empty needle. A search from the top that extends the text of the one before starts at its
    // match.
    int findFirst(const NameRows& rows, const QString& needle, int from, int to) const;
    int findLast(const NameRows& rows, const QString& needle, int from, int to) const;
    // For each name, the first row of exactly that name in any letter case, or -1: one pass for them all.
    std::vector<int> rowsNamed(const NameRows& rows, const QStringList& names) const;
    // Finds which pairs of letters each stretch of the text holds, if not known yet, on a thread of its
    // own: the rows must not change until settle() (a search that needs the pairs waits for them).
    // Otherwise the first search of two letters or more finds them; where memory runs out, searches read
    // everything.
    void findPairsMeanwhile(const NameRows& rows);
    // Waits for that work: before the owner changes the rows, or moves their text.
    void settle() const { work_.finish(); }

private:
    struct Needle;
    int fastFirst(const NameRows& rows, const Needle& needle, int from, int to) const;
    int scatteredFirst(const NameRows& rows, const Needle& needle, int from, int to) const;
    int inTextOrder(const NameRows& rows, const Needle& needle, int from, int to, bool highest) const;
    bool nameHolds(const NameRows& rows, const Needle& needle, int row) const;
    int slowFirst(const NameRows& rows, const Needle& needle, int from, int to) const;
    bool isSlow(int row) const;
    void updateRuns(const NameRows& rows) const;
    void preparePairs(const NameRows& rows, bool allCores = true) const;
    void findPairs(const NameRows& rows, bool allCores) const;
    void usePairs(const NameRows& rows, Needle& needle) const;
    // A name's pairs, lowered through scratch, where the tables lower it in place.
    void addPairsOf(QByteArrayView name, std::uint64_t offset, std::string& scratch) const;

    // First, so that a move waits for it before anything it writes moves.
    BackgroundWork work_;
    std::vector<std::uint32_t> slow_;  // rows compared through QString, ascending
    mutable PairBlocks pairs_;         // of the other rows' names
    mutable bool pairsReady_ = false;
    std::uint64_t version_ = 0;  // counts the changes of the rows

    // Where a run of rows lying one after another in the text begins; none when the rows are scattered
    // (a file read out of order), whose text is then scanned in its own order.
    mutable std::vector<std::uint32_t> runs_;
    mutable bool scattered_ = false;
    mutable std::vector<std::uint32_t> inTextOrder_;  // the rows, when scattered, by where they begin
    mutable std::uint64_t runsVersion_ = ~std::uint64_t(0);

    struct LastSearch {
        std::string needle;
        int from = -1;
        int to = -1;
        int match = -1;
        std::uint64_t version = 0;
    };
    mutable LastSearch last_;  // of a search from the top
};

// A store's names and their index, for the length of a call.
class Names {
public:
    Names(const NameIndex& index, NameRows rows) : index_(index), rows_(rows) {}
    int size() const { return int(rows_.count); }
    QString at(int row) const;  // lower-cased
    QStringList toStringList() const;
    int findFirst(const QString& needle, int from, int to) const
    {
        return index_.findFirst(rows_, needle, from, to);
    }
    int findLast(const QString& needle, int from, int to) const
    {
        return index_.findLast(rows_, needle, from, to);
    }
    std::vector<int> rowsNamed(const QStringList& names) const { return index_.rowsNamed(rows_, names); }

private:
    const NameIndex& index_;
    NameRows rows_;
};

}  // namespace catalogue
