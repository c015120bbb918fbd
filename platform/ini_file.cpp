/*
 * Reads and writes single values of a settings file by going through its lines afresh at each
 * call, with no copy kept in between. The typed methods convert with the helpers of numbers.h and
 * pass the text through readString or writeString. Both get their lines from loadLines and tell
 * headers from entries with sectionOf and keyOf. A write changes or adds one entry, then puts the
 * whole file back through QSaveFile.
 */
#include "platform/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/error.h"
#include "platform/numbers.h"

namespace platform {

namespace {

// The file is handled as bytes, so that lines in any encoding that the program does not own stay as they
// are; its own keys and values are ASCII.
QByteArray sectionOf(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (t.size() >= 2 && t.startsWith('[') && t.endsWith(']'))
        return t.mid(1, t.size() - 2).trimmed();
    // Null means that the line is no header; callers test isNull before they look for an entry in
    // it.
    return QByteArray();
}

bool keyOf(const QByteArray& line, QByteArray& key, QByteArray& value)
{
    const QByteArray t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
        return false;
    const qsizetype eq = t.indexOf('=');
    if (eq <= 0)
        return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QByteArray& a, const QString& b)
{
    return a.compare(b.toUtf8(), Qt::CaseInsensitive) == 0;
}

}  // namespace

IniFile::IniFile(QString path, QLocale locale) : path_(std::move(path)), locale_(std::move(locale)) {}

QList<QByteArray> IniFile::loadLines(bool& crlf, bool* mark) const
{
    crlf = false;
    QFile file(path_);
    // A file that is not there reads as no lines: reads then give their defaults, and a first
    // write builds the file from nothing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    if (marked)
        bytes.remove(0, 3);
    if (mark)
        *mark = marked;  // a write keeps it, or what follows would read differently
    crlf = bytes.contains("\r\n");
    bytes.replace("\r\n", "\n");
    QList<QByteArray> lines = bytes.split('\n');
    // The newline at the end makes split yield one empty piece more: "a\nb\n" gives a, b and an
    // empty one. Kept, it would add a blank line at each write, as writeString ends the file with
    // a newline itself.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool IniFile::readString(const QString& section, const QString& key, QString& value) const
{
    bool crlf = false;
    bool inSection = false;
    for (const QByteArray& line : loadLines(crlf)) {
        const QByteArray name = sectionOf(line);
        if (!name.isNull()) {
            // A section that occurs twice is searched in both places, and the first matching key
            // wins.
            inSection = sameName(name, section);
            continue;
        }
        QByteArray k;
        QByteArray v;
        if (inSection && keyOf(line, k, v) && sameName(k, key)) {
            value = QString::fromUtf8(v);
            return true;
        }
    }
    return false;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    QString value;
    return readString(section, key, value) ? textToInt(value, defaultValue) : defaultValue;
}

double IniFile::readFloat(const QString& section, const QString& key, double defaultValue) const
{
    QString value;
    return readString(section, key, value) ? textToFloat(value, defaultValue, locale_) : defaultValue;
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeFloat(const QString& section, const QString& key, double value)
{
    writeString(section, key, floatToText(value, locale_));
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    bool crlf = false;
    bool mark = false;
    QList<QByteArray> lines = loadLines(crlf, &mark);
    const QByteArray entry = key.toUtf8() + '=' + value.toUtf8();

    qsizetype sectionLine = -1;
    qsizetype insertAt = -1;  // after the last entry of the section
    bool written = false;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size() && !written; ++i) {
        const QByteArray name = sectionOf(lines[i]);
        if (!name.isNull()) {
            // The search ends at the next header, so a new key joins the first section of that
            // name.
            if (inSection)
                break;
            inSection = sameName(name, section);
            if (inSection)
                sectionLine = insertAt = i;
            continue;
        }
        QByteArray k;
        QByteArray v;
        if (!inSection)
            continue;
        if (keyOf(lines[i], k, v) && sameName(k, key)) {
            lines[i] = entry;
            written = true;
        } else if (!lines[i].trimmed().isEmpty()) {
            // Blank lines do not move the place, so a new entry lands after the section's last
            // text and before the blank lines that part it from the next section.
            insertAt = i;
        }
    }
    if (!written) {
        if (sectionLine < 0) {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines.append(QByteArray());
            lines.append('[' + section.toUtf8() + ']');
            lines.append(entry);
        } else {
            lines.insert(insertAt + 1, entry);
        }
    }

    const QByteArray eol = crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    const QByteArray bytes =
        (mark ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray()) + lines.join(eol) + eol;
    const QFileInfo info(path_);
    // A folder or a read-only file at the path is refused before anything is opened; a path where
    // nothing exists yet passes.
    bool ok = !(info.exists() && (!info.isFile() || !info.isWritable()));
    if (ok) {
        // QSaveFile writes to a temporary file that takes the place of the old one at commit, so a
        // write that fails halfway leaves the old settings whole.
        QSaveFile file(path_);
        // The settings hold the user's weight: a new file is theirs alone, one that exists keeps its mode.
        ok = file.open(QIODevice::WriteOnly) &&
             (info.exists() || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) &&
             file.write(bytes) == bytes.size() && file.commit();
    }
    if (!ok)
        throw Error(QStringLiteral("Unable to write to ") + path_);
}

}  // namespace platform
