#include "catalogue/name_index.h"

#include <algorithm>
#include <cstring>

namespace catalogue {

std::string NameIndex::key(const QString& text)
{
    const QByteArray utf8 = text.toLower().toUtf8();
    return std::string(utf8.constData(), std::size_t(utf8.size()));
}

std::size_t NameIndex::end(int row) const
{
    return (std::size_t(row) + 1 < starts_.size() ? starts_[std::size_t(row) + 1] : text_.size()) - 1;
}

QString NameIndex::at(int row) const
{
    const std::size_t begin = starts_.at(std::size_t(row));
    return QString::fromUtf8(text_.data() + begin, qsizetype(end(row) - begin));
}

QStringList NameIndex::toStringList() const
{
    QStringList list;
    for (int r = 0; r < size(); ++r)
        list << at(r);
    return list;
}

void NameIndex::append(const QString& name)
{
    starts_.push_back(std::uint32_t(text_.size()));
    text_ += key(name);
    text_ += '\n';
}

void NameIndex::appendUtf8(QByteArrayView name)
{
    starts_.push_back(std::uint32_t(text_.size()));
    const std::size_t at = text_.size();
    text_.resize(at + std::size_t(name.size()) + 1);
    char* out = text_.data() + at;
    // Plain ASCII, the common case, is lowered here; anything else takes Unicode's full rules.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c & 0x80) {
            text_.resize(at);
            text_ += key(QString::fromUtf8(name));
            text_ += '\n';
            return;
        }
        out[i] = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
    }
    out[name.size()] = '\n';
}

void NameIndex::appendIndex(const NameIndex& other)
{
    const auto shift = std::uint32_t(text_.size());
    text_ += other.text_;
    starts_.reserve(starts_.size() + other.starts_.size());
    for (std::uint32_t start : other.starts_)
        starts_.push_back(start + shift);
}

void NameIndex::replace(int row, const QString& name)
{
    const std::size_t begin = starts_.at(std::size_t(row));
    const std::size_t oldLength = end(row) - begin;
    const std::string lowered = key(name);
    text_.replace(begin, oldLength, lowered);
    const auto shift = std::int64_t(lowered.size()) - std::int64_t(oldLength);
    for (std::size_t r = std::size_t(row) + 1; r < starts_.size(); ++r)
        starts_[r] = std::uint32_t(std::int64_t(starts_[r]) + shift);
}

void NameIndex::removeAt(int row)
{
    const std::size_t begin = starts_.at(std::size_t(row));
    const std::size_t length = end(row) + 1 - begin;
    text_.erase(begin, length);
    starts_.erase(starts_.begin() + row);
    for (std::size_t r = std::size_t(row); r < starts_.size(); ++r)
        starts_[r] -= std::uint32_t(length);
}

void NameIndex::clear()
{
    text_.clear();
    text_.shrink_to_fit();
    starts_.clear();
    starts_.shrink_to_fit();
}

void NameIndex::reserve(std::size_t rows, std::size_t bytes)
{
    starts_.reserve(rows);
    text_.reserve(bytes);
}

int NameIndex::findFirst(const QString& needle, int from, int to) const
{
    return first(key(needle), from, to);
}

int NameIndex::first(const std::string& n, int from, int to) const
{
    from = std::max(from, 0);
    to = std::min(to, size());
    if (n.empty() || from >= to || n.find('\n') != std::string::npos)
        return -1;
    const char* base = text_.data();
    const std::size_t begin = starts_[std::size_t(from)];
    const std::size_t stop = end(to - 1);
    if (stop - begin < n.size())
        return -1;
    const void* hit = memmem(base + begin, stop - begin, n.data(), n.size());
    if (!hit)
        return -1;
    const auto offset = std::uint32_t(static_cast<const char*>(hit) - base);
    return int(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin()) - 1;
}

int NameIndex::findLast(const QString& needle, int from, int to) const
{
    const std::string n = key(needle);
    int last = -1;
    for (int row = first(n, from, to); row >= 0; row = first(n, row + 1, to))
        last = row;
    return last;
}

}  // namespace catalogue
