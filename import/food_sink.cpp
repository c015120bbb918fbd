#include "import/food_sink.h"

#include <QString>
#include <charconv>
#include <cstring>
#include <optional>

#include "localisation/texts.h"
#include "platform/numbers.h"

namespace imports::detail {

namespace {

// A name as a catalogue can hold it: a run of ";", CR and LF (which would end its field or line)
// becomes one blank, or nothing beside a blank already there; NULs go, as the loader drops them; the
// ends are trimmed as QString::trimmed does; malformed UTF-8 becomes replacement characters.
void cleanNameInto(QByteArrayView raw, std::string& out)
{
    out.clear();
    bool ascii = true;
    const qsizetype n = raw.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = raw[i];
        if (c == '\0')
            continue;
        if (c == ';' || c == '\r' || c == '\n') {
            qsizetype j = i;
            while (j < n && (raw[j] == ';' || raw[j] == '\r' || raw[j] == '\n' || raw[j] == '\0'))
                ++j;
            if (!out.empty() && out.back() != ' ' && (j == n || raw[j] != ' '))
                out += ' ';
            i = j - 1;
            continue;
        }
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        out += c;
    }
    if (ascii) {
        std::size_t end = out.size();
        while (end > 0 && isBlank(out[end - 1]))
            --end;
        out.resize(end);
        std::size_t begin = 0;
        while (begin < end && isBlank(out[begin]))
            ++begin;
        out.erase(0, begin);
        return;
    }
    const QByteArray utf8 = QString::fromUtf8(out.data(), qsizetype(out.size())).trimmed().toUtf8();
    out.assign(utf8.constData(), std::size_t(utf8.size()));
}

}  // namespace

FoodSink::FoodSink(localisation::Language language, const NameSet& known)
    : known_(known), point_(localisation::localeOf(language).decimalPoint().toLatin1().front())
{
    if (point_ != ',' && point_ != '.')
        point_ = '.';
}

void FoodSink::offer(QByteArrayView name, QByteArrayView brand, const Values& values, bool ownLanguage)
{
    cleanNameInto(name, name_);
    if (!name_.empty() && !brand.isEmpty()) {
        const qsizetype comma = brand.indexOf(',');
        cleanNameInto(comma < 0 ? brand : brand.first(comma), brand_);
        if (!brand_.empty())
            name_.append(" (").append(brand_).append(")");
    }
    if (name_.empty()) {
        ++counts.noName;
        return;
    }
    if (!values.kcal || *values.kcal < 0) {
        ++counts.noEnergy;
        return;
    }
    for (const std::optional<double>& nutrient : values.nutrients) {
        if (!nutrient || *nutrient < 0) {
            ++counts.malformed;
            return;
        }
    }
    const QByteArrayView nameView(name_.data(), qsizetype(name_.size()));
    importKeyInto(nameView, key_);
    const std::uint64_t hash = importHash(key_);
    if (known_.containsKey(key_, hash)) {
        ++counts.duplicate;
        return;
    }
    const std::int64_t earlier = added_.find(hash, [&](std::uint32_t item) {
        const Line& line = lines_[item];
        const QByteArrayView text(text_.constData() + line.begin, line.length);
        importKeyInto(text.first(text.indexOf(';')), otherKey_);
        return otherKey_ == key_;
    });
    if (earlier >= 0 && !(ownLanguage && !lines_[std::size_t(earlier)].ownLanguage)) {
        ++counts.duplicate;
        return;
    }
    line_.clear();
    if (!text_.isEmpty())
        line_.append("\r\n");
    line_.append(name_).append(1, ';');
    appendNumber(*values.kcal, 0);
    for (const std::optional<double>& nutrient : values.nutrients)
        appendNumber(*nutrient, 1);
    if (line_.size() >= maxLineBytes) {  // no food has a name of megabytes
        ++counts.malformed;
        return;
    }
    const Line line{std::uint64_t(text_.size() + (text_.isEmpty() ? 0 : 2)), 0, ownLanguage};
    text_.append(line_.data(), qsizetype(line_.size()));
    if (earlier >= 0) {
        // The earlier row's text stays where it is until the end, and is dropped then.
        ++counts.duplicate;
        replaced_ = true;
        lines_[std::size_t(earlier)] = line;
        lines_[std::size_t(earlier)].length = std::uint32_t(text_.size() - line.begin);
        return;
    }
    ++counts.added;
    lines_.push_back(line);
    lines_.back().length = std::uint32_t(text_.size() - line.begin);
    added_.insert(hash, std::uint32_t(lines_.size() - 1));
}

QByteArray FoodSink::takeLines()
{
    if (replaced_) {
        // Moved in place, in the order of the text, dropping what was replaced.
        std::vector<Line> order = lines_;
        std::sort(order.begin(), order.end(), [](const Line& a, const Line& b) { return a.begin < b.begin; });
        char* data = text_.data();
        qsizetype out = 0;
        for (const Line& line : order) {
            if (out > 0) {
                std::memcpy(data + out, "\r\n", 2);
                out += 2;
            }
            std::memmove(data + out, data + line.begin, line.length);
            out += line.length;
        }
        text_.truncate(out);
    }
    text_.squeeze();  // the lines may be kept a while: no room to grow
    return std::move(text_);
}

// Whole kcal, or grams to one decimal, rounded half to even as platform::roundTo does; counted in
// integers (the values are below 10^15), which is much faster than formatting doubles.
void FoodSink::appendNumber(double value, int decimals)
{
    char buffer[32];
    const auto units = static_cast<std::int64_t>(platform::roundTo(decimals == 0 ? value : value * 10));
    char* end = std::to_chars(buffer, buffer + sizeof buffer, decimals == 0 ? units : units / 10).ptr;
    if (decimals > 0) {
        *end++ = point_;
        *end++ = char('0' + units % 10);
    }
    *end++ = ';';
    line_.append(buffer, std::size_t(end - buffer));
}

}  // namespace imports::detail
