/*
 * Turns rows of food values into catalogue lines, held end to end in one UTF-8 buffer, and decides
 * which row of a name stays. A row passes from offer, which cleans, checks and formats it, to
 * append, which stores the text and notes where it lies. A replaced line leaves its old text
 * behind until takeLines or join drops it. Parts of a file gather in sinks of their own, which
 * join merges in reading order. The scratch members carry state between calls: earlierOf compares
 * against the key_ that offer has just filled.
 */
#include "import/food_sink.h"

#include <QString>
#include <charconv>
#include <cstring>
#include <optional>

#include "localisation/texts.h"
#include "platform/numbers.h"
#include "platform/two_cores.h"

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
            // NULs inside the run are passed over too, so that the test for a following blank sees
            // the character that will really come next. "Milk;", CR, LF, "2%" becomes "Milk 2%".
            while (j < n && (raw[j] == ';' || raw[j] == '\r' || raw[j] == '\n' || raw[j] == '\0'))
                ++j;
            if (!out.empty() && out.back() != ' ' && (j == n || raw[j] != ' '))
                out += ' ';
            // The loop's own step then lands on j, the first character after the run.
            i = j - 1;
            continue;
        }
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        out += c;
    }
    // Pure ASCII is trimmed in place, without the trip through UTF-16. Other names need that trip,
    // since QString::trimmed also takes off blanks such as U+00A0.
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

// Adds one to exactly one of the counts for each row: the first check that fails decides which,
// and a row that takes an earlier one's place counts as a duplicate while added stays as it was.
void FoodSink::offer(QByteArrayView name, QByteArrayView brand, const Values& values, bool ownLanguage)
{
    cleanNameInto(name, name_);
    // The brand joins the name before names are compared, so one product name under two brands
    // gives two foods. Just the first brand of a list is used: "Milk" with "Alfa,Beta" becomes
    // "Milk (Alfa)". A row with a brand but no name still counts as nameless.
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
    // A name already in the catalogue wins whatever the row's language; own-language rows replace
    // just lines gathered by this import.
    if (known_.containsKey(key_, hash)) {
        ++counts.duplicate;
        return;
    }
    const auto tag = std::uint32_t(hash >> 32);
    const std::int64_t earlier = earlierOf(tag);
    // A replacement happens in one case: this row is of the catalogue's own language and the line
    // kept is not. Between two of the same standing the first stays.
    if (earlier >= 0 && !(ownLanguage && !lines_[std::size_t(earlier)].ownLanguage)) {
        ++counts.duplicate;
        return;
    }
    line_.clear();
    line_.append(name_).append(1, ';');
    appendNumber(*values.kcal, 0);
    for (const std::optional<double>& nutrient : values.nutrients)
        appendNumber(*nutrient, 1);
    // Line holds a length in 23 bits, so up to 8388607; the limit of 4194304 keeps what is stored
    // well inside that.
    if (line_.size() >= maxLineBytes) {  // no food has a name of megabytes
        ++counts.malformed;
        return;
    }
    append(QByteArrayView(line_.data(), qsizetype(line_.size())), ownLanguage, tag, earlier);
}

// Works in two passes: the cores mark the lines to drop, then one thread copies the rest. The
// sinks must come in file order, as the first row of a name wins, and must have kept hashes since
// their first line, because tags_ is read for each index of lines_.
void FoodSink::join(const std::vector<FoodSink*>& later)
{
    std::vector<FoodSink*> sinks{this};
    sinks.insert(sinks.end(), later.begin(), later.end());
    // This also puts lines_ and tags_ back in text order where a replacement disturbed it, so that
    // the loops below can go by index and still follow the file.
    for (FoodSink* sink : sinks)
        sink->lastOffer();
    // For every line, whether it goes: a later one of its name was kept in its place, or it came after one
    // that stays. Each core takes the names whose hashes fall in its share, and so its own lines.
    std::vector<std::vector<char>> dropped(sinks.size());
    std::size_t lines = 0;
    for (std::size_t s = 0; s < sinks.size(); ++s) {
        // One char per line rather than a bit: cores may write to neighbouring lines at the same
        // time, and separate bytes do that without a race.
        dropped[s].assign(sinks[s]->lines_.size(), 0);
        lines += sinks[s]->lines_.size();
    }
    const int cores = platform::coresWorthFor(lines);
    std::vector<qint64> duplicates(std::size_t(cores), 0);
    platform::onCores(cores, [&](int share) {
        struct Kept {
            std::uint32_t sink;
            std::uint32_t line;
        };
        std::vector<Kept> kept;
        HashSlots names;
        QByteArray key;
        QByteArray otherKey;
        const auto nameAt = [&](const Kept& at) {
            const FoodSink& sink = *sinks[at.sink];
            return nameOf(sink.textOf(sink.lines_[at.line]));
        };
        for (std::size_t s = 0; s < sinks.size(); ++s) {
            const FoodSink& sink = *sinks[s];
            for (std::size_t i = 0; i < sink.lines_.size(); ++i) {
                const std::uint32_t tag = sink.tags_[i];
                // Scales the tag to a share from 0 to cores - 1: with 4 cores, 0xC0000000 gives 3
                // and 0x3FFFFFFF gives 0. Equal names have equal tags, so they meet on one core,
                // and no two cores decide about the same line.
                if (int((std::uint64_t(tag) * std::uint64_t(cores)) >> 32) != share)
                    continue;
                const Kept here{std::uint32_t(s), std::uint32_t(i)};
                bool keyed = false;
                const std::int64_t earlier = names.find(std::uint64_t(tag) << 32, [&](std::uint32_t item) {
                    // The key of this line is made just when a tag matches, and once at most, as
                    // lower-casing is needed for no other line.
                    if (!keyed) {
                        importKeyInto(nameAt(here), key);
                        keyed = true;
                    }
                    importKeyInto(nameAt(kept[item]), otherKey);
                    return otherKey == key;
                });
                if (earlier < 0) {
                    names.insert(std::uint64_t(tag) << 32, std::uint32_t(kept.size()));
                    kept.push_back(here);
                    continue;
                }
                ++duplicates[std::size_t(share)];
                Kept& first = kept[std::size_t(earlier)];
                if (sink.lines_[i].ownLanguage && !sinks[first.sink]->lines_[first.line].ownLanguage) {
                    dropped[first.sink][first.line] = 1;
                    // Overwriting the entry keeps its index, so the slot in names leads to the new
                    // line and a third row of the name is compared with that one.
                    first = here;
                } else {
                    dropped[s][i] = 1;
                }
            }
        }
    });

    // The lines that stay, in the order of the text, each sink's text let go once copied.
    ImportCounts joined;
    qsizetype bytes = 0;
    for (std::size_t s = 0; s < sinks.size(); ++s) {
        const FoodSink& sink = *sinks[s];
        joined.noName += sink.counts.noName;
        joined.noEnergy += sink.counts.noEnergy;
        joined.malformed += sink.counts.malformed;
        joined.duplicate += sink.counts.duplicate;
        // The added counts of the sinks are not summed, since some of their lines go now; added is
        // counted anew as lines are copied. Two bytes a line leave room for CR LF.
        for (std::size_t i = 0; i < sink.lines_.size(); ++i)
            if (!dropped[s][i])
                bytes += qsizetype(sink.lines_[i].length) + 2;
    }
    for (const qint64 count : duplicates)
        joined.duplicate += count;
    QByteArray text;
    text.reserve(bytes);
    for (std::size_t s = 0; s < sinks.size(); ++s) {
        FoodSink& sink = *sinks[s];
        for (std::size_t i = 0; i < sink.lines_.size(); ++i) {
            if (dropped[s][i])
                continue;
            if (!text.isEmpty())
                text.append("\r\n", 2);
            text.append(sink.textOf(sink.lines_[i]));
            ++joined.added;
        }
        // This sink is the first of the list and is emptied like the others, which is why the
        // result grows in a local and is moved in afterwards.
        sink.counts = {};
        sink.text_ = QByteArray();
        sink.lines_ = {};
        sink.tags_ = {};
    }
    counts = joined;
    text_ = std::move(text);
    // lines_ stays empty while text_ holds the finished lines, so takeLines must hand the text
    // over as it is. The joined names can no longer be found by an offer.
    replaced_ = false;
}

QByteArrayView FoodSink::nameOf(QByteArrayView line)
{
    // There is a ";" to find: cleaning took them out of the name, and offer wrote one right after
    // it.
    return line.first(line.indexOf(';'));
}

std::int64_t FoodSink::earlierOf(std::uint32_t tag)
{
    return added_.find(std::uint64_t(tag) << 32, [&](std::uint32_t item) {
        // The key is made again from the stored text rather than kept for each line, which saves
        // memory and costs time only where tags agree.
        importKeyInto(nameOf(textOf(lines_[item])), otherKey_);
        return otherKey_ == key_;
    });
}

void FoodSink::append(QByteArrayView text, bool ownLanguage, std::uint32_t tag, std::int64_t earlier)
{
    if (!text_.isEmpty())
        text_.append("\r\n", 2);
    const Line line{std::uint64_t(text_.size()), std::uint64_t(text.size()), ownLanguage};
    text_.append(text.data(), text.size());
    if (earlier >= 0) {
        // The earlier row's text stays where it is until the end, and is dropped then.
        ++counts.duplicate;
        replaced_ = true;
        inTextOrder_ = false;
        // The new line takes the old one's index, so added_ and tags_ stay right without a change:
        // the name, and so the tag, is the same.
        lines_[std::size_t(earlier)] = line;
        return;
    }
    ++counts.added;
    lines_.push_back(line);
    if (keepsHashes_)
        tags_.push_back(tag);
    added_.insert(std::uint64_t(tag) << 32, std::uint32_t(lines_.size() - 1));
}

// Expects the table to be empty, as lastOffer leaves it, or the lines would be entered twice. It
// relies on tags_ being in step with lines_.
void FoodSink::resumeOffers()
{
    for (std::size_t i = 0; i < tags_.size(); ++i)
        added_.insert(std::uint64_t(tags_[i]) << 32, std::uint32_t(i));
}

void FoodSink::lastOffer()
{
    // The table goes before the lines are reordered, as its items are indices into lines_ and
    // would point to the wrong ones.
    added_ = HashSlots();
    if (!replaced_ || inTextOrder_)
        return;
    const std::vector<std::uint32_t> order = textOrder();
    std::vector<Line> lines(order.size());
    std::vector<std::uint32_t> tags(tags_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        lines[i] = lines_[order[i]];
        if (!tags.empty())
            tags[i] = tags_[order[i]];
    }
    lines_.swap(lines);
    tags_.swap(tags);
    inTextOrder_ = true;
}

std::vector<std::uint32_t> FoodSink::textOrder() const
{
    std::vector<std::uint32_t> order(lines_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = std::uint32_t(i);
    // Text is only ever added at the end, so ascending begin is the order of reading. Without a
    // replacement the indices already follow it.
    if (replaced_ && !inTextOrder_)
        std::sort(order.begin(), order.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return lines_[a].begin < lines_[b].begin; });
    return order;
}

QByteArray FoodSink::takeLines()
{
    if (replaced_) {
        // Moved in place, in the order of the text, dropping what was replaced.
        char* data = text_.data();
        qsizetype out = 0;
        for (const std::uint32_t item : textOrder()) {
            const Line& line = lines_[item];
            if (out > 0) {
                std::memcpy(data + out, "\r\n", 2);
                out += 2;
            }
            // Lines move towards the front or stay, so none overwrites one still to be moved. With
            // three lines of 20 bytes at 0, 22 and 44, the first replaced by the third, 22 moves
            // to 0 and 44 to 22, leaving 42 bytes.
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
    // offer has refused negative values, so units % 10 is a digit from 0 to 9. 12.34 gives 123
    // units and "12.3"; 3.25 gives 32.5, rounded to the even 32, and "3.2".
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
