#include "import/food_import.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>

#include "import/csv_reader.h"
#include "localisation/import_texts.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

namespace imports {

namespace import_detail {

void HashSlots::insert(std::uint64_t hash, std::uint32_t item)
{
    if ((used_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old(std::max<std::size_t>(1024, slots_.size() * 2));
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.item == 0)
                continue;
            std::size_t i = slot.tag & mask;
            while (slots_[i].item != 0)
                i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }
    const std::size_t mask = slots_.size() - 1;
    const auto tag = std::uint32_t(hash >> 32);
    std::size_t i = tag & mask;
    while (slots_[i].item != 0)
        i = (i + 1) & mask;
    slots_[i] = {tag, item + 1};
    ++used_;
}

}  // namespace import_detail

namespace {

using localisation::Language;

constexpr qint64 chunkBytes = qint64(1) << 20;
constexpr qsizetype headBytes = qsizetype(256) << 10;

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// The lower-cased key of a UTF-8 name: bytes for ASCII (as QString lowers them), QString's own rule
// for the rest.
void lowerInto(QByteArrayView name, QByteArray& key)
{
    key.resize(name.size());
    char* out = key.data();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            key = QString::fromUtf8(name).toLower().toUtf8();
            return;
        }
        out[i] = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
    }
}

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

// A number as the databases and catalogues write it: a point or a comma before the decimals, an exponent
// allowed, no group separators. Values of 10^15 and more are no amount per 100 g a cell could show.
enum class Number { Empty, Bad, Value };
Number parseNumber(QByteArrayView text, double& value)
{
    text = trimmed(text);
    if (text.isEmpty())
        return Number::Empty;
    if (text.size() > 64)
        return Number::Bad;
    char ascii[72];
    std::size_t n = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    if (*p == '+' || *p == '-')
        if (*p++ == '-')
            ascii[n++] = '-';
    int digits = 0;
    for (; p < end && isDigit(*p); ++digits)
        ascii[n++] = *p++;
    if (p < end && (*p == '.' || *p == ',')) {
        ascii[n++] = '.';
        for (++p; p < end && isDigit(*p); ++digits)
            ascii[n++] = *p++;
    }
    if (digits == 0)
        return Number::Bad;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ascii[n++] = 'e';
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            ascii[n++] = *p++;
        int exponentDigits = 0;
        for (; p < end && isDigit(*p); ++exponentDigits)
            ascii[n++] = *p++;
        if (exponentDigits == 0)
            return Number::Bad;
    }
    if (p != end)
        return Number::Bad;
    const auto [stop, error] = std::from_chars(ascii, ascii + n, value);
    if (error != std::errc() || stop != ascii + n || !(std::fabs(value) < 1e15))
        return Number::Bad;
    return Number::Value;
}

std::optional<std::int64_t> parseId(QByteArrayView text)
{
    text = trimmed(text);
    std::int64_t id = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.isEmpty() || error != std::errc() || stop != text.data() + text.size())
        return std::nullopt;
    return id;
}

// A food's values as read: energy missing (or unreadable) is nullopt; a nutrient that is empty is 0 and
// one that cannot be read is nullopt.
struct Values {
    std::optional<double> kcal;
    std::array<std::optional<double>, 3> nutrients{0.0, 0.0, 0.0};
};

std::optional<double> energyOf(QByteArrayView text, double perKcal = 1)
{
    double value = 0;
    if (parseNumber(text, value) != Number::Value)
        return std::nullopt;
    return value / perKcal;
}

std::optional<double> nutrientOf(QByteArrayView text)
{
    double value = 0;
    switch (parseNumber(text, value)) {
        case Number::Empty:
            return 0.0;
        case Number::Bad:
            return std::nullopt;
        case Number::Value:
            return value;
    }
    return std::nullopt;
}

constexpr double kilojoulesPerKcal = 4.184;

// Where the lines and counts of an import gather: names cleaned and compared, duplicates skipped (a row
// of the catalogue's own language taking the place of an earlier one of another), numbers written as
// the catalogue writes them.
class FoodSink {
public:
    FoodSink(Language language, const NameSet& known)
        : known_(known), point_(localisation::localeOf(language).decimalPoint().toLatin1().front())
    {
        if (point_ != ',' && point_ != '.')
            point_ = '.';
    }

    ImportCounts counts;

    void malformed() { ++counts.malformed; }

    // Room for the lines of an import of about this many bytes, taken at once: room that is never used is
    // never touched, where growing would copy all that was gathered at each step.
    void reserve(qint64 bytes) { text_.reserve(qsizetype(std::min<qint64>(bytes, qint64(1) << 40))); }

    void offer(QByteArrayView name, QByteArrayView brand, const Values& values, bool ownLanguage)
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
        lowerInto(nameView, key_);
        const std::uint64_t hash = importHash(key_);
        if (known_.containsKey(key_, hash)) {
            ++counts.duplicate;
            return;
        }
        const std::int64_t earlier = added_.find(hash, [&](std::uint32_t item) {
            const Line& line = lines_[item];
            const QByteArrayView text(text_.constData() + line.begin, line.length);
            lowerInto(text.first(text.indexOf(';')), otherKey_);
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

    QByteArray takeLines()
    {
        if (replaced_) {
            // Moved in place, in the order of the text, dropping what was replaced.
            std::vector<Line> order = lines_;
            std::sort(order.begin(), order.end(),
                      [](const Line& a, const Line& b) { return a.begin < b.begin; });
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

private:
    // Packed: a million of them are kept.
    static constexpr std::size_t maxLineBytes = std::size_t(1) << 22;
    struct Line {
        std::uint64_t begin : 40;
        std::uint64_t length : 23;
        std::uint64_t ownLanguage : 1;
    };

    // Whole kcal, or grams to one decimal, rounded half to even as platform::roundTo does; counted in
    // integers (the values are below 10^15), which is much faster than formatting doubles.
    void appendNumber(double value, int decimals)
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

    const NameSet& known_;
    char point_;
    QByteArray text_;
    std::vector<Line> lines_;
    import_detail::HashSlots added_;
    bool replaced_ = false;
    std::string name_;
    std::string brand_;
    std::string line_;
    QByteArray key_;
    QByteArray otherKey_;
};

// Progress over one or more files, told only when it moved.
class Progress {
public:
    Progress(const ImportProgress& report, qint64 total) : report_(report), total_(total) {}
    void at(qint64 done)
    {
        if (done != last_ && report_)
            report_(done, total_);
        last_ = done;
    }

private:
    const ImportProgress& report_;
    qint64 total_;
    qint64 last_ = -1;
};

// An error must say something even in a language without texts, or it would read as success.
QString text(const localisation::Text& text, Language language)
{
    return text.in(language.isKnown() ? language : localisation::english);
}

ImportResult failure(ImportKind kind, QString error)
{
    ImportResult result;
    result.kind = kind;
    result.error = std::move(error);
    return result;
}

ImportResult cancelled(ImportKind kind)
{
    ImportResult result;
    result.kind = kind;
    result.cancelled = true;
    return result;
}

ImportResult readFailed(ImportKind kind, const QString& path, const QString& reason, Language language)
{
    return failure(
        kind, text(localisation::importReadFailed, language).arg(QDir::toNativeSeparators(path), reason));
}

ImportResult lacks(ImportKind kind, const QString& path, const QString& expected, Language language)
{
    return failure(
        kind, text(localisation::importFileLacks, language).arg(QDir::toNativeSeparators(path), expected));
}

// The header's columns by name.
class Header {
public:
    explicit Header(const std::vector<QByteArrayView>& fields)
    {
        for (QByteArrayView field : fields)
            names_.push_back(trimmed(field).toByteArray());
    }
    int operator[](QByteArrayView name) const
    {
        const auto found = std::find(names_.begin(), names_.end(), name);
        return found == names_.end() ? -1 : int(found - names_.begin());
    }
    int size() const { return int(names_.size()); }

private:
    std::vector<QByteArray> names_;
};

// The header of a table read, and where each of the named columns stands in it; nothing when there is no
// header or a column is missing. Records must then have as many fields as the header.
template <std::size_t N>
std::optional<std::array<int, N>> requiredColumns(CsvReader& reader, const std::array<const char*, N>& names)
{
    if (reader.next() != CsvReader::Status::Record)
        return std::nullopt;
    const Header header(reader.fields());
    std::array<int, N> columns{};
    for (std::size_t i = 0; i < N; ++i)
        if ((columns[i] = header[names[i]]) < 0)
            return std::nullopt;
    reader.expectFields(header.size());
    return columns;
}

// "a, b, c": the columns a file lacks, as the user is told of them.
template <std::size_t N>
QString joined(const std::array<const char*, N>& names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list.join(QStringLiteral(", "));
}

// Each record of a table to onRecord(fields), a malformed one counted as such, the progress told after
// each (what was read before this table, and what it read); false when cancelled.
template <class OnRecord>
bool eachRecord(CsvReader& reader, FoodSink& sink, Progress& progress, qint64 doneBefore,
                const std::atomic_bool& cancel, const OnRecord& onRecord)
{
    for (;;) {
        const CsvReader::Status status = reader.next();
        if (cancel.load(std::memory_order_relaxed))
            return false;
        progress.at(doneBefore + reader.bytesRead());
        if (status == CsvReader::Status::End)
            return true;
        if (status == CsvReader::Status::Malformed)
            sink.malformed();
        else
            onRecord(reader.fields());
    }
}

const char* languageCode(Language language)
{
    return language == localisation::russian      ? "ru"
           : language == localisation::lithuanian ? "lt"
           : language == localisation::english    ? "en"
                                                  : "";
}

ImportResult importOpenFoodFacts(QFile& file, Language language, const NameSet& known,
                                 const ImportProgress& report, const std::atomic_bool& cancel)
{
    constexpr ImportKind kind = ImportKind::OpenFoodFacts;
    Progress progress(report, file.size());
    CsvReader reader(file, '\t');
    const auto expected = QStringLiteral("product_name, energy-kcal_100g / energy_100g");
    if (reader.next() != CsvReader::Status::Record)
        return lacks(kind, file.fileName(), expected, language);
    const Header header(reader.fields());
    const int name = header["product_name"];
    const int kcal = header["energy-kcal_100g"];
    const int kilojoules = header["energy_100g"];
    if (name < 0 || (kcal < 0 && kilojoules < 0))
        return lacks(kind, file.fileName(), expected, language);
    const int brands = header["brands"];
    const int lang = header["lang"];
    const QByteArray code = languageCode(language);
    const int ownName = code.isEmpty() ? -1 : header["product_name_" + code];
    const std::array<int, 3> nutrients{header["proteins_100g"], header["fat_100g"],
                                       header["carbohydrates_100g"]};
    reader.expectFields(header.size());

    FoodSink sink(language, known);
    sink.reserve(file.size() / 16);  // a row of an export is many times the line it gives
    Values values;
    const bool whole =
        eachRecord(reader, sink, progress, 0, cancel, [&](const std::vector<QByteArrayView>& f) {
            QByteArrayView foodName = f[std::size_t(name)];
            bool ownLanguage = lang >= 0 && !code.isEmpty() && trimmed(f[std::size_t(lang)]) == code;
            if (ownName >= 0 && !trimmed(f[std::size_t(ownName)]).isEmpty()) {
                foodName = f[std::size_t(ownName)];
                ownLanguage = true;
            }
            values.kcal.reset();
            if (kcal >= 0 && !trimmed(f[std::size_t(kcal)]).isEmpty())
                values.kcal = energyOf(f[std::size_t(kcal)]);
            else if (kilojoules >= 0)
                values.kcal = energyOf(f[std::size_t(kilojoules)], kilojoulesPerKcal);
            for (std::size_t i = 0; i < nutrients.size(); ++i)
                values.nutrients[i] = nutrients[i] < 0 ? 0.0 : nutrientOf(f[std::size_t(nutrients[i])]);
            sink.offer(foodName, brands < 0 ? QByteArrayView() : f[std::size_t(brands)], values, ownLanguage);
        });
    if (!whole)
        return cancelled(kind);
    if (!reader.readError().isEmpty())
        return readFailed(kind, file.fileName(), reader.readError(), language);
    ImportResult result;
    result.kind = kind;
    result.counts = sink.counts;
    result.lines = sink.takeLines();
    return result;
}

// FoodData Central: the nutrients by name and unit, their amounts per food (only the few wanted, from a
// file of millions of rows), then the foods in the order of food.csv.
ImportResult importFoodDataCentral(QFile& food, Language language, const NameSet& known,
                                   const ImportProgress& report, const std::atomic_bool& cancel)
{
    constexpr ImportKind kind = ImportKind::FoodDataCentral;
    const QDir folder = QFileInfo(food.fileName()).absoluteDir();
    QFile nutrientFile(folder.filePath(QStringLiteral("nutrient.csv")));
    QFile amountFile(folder.filePath(QStringLiteral("food_nutrient.csv")));
    for (QFile* companion : {&nutrientFile, &amountFile}) {
        if (!companion->exists())
            return failure(kind, text(localisation::importCompanionMissing, language)
                                     .arg(QDir::toNativeSeparators(food.fileName()),
                                          QFileInfo(companion->fileName()).fileName()));
        if (!companion->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return readFailed(kind, companion->fileName(), companion->errorString(), language);
    }
    Progress progress(report, nutrientFile.size() + amountFile.size() + food.size());
    qint64 doneBefore = 0;
    FoodSink sink(language, known);

    // Energy by preference: kcal, the Atwater general then specific factors, and kJ last.
    enum Role : int { Protein, Fat, Carbohydrate, Energy };
    struct Wanted {
        const char* name;
        const char* unit;
        int role;  // Energy + its rank for energy
    };
    constexpr Wanted wanted[] = {
        {"Protein", "G", Protein},
        {"Total lipid (fat)", "G", Fat},
        {"Carbohydrate, by difference", "G", Carbohydrate},
        {"Energy", "KCAL", Energy + 0},
        {"Energy (Atwater General Factors)", "KCAL", Energy + 1},
        {"Energy (Atwater Specific Factors)", "KCAL", Energy + 2},
        {"Energy", "KJ", Energy + 3},
    };
    std::vector<std::pair<std::int64_t, int>> nutrientRoles;
    {
        CsvReader reader(nutrientFile, ',');
        const std::array<const char*, 3> names{"id", "name", "unit_name"};
        const auto columns = requiredColumns(reader, names);
        if (!columns)
            return lacks(kind, nutrientFile.fileName(), joined(names), language);
        const std::size_t id = std::size_t((*columns)[0]), name = std::size_t((*columns)[1]),
                          unit = std::size_t((*columns)[2]);
        const bool whole = eachRecord(reader, sink, progress, doneBefore, cancel, [&](const auto& f) {
            const std::optional<std::int64_t> nutrient = parseId(f[id]);
            for (const Wanted& w : wanted)
                if (nutrient && trimmed(f[name]) == QByteArrayView(w.name) &&
                    trimmed(f[unit]).compare(QByteArrayView(w.unit), Qt::CaseInsensitive) == 0)
                    nutrientRoles.emplace_back(*nutrient, w.role);
        });
        if (!whole)
            return cancelled(kind);
        if (!reader.readError().isEmpty())
            return readFailed(kind, nutrientFile.fileName(), reader.readError(), language);
        doneBefore += reader.bytesRead();
    }
    if (std::none_of(nutrientRoles.begin(), nutrientRoles.end(), [](auto& r) { return r.second >= Energy; }))
        return lacks(kind, nutrientFile.fileName(),
                     QStringLiteral("Energy (KCAL), Energy (Atwater General Factors), "
                                    "Energy (Atwater Specific Factors)"),
                     language);

    struct Amounts {
        double energy = 0;
        int energyRank = std::numeric_limits<int>::max();
        std::array<std::optional<double>, 3> nutrients;
    };
    std::unordered_map<std::int64_t, Amounts> amounts;
    {
        CsvReader reader(amountFile, ',');
        const std::array<const char*, 3> names{"fdc_id", "nutrient_id", "amount"};
        const auto columns = requiredColumns(reader, names);
        if (!columns)
            return lacks(kind, amountFile.fileName(), joined(names), language);
        const std::size_t fdc = std::size_t((*columns)[0]), nutrient = std::size_t((*columns)[1]),
                          amount = std::size_t((*columns)[2]);
        const bool whole = eachRecord(reader, sink, progress, doneBefore, cancel, [&](const auto& f) {
            const std::optional<std::int64_t> id = parseId(f[nutrient]);
            const auto role = std::find_if(nutrientRoles.begin(), nutrientRoles.end(),
                                           [&](const auto& r) { return id && r.first == *id; });
            if (role == nutrientRoles.end())
                return;
            const std::optional<std::int64_t> food = parseId(f[fdc]);
            double value = 0;
            if (!food || parseNumber(f[amount], value) != Number::Value) {
                sink.malformed();
                return;
            }
            Amounts& a = amounts[*food];
            if (role->second < Energy) {
                a.nutrients[std::size_t(role->second)] = value;
            } else if (role->second - Energy < a.energyRank) {
                a.energyRank = role->second - Energy;
                a.energy = a.energyRank == 3 ? value / kilojoulesPerKcal : value;
            }
        });
        if (!whole)
            return cancelled(kind);
        if (!reader.readError().isEmpty())
            return readFailed(kind, amountFile.fileName(), reader.readError(), language);
        doneBefore += reader.bytesRead();
    }

    CsvReader reader(food, ',');
    const std::array<const char*, 2> names{"fdc_id", "description"};
    const auto columns = requiredColumns(reader, names);
    if (!columns)
        return lacks(kind, food.fileName(), joined(names), language);
    const std::size_t fdc = std::size_t((*columns)[0]), description = std::size_t((*columns)[1]);
    Values values;
    const bool whole = eachRecord(reader, sink, progress, doneBefore, cancel, [&](const auto& f) {
        const std::optional<std::int64_t> id = parseId(f[fdc]);
        if (!id) {
            sink.malformed();
            return;
        }
        const auto found = amounts.find(*id);
        values.kcal.reset();
        values.nutrients = {0.0, 0.0, 0.0};
        if (found != amounts.end()) {
            const Amounts& a = found->second;
            if (a.energyRank != std::numeric_limits<int>::max())
                values.kcal = a.energy;
            for (std::size_t i = 0; i < values.nutrients.size(); ++i)
                values.nutrients[i] = a.nutrients[i].value_or(0.0);
        }
        sink.offer(f[description], {}, values, false);
    });
    if (!whole)
        return cancelled(kind);
    if (!reader.readError().isEmpty())
        return readFailed(kind, food.fileName(), reader.readError(), language);
    ImportResult result;
    result.kind = kind;
    result.counts = sink.counts;
    result.lines = sink.takeLines();
    return result;
}

// One line of a catalogue: the fields each end at the next ";", so one left open is lost, as the loader
// loses it; a line without a name or an energy is skipped, missing nutrients are 0.
void offerCatalogueLine(QByteArrayView line, FoodSink& sink)
{
    std::array<QByteArrayView, 5> fields;
    int count = 0;
    qsizetype start = 0;
    for (; count < 5; ++count) {
        const qsizetype semicolon = line.indexOf(';', start);
        if (semicolon < 0)
            break;
        fields[std::size_t(count)] = line.sliced(start, semicolon - start);
        start = semicolon + 1;
    }
    Values values;
    if (count >= 2)
        values.kcal = energyOf(fields[1]);
    for (int i = 0; i < 3; ++i)
        values.nutrients[std::size_t(i)] = i + 2 < count ? nutrientOf(fields[std::size_t(i + 2)]) : 0.0;
    sink.offer(count >= 1 ? fields[0] : QByteArrayView(), {}, values, false);
}

// The code page of a catalogue that is not UTF-8. The loader takes its own language's, but an imported
// catalogue may be of another language: text that is mostly bytes above 127 is Cyrillic (windows-1251),
// as Latin scripts keep most of their letters in ASCII; else the language's own, as the loader reads it.
const char* legacyCodePageOf(QByteArrayView bytes, Language language)
{
    qsizetype high = 0;
    qsizetype ascii = 0;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            ++high;
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            ++ascii;
    }
    return high > ascii ? localisation::russian.legacyCodePage() : language.legacyCodePage();
}

// A catalogue is decoded as the loader decodes it (platform::decodeToUtf8), chunk by chunk: a mark picks
// UTF-8 or UTF-16; without one the file is UTF-8 until a byte says otherwise, and then it is read again
// from the start in a legacy code page.
ImportResult importCatalogue(QFile& file, const QByteArray& head, Language language, const NameSet& known,
                             const ImportProgress& report, const std::atomic_bool& cancel)
{
    constexpr ImportKind kind = ImportKind::Catalogue;
    constexpr qsizetype maxLineBytes = qsizetype(1) << 20;
    Progress progress(report, file.size());
    const QByteArray mark = head.first(std::min<qsizetype>(head.size(), 3));
    std::optional<QStringDecoder> decoder;
    qint64 start = 0;
    bool mayBeLegacy = false;
    const char* legacyCodePage = nullptr;
    if (mark.startsWith("\xEF\xBB\xBF")) {
        decoder.emplace(QStringDecoder::Utf8);
        start = 3;
    } else if (mark.startsWith("\xFF\xFE")) {
        decoder.emplace(QStringDecoder::Utf16LE);
        start = 2;
    } else if (mark.startsWith("\xFE\xFF")) {
        decoder.emplace(QStringDecoder::Utf16BE);
        start = 2;
    } else {
        decoder.emplace(QStringDecoder::Utf8);
        mayBeLegacy = true;
    }
    for (;;) {
        decoder->resetState();
        if (!file.seek(start))
            return readFailed(kind, file.fileName(), file.errorString(), language);
        FoodSink sink(language, known);
        sink.reserve(file.size());  // a catalogue gives about its own size
        QByteArray chunk(chunkBytes, Qt::Uninitialized);
        QByteArray partial;  // the line that goes on into the next chunk
        bool skipping = false;
        bool restart = false;
        const auto line = [&](QByteArrayView text) {
            if (skipping) {
                skipping = false;
                return;
            }
            if (!text.isEmpty())
                offerCatalogueLine(text, sink);
        };
        for (;;) {
            const qint64 n = file.read(chunk.data(), chunk.size());
            if (n < 0)
                return readFailed(kind, file.fileName(), file.errorString(), language);
            if (cancel.load(std::memory_order_relaxed))
                return cancelled(kind);
            progress.at(file.pos());
            if (n == 0)
                break;
            QByteArray utf8 = QString(decoder->decode(QByteArrayView(chunk.constData(), n))).toUtf8();
            if (mayBeLegacy && decoder->hasError()) {
                restart = true;
                legacyCodePage = legacyCodePageOf(QByteArrayView(chunk.constData(), n), language);
                break;
            }
            utf8.truncate(std::remove(utf8.begin(), utf8.end(), '\0') - utf8.begin());
            qsizetype from = 0;
            for (qsizetype i = 0; i < utf8.size(); ++i) {
                if (utf8[i] != '\n' && utf8[i] != '\r')
                    continue;
                // An empty line is no row, so a CR LF split over two chunks costs nothing.
                if (partial.isEmpty()) {
                    line(QByteArrayView(utf8).sliced(from, i - from));
                } else {
                    partial.append(QByteArrayView(utf8).sliced(from, i - from));
                    line(partial);
                    partial.clear();
                }
                from = i + 1;
            }
            if (!skipping)
                partial.append(QByteArrayView(utf8).sliced(from));
            if (partial.size() > maxLineBytes) {
                if (!skipping)
                    sink.malformed();
                skipping = true;
                partial.clear();
            }
        }
        if (restart) {
            decoder.emplace(legacyCodePage);
            if (!decoder->isValid())
                decoder.emplace(QStringDecoder::Utf8);
            mayBeLegacy = false;
            continue;
        }
        line(partial);
        ImportResult result;
        result.kind = kind;
        result.counts = sink.counts;
        result.lines = sink.takeLines();
        return result;
    }
}

bool isCatalogueLine(QByteArrayView line)
{
    const qsizetype first = line.indexOf(';');
    const qsizetype second = first < 0 ? -1 : line.indexOf(';', first + 1);
    double kcal = 0;
    return second > 0 && !trimmed(line.first(first)).isEmpty() &&
           parseNumber(line.sliced(first + 1, second - first - 1), kcal) == Number::Value;
}

}  // namespace

QByteArray importKey(QByteArrayView name)
{
    QByteArray key;
    lowerInto(name, key);
    return key;
}

std::uint64_t importHash(QByteArrayView key)
{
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
        const qsizetype semicolon = text.first(end).indexOf(';');
        if (semicolon > 0)
            addUtf8(text.first(semicolon));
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
    keys_.insert(keys_.end(), key.begin(), key.end());
    ends_.push_back(keys_.size());
    slots_.insert(hash, std::uint32_t(ends_.size() - 1));
}

ImportKind importKindOf(QByteArrayView head)
{
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    const qsizetype newline = head.indexOf('\n');
    QByteArrayView first = newline < 0 ? head : head.first(newline);
    if (first.endsWith('\r'))
        first.chop(1);
    const auto columns = [&](char separator) {
        std::vector<QByteArrayView> names;
        for (qsizetype start = 0;;) {
            const qsizetype end = first.indexOf(separator, start);
            QByteArrayView name = trimmed(first.sliced(start, (end < 0 ? first.size() : end) - start));
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.sliced(1, name.size() - 2);
            names.push_back(name);
            if (end < 0)
                return names;
            start = end + 1;
        }
    };
    const auto has = [](const std::vector<QByteArrayView>& names, QByteArrayView name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    if (first.contains('\t') && has(columns('\t'), "product_name"))
        return ImportKind::OpenFoodFacts;
    if (first.contains(',')) {
        const std::vector<QByteArrayView> names = columns(',');
        if (has(names, "fdc_id") && has(names, "description"))
            return ImportKind::FoodDataCentral;
    }
    // A catalogue has no header: one of its first lines is a food with its energy. The code page does
    // not matter for that.
    const QByteArray text = platform::decodeToUtf8(QByteArray(head.data(), head.size()), "windows-1252");
    int lines = 0;
    for (const platform::LineSpan& span : platform::splitLines(text)) {
        const QByteArrayView line(text.constData() + span.begin, span.length);
        if (line.isEmpty())
            continue;
        if (isCatalogueLine(line))
            return ImportKind::Catalogue;
        if (++lines == 5)
            break;
    }
    return ImportKind::Unknown;
}

ImportResult importFoods(const QString& path, Language language, const NameSet& known,
                         const ImportProgress& progress, const std::atomic_bool& cancel)
{
    // Unbuffered: the readers take large chunks, which Qt's buffer would only copy once more.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return readFailed(ImportKind::Unknown, path, file.errorString(), language);
    const QByteArray head = file.read(headBytes);
    if (file.error() != QFileDevice::NoError || !file.seek(0))
        return readFailed(ImportKind::Unknown, path, file.errorString(), language);
    switch (importKindOf(head)) {
        case ImportKind::OpenFoodFacts:
            return importOpenFoodFacts(file, language, known, progress, cancel);
        case ImportKind::FoodDataCentral:
            return importFoodDataCentral(file, language, known, progress, cancel);
        case ImportKind::Catalogue:
            return importCatalogue(file, head, language, known, progress, cancel);
        case ImportKind::Unknown:
            break;
    }
    return failure(ImportKind::Unknown,
                   text(localisation::importUnknownFile, language).arg(QDir::toNativeSeparators(path)));
}

QString importSummary(const ImportCounts& counts, Language language)
{
    if (!language.isKnown())
        return QString();
    const QLocale locale = localisation::localeOf(language);
    QString summary = localisation::importAdded.in(language).arg(locale.toString(counts.added));
    if (counts.skipped() == 0)
        return summary;
    QStringList reasons;
    const std::pair<qint64, const localisation::Text*> each[] = {
        {counts.noName, &localisation::importSkippedNoName},
        {counts.noEnergy, &localisation::importSkippedNoEnergy},
        {counts.duplicate, &localisation::importSkippedDuplicate},
        {counts.malformed, &localisation::importSkippedMalformed},
    };
    for (const auto& [count, reason] : each)
        if (count > 0)
            reasons << reason->in(language).arg(locale.toString(count));
    return summary + u' ' + localisation::importSkipped.in(language).arg(locale.toString(counts.skipped())) +
           QStringLiteral(" (") + reasons.join(QStringLiteral("; ")) + QStringLiteral(").");
}

}  // namespace imports
