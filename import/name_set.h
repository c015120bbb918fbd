#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "import/hash_slots.h"

namespace imports {

// Names compared as the catalogue compares them: lower-cased as QString::toLower does. Fill it on one
// thread, then hand it to the import, which only reads it.
class NameSet {
public:
    // Adds the name, lower-casing it.
    void add(QStringView name);
    void addUtf8(QByteArrayView name);
    // The name of every line of a catalogue's text (UTF-8): all before a line's first ";", as the
    // loader takes it; a line without one, or with nothing before it, has no name to add.
    void addCatalogueText(QByteArrayView text);
    bool containsUtf8(QByteArrayView name) const;
    int size() const { return int(ends_.size()); }

    // The same for a name already lower-cased, with its hash (importHash).
    bool containsKey(QByteArrayView key, std::uint64_t hash) const;

private:
    void insertKey(QByteArrayView key);
    QByteArrayView keyAt(std::size_t item) const;

    detail::HashSlots slots_;
    std::vector<char> keys_;
    std::vector<std::size_t> ends_;  // where each key ends in keys_
};

// The lower-cased form of a UTF-8 name and its hash, as NameSet keeps them.
QByteArray importKey(QByteArrayView name);
std::uint64_t importHash(QByteArrayView key);
// The key written over one kept for the purpose, as a million names are compared.
void importKeyInto(QByteArrayView name, QByteArray& key);

}  // namespace imports
