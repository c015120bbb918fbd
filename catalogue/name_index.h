#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace catalogue {

// The lower-cased names of the catalogue, one per row in row order, kept in one UTF-8 buffer so that a
// search is a single scan of contiguous memory. A match never spans two names: names hold no line feed,
// which separates them.
class NameIndex {
public:
    int size() const { return int(starts_.size()); }
    bool isEmpty() const { return starts_.empty(); }
    QString at(int row) const;
    QStringList toStringList() const;

    // The names of rows [0, order.size()), nameOf(row) in UTF-8, replacing these; row r comes from line
    // order[r] of a text, and lines are read in the text's order. One buffer, sized once and filled in
    // place, on two cores for many rows.
    void assign(const std::vector<std::uint32_t>& order,
                const std::function<QByteArrayView(std::size_t row)>& nameOf);

    // Takes a name as it is and lower-cases it.
    void append(const QString& name);
    void appendUtf8(QByteArrayView name);
    void replace(int row, const QString& name);
    void removeAt(int row);
    void insert(int row, const QString& name);
    void clear();
    void reserve(std::size_t rows, std::size_t bytes);

    // The first or last row in [from, to) whose name contains the lower-cased needle; -1 for none, and for
    // an empty needle. A search from the top that extends the text of the one before starts at its match.
    int findFirst(const QString& needle, int from, int to) const;
    int findLast(const QString& needle, int from, int to) const;
    // For each name, the first row of exactly that name in any letter case, or -1: one pass for them all.
    std::vector<int> rowsNamed(const QStringList& names) const;

private:
    std::size_t end(int row) const;  // the byte after the row's name
    int first(const std::string& needle, int from, int to) const;
    static std::string key(const QString& text);

    std::string text_;                   // names, each followed by '\n'
    std::vector<std::uint32_t> starts_;  // where each row's name begins
    std::uint64_t version_ = 0;          // counts the changes of the names

    struct LastSearch {
        std::string needle;
        int from = -1;
        int to = -1;
        int match = -1;
        std::uint64_t version = 0;
    };
    mutable LastSearch last_;  // of a search from the top
};

// The lower case of a UTF-8 name, as QString::toLower gives it and the index keeps it (malformed bytes
// read as Qt reads them), written over key: one buffer serves a million names.
void lowerUtf8Into(QByteArrayView name, QByteArray& key);

}  // namespace catalogue
