#include "platform/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/error.h"
#include "platform/numbers.h"

namespace platform {

namespace {

// The section name of a "[name]" line, or a null string for any other line.
QString sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

bool keyOf(const QString& line, QString& key, QString& value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    return true;
}

}  // namespace

IniFile::IniFile(QString path, QLocale locale) : path_(std::move(path)), locale_(std::move(locale)) {}

QStringList IniFile::loadLines(bool& crlf) const
{
    crlf = false;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    crlf = bytes.contains("\r\n");
    QString text = QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool IniFile::readString(const QString& section, const QString& key, QString& value) const
{
    bool crlf = false;
    bool inSection = false;
    for (const QString& line : loadLines(crlf)) {
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k;
        QString v;
        if (inSection && keyOf(line, k, v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            value = v;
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
    QStringList lines = loadLines(crlf);
    const QString entry = key + u'=' + value;

    qsizetype sectionLine = -1;
    qsizetype insertAt = -1;  // after the last entry of the section
    bool written = false;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size() && !written; ++i) {
        const QString name = sectionOf(lines[i]);
        if (!name.isNull()) {
            if (inSection)
                break;
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection)
                sectionLine = insertAt = i;
            continue;
        }
        QString k;
        QString v;
        if (!inSection)
            continue;
        if (keyOf(lines[i], k, v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = entry;
            written = true;
        } else if (!lines[i].trimmed().isEmpty()) {
            insertAt = i;
        }
    }
    if (!written) {
        if (sectionLine < 0) {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines.append(QString());
            lines.append(u'[' + section + u']');
            lines.append(entry);
        } else {
            lines.insert(insertAt + 1, entry);
        }
    }

    const QString eol = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const QByteArray bytes = (lines.join(eol) + eol).toUtf8();
    const QFileInfo info(path_);
    bool ok = !(info.exists() && (!info.isFile() || !info.isWritable()));
    if (ok) {
        QSaveFile file(path_);
        ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    }
    if (!ok)
        throw Error(QStringLiteral("Unable to write to ") + path_);
}

}  // namespace platform
