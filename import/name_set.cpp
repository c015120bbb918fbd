/*
 * Holds a set of names as lower-cased UTF-8 keys, laid end to end in keys_ with their ends in
 * ends_. slots_ leads from a hash to a key's index, and the bytes then settle the match. Callers
 * that bring their own key and hash must make them with importKeyInto and importHash, or a name
 * that is present will not be found.
 */
#include "import/name_set.h"

#include <QHashFunctions>
#include <QString>
#include <algorithm>

#include "catalogue/catalogue.h"
#include "catalogue/name_index.h"

namespace imports {

void importKeyInto(QByteArrayView name, QByteArray& key)
{
    // The catalogue's lowering keeps a leading U+FEFF, which QString drops on the way in; the import has
    // always keyed such a name without it.
    if (name.startsWith("\xEF\xBB\xBF"))
        key = QString::fromUtf8(name).toLower().toUtf8();
    else
        catalogue::lowerUtf8Into(name, key);
}

QByteArray importKey(QByteArrayView name)
{
    QByteArray key;
    importKeyInto(name, key);
    return key;
}

std::uint64_t importHash(QByteArrayView key)
{
    // The seed is fixed so that a key hashes alike here and in the import's own tables.
    return qHash(key, 0x7f4a7c15u);
}

void NameSet::add(QStringView name)
{
    insertKey(name.toString().toLower().toUtf8());
}

void NameSet::addUtf8(QByteArrayView name)
{
    insertKey(importKey(name));
}

void NameSet::addCatalogueText(QByteArrayView text)
{
    while (!text.isEmpty()) {
        qsizetype end = 0;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        const QByteArrayView name = catalogue::storedName(text.first(end));
        if (!name.isEmpty())
            addUtf8(name);
        // Steps over the one character that ended the line; min keeps the last line, which may
        // have none, within the text.
        text = text.sliced(std::min(end + 1, text.size()));
    }
}

bool NameSet::containsUtf8(QByteArrayView name) const
{
    const QByteArray key = importKey(name);
    return containsKey(key, importHash(key));
}

QByteArrayView NameSet::keyAt(std::size_t item) const
{
    // With "milk" and "rye" stored, ends_ is 4 and 7, so item 1 is bytes 4 to 7.
    const std::size_t begin = item == 0 ? 0 : ends_[item - 1];
    return QByteArrayView(keys_.data() + begin, qsizetype(ends_[item] - begin));
}

bool NameSet::containsKey(QByteArrayView key, std::uint64_t hash) const
{
    return slots_.find(hash, [&](std::uint32_t item) { return keyAt(item) == key; }) >= 0;
}

void NameSet::insertKey(QByteArrayView key)
{
    const std::uint64_t hash = importHash(key);
    if (containsKey(key, hash))
        return;
    // The key's end is recorded before its slot is, as the slot's item is the index into ends_.
    keys_.insert(keys_.end(), key.begin(), key.end());
    ends_.push_back(keys_.size());
    slots_.insert(hash, std::uint32_t(ends_.size() - 1));
}

}  // namespace imports
