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

namespace {

void appendUtf8CodePoint(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Lowers well-formed UTF-8 code point by code point; false where that is not what QString::toLower
// gives (the one letter whose lower case is two code points, or a malformed sequence).
bool appendLowered(std::string& out, QByteArrayView name)
{
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    const auto* end = p + name.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            out += (b >= 'A' && b <= 'Z') ? char(b + ('a' - 'A')) : char(b);
            ++p;
            continue;
        }
        const int more = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (more < 0 || end - p <= more)
            return false;
        char32_t c = b & (0x3F >> more);
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[i] & 0x3F);
        }
        static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0x130)
            return false;
        appendUtf8CodePoint(out, QChar::toLower(c));
        p += more + 1;
    }
    return true;
}

}  // namespace

void NameIndex::appendUtf8(QByteArrayView name)
{
    const std::size_t at = text_.size();
    starts_.push_back(std::uint32_t(at));
    if (!appendLowered(text_, name)) {
        text_.resize(at);
        text_ += key(QString::fromUtf8(name));
    }
    text_ += '\n';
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
