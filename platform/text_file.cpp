#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "platform/error.h"

namespace platform {

namespace {

QString decodeText(const QByteArray& bytes, const char* legacyCodePage)
{
    const auto startsWith = [&](std::initializer_list<unsigned char> mark) {
        if (bytes.size() < qsizetype(mark.size()))
            return false;
        qsizetype i = 0;
        for (unsigned char b : mark)
            if (static_cast<unsigned char>(bytes[i++]) != b)
                return false;
        return true;
    };
    if (startsWith({0xEF, 0xBB, 0xBF}))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (startsWith({0xFF, 0xFE})) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder.decode(QByteArrayView(bytes).sliced(2));
    }
    if (startsWith({0xFE, 0xFF})) {
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        return decoder.decode(QByteArrayView(bytes).sliced(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder legacy(legacyCodePage);
    if (!legacy.isValid())
        return text;  // no such code page here: keep the UTF-8 reading with replacement characters
    return legacy.decode(bytes);
}

}  // namespace

QStringList decodeLines(const QByteArray& bytes, const char* legacyCodePage)
{
    QString text = decodeText(bytes, legacyCodePage);
    text.remove(QChar(u'\0'));
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            i += (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    else if (n >= 2 && text[n - 2] == u'\r' && text[n - 1] == u'\n')
        lines.append(QString());  // a final CR LF is read as one more, empty, line
    return lines;
}

QStringList loadLines(const QString& path, const char* legacyCodePage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot read the file %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Cannot read the file %1: %2").arg(path, file.errorString()));
    return decodeLines(bytes, legacyCodePage);
}

QByteArray encodeLines(const QStringList& lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            bytes += "\r\n";
        bytes += lines[i].toUtf8();
    }
    return bytes;
}

void saveLines(const QString& path, const QStringList& lines)
{
    const auto fail = [&](const QString& reason) {
        throw Error(QStringLiteral("Cannot write the file %1: %2").arg(path, reason));
    };
    // A rename would replace a file its owner made read-only; honour the protection instead.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        fail(QStringLiteral("it is not a regular file"));
    if (info.exists() && !info.isWritable())
        fail(QStringLiteral("Permission denied"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    const QByteArray bytes = encodeLines(lines);
    if (file.write(bytes) != bytes.size())
        fail(file.errorString());
    if (!file.commit())
        fail(file.errorString());
}

bool canOpenForReading(const QString& path)
{
    if (QFileInfo(path).isDir())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

}  // namespace platform
