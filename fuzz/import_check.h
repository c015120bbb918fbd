#pragma once

// What every import must give, whatever it read: a failure with a reason and no lines, or one whole
// catalogue line per food added, each of a new name, with numbers as the catalogue writes them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <cstdlib>

#include "import/food_import.h"
#include "import/readers.h"

namespace fuzzing {

// The names a catalogue already holds in every import of the fuzz targets.
inline const imports::NameSet& knownNames()
{
    static const imports::NameSet known = [] {
        imports::NameSet names;
        names.add(u"Apple");
        names.add(u"Молоко");
        return names;
    }();
    return known;
}

inline QString writeFile(const QDir& folder, const QString& name, QByteArrayView bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size())
        std::abort();
    return path;
}

// A kcal field is whole digits; a nutrient one is digits, the language's point, one digit.
inline bool isNumberField(const QString& field, bool decimals, QChar point)
{
    const qsizetype digits = decimals ? field.size() - 2 : field.size();
    if (digits < 1 || (decimals && (field[digits] != point || !field.back().isDigit())))
        return false;
    for (qsizetype i = 0; i < digits; ++i)
        if (field[i] < u'0' || field[i] > u'9')
            return false;
    return true;
}

// records bounds the rows the input can hold (each takes a line at least).
inline void checkImport(const imports::ImportResult& result, imports::ImportKind kind, qint64 records,
                        localisation::Language language)
{
    if (result.cancelled)
        std::abort();
    if (!result.ok()) {
        if (result.error.isEmpty() || !result.lines.isEmpty() || result.counts.added != 0)
            std::abort();
        return;
    }
    if (result.kind != kind)
        std::abort();
    const imports::ImportCounts& c = result.counts;
    if (c.added < 0 || c.noName < 0 || c.noEnergy < 0 || c.duplicate < 0 || c.malformed < 0 ||
        c.added + c.skipped() > records)
        std::abort();
    if (result.lines.isEmpty()) {
        if (c.added != 0)
            std::abort();
        return;
    }
    // A name may start with U+FEFF, which QString::fromUtf8 would drop.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(result.lines);
    if (utf8.hasError())
        std::abort();  // not well-formed UTF-8
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.size() != c.added)
        std::abort();
    const QChar point = language == localisation::english || !language.isKnown() ? u'.' : u',';
    QSet<QString> names;
    for (const QString& line : lines) {
        const QStringList fields = line.split(u';');
        if (fields.size() != 6 || !fields[5].isEmpty() || line.contains(u'\n') || line.contains(u'\r') ||
            line.contains(QChar(0)))
            std::abort();
        const QString& name = fields[0];
        const QString key = name.toLower();
        if (name.isEmpty() || name != name.trimmed() || names.contains(key) ||
            knownNames().containsUtf8(name.toUtf8()))
            std::abort();
        names.insert(key);
        if (!isNumberField(fields[1], false, point))
            std::abort();
        for (int i = 2; i < 5; ++i)
            if (!isNumberField(fields[i], true, point))
                std::abort();
        if (!imports::detail::isCatalogueLine(line.toUtf8()))
            std::abort();  // the catalogue would not take it as a food
    }
}

// Lines of the bytes: a bound on the records they hold.
inline qint64 lineCount(QByteArrayView bytes)
{
    return bytes.count('\n') + bytes.count('\r') + 1;
}

}  // namespace fuzzing
