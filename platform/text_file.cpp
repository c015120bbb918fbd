#include "platform/text_file.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/error.h"
#include "platform/two_cores.h"

namespace platform {

namespace {

// Text, where a U+FEFF at the start is a character like any other: the mark of a file is taken off before
// this, and QString::fromUtf8 would drop a second one, or one that starts a line. UTF-8 cut inside a
// character ends in a replacement character, as fromUtf8 gives; UTF-16 of an odd length loses its last
// byte, which holds no character.
QString decodeKeepingMarks(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding,
                           encoding == QStringConverter::Utf8
                               ? QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom
                               : QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool startsWith(QByteArrayView bytes, std::initializer_list<unsigned char> mark)
{
    if (bytes.size() < qsizetype(mark.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char b : mark)
        if (static_cast<unsigned char>(bytes[i++]) != b)
            return false;
    return true;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Catalogues are mostly ASCII: skip it sixteen bytes at a time.
        while (end - p >= 16) {
            std::uint64_t a, b;
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + 8, 8);
            if ((a | b) & 0x8080808080808080ull)
                break;
            p += 16;
        }
        if (p == end)
            break;
        if (*p < 0x80) {
            ++p;
            continue;
        }
        // Cyrillic and the accented Latin letters: two bytes, the first not an overlong form.
        if (*p >= 0xC2 && *p < 0xE0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            p += 2;
            continue;
        }
        int more = 0;
        char32_t c = 0;
        char32_t least = 0;
        if ((*p & 0xE0) == 0xC0) {
            more = 1, c = *p & 0x1F, least = 0x80;
        } else if ((*p & 0xF0) == 0xE0) {
            more = 2, c = *p & 0x0F, least = 0x800;
        } else if ((*p & 0xF8) == 0xF0) {
            more = 3, c = *p & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[i] & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return true;
}

// The same, a large text in parts, each on a core of its own.
bool isValidUtf8(const QByteArray& bytes)
{
    constexpr qsizetype large = 1 << 20;
    // Parts of a quarter of a megabyte at least: a thread costs more than checking less.
    const int cores = bytes.size() < large ? 1 : coresWorthFor(std::size_t(bytes.size() / 64));
    if (cores == 1)
        return isValidUtf8(QByteArrayView(bytes));
    // Parts meet where a character begins: a continuation byte is never the first of one. Four of them in
    // a row are no character at all, so the part that begins with the fourth is invalid, as it should be.
    std::vector<qsizetype> cuts(std::size_t(cores) + 1, bytes.size());
    for (int part = 0; part < cores; ++part) {
        qsizetype cut = bytes.size() * part / cores;
        for (int i = 0; i < 3 && part > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80; ++i)
            ++cut;
        cuts[std::size_t(part)] = cut;
    }
    std::vector<char> valid(std::size_t(cores), 0);
    onCores(cores, [&](int part) {
        const qsizetype from = cuts[std::size_t(part)];
        const qsizetype to = std::max(from, cuts[std::size_t(part) + 1]);
        valid[std::size_t(part)] = isValidUtf8(QByteArrayView(bytes).sliced(from, to - from));
    });
    return std::all_of(valid.begin(), valid.end(), [](char v) { return v != 0; });
}

// A large file in pieces, each read on a core of its own: most of the time of a read from the system's
// cache is the copy and the first touch of each page of the buffer. Nothing when a piece cannot be read
// or the file is no longer the size it was; then it is read as a whole, which says why.
std::optional<QByteArray> readInPieces(QFile& file)
{
    constexpr qint64 large = qint64(4) << 20;
    const qint64 size = file.size();
    const int cores = size < large || file.isSequential() ? 1 : coresWorthFor(std::size_t(size / 256));
    if (cores == 1)
        return std::nullopt;
    QByteArray bytes(size, Qt::Uninitialized);
    char* const data = bytes.data();
    const int handle = file.handle();
    std::vector<char> read(std::size_t(cores), 0);
    onCores(cores, [&](int piece) {
        qint64 from = size * piece / cores;
        const qint64 to = size * (piece + 1) / cores;
        while (from < to) {
            const ssize_t n = ::pread(handle, data + from, std::size_t(to - from), from);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            from += n;
        }
        read[std::size_t(piece)] = 1;
    });
    char more = 0;
    if (!std::all_of(read.begin(), read.end(), [](char r) { return r != 0; }) ||
        ::pread(handle, &more, 1, size) != 0)
        return std::nullopt;
    return bytes;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot read the file %1: %2").arg(path, file.errorString()));
    if (std::optional<QByteArray> bytes = readInPieces(file))
        return *std::move(bytes);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Cannot read the file %1: %2").arg(path, file.errorString()));
    return bytes;
}

}  // namespace

std::optional<ByteOrderMark> byteOrderMarkOf(QByteArrayView bytes)
{
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return ByteOrderMark{QStringConverter::Utf8, 3};
    if (startsWith(bytes, {0xFF, 0xFE}))
        return ByteOrderMark{QStringConverter::Utf16LE, 2};
    if (startsWith(bytes, {0xFE, 0xFF}))
        return ByteOrderMark{QStringConverter::Utf16BE, 2};
    return std::nullopt;
}

QByteArray decodeToUtf8(QByteArray bytes, const char* legacyCodePage)
{
    QByteArray utf8;
    const std::optional<ByteOrderMark> mark = byteOrderMarkOf(bytes);
    if (mark && mark->encoding == QStringConverter::Utf8) {
        bytes.remove(0, mark->length);
        // Marked as UTF-8 but not well-formed: what cannot be read becomes replacement characters now, so
        // everything after sees one reading of the text.
        utf8 = isValidUtf8(bytes) ? std::move(bytes)
                                  : decodeKeepingMarks(QStringConverter::Utf8, bytes).toUtf8();
    } else if (mark) {
        const QByteArrayView text = QByteArrayView(bytes).sliced(mark->length);
        utf8 = decodeKeepingMarks(mark->encoding, text).toUtf8();
    } else if (isValidUtf8(bytes)) {
        utf8 = std::move(bytes);
    } else {
        QStringDecoder legacy(legacyCodePage);
        // Without such a code page here, keep the UTF-8 reading with replacement characters.
        utf8 = legacy.isValid() ? QString(legacy.decode(bytes)).toUtf8()
                                : decodeKeepingMarks(QStringConverter::Utf8, bytes).toUtf8();
    }
    dropNuls(utf8);
    return utf8;
}

void dropNuls(QByteArray& utf8)
{
    if (std::memchr(utf8.constData(), '\0', std::size_t(utf8.size())))
        utf8.truncate(std::remove(utf8.begin(), utf8.end(), '\0') - utf8.begin());
}

namespace {

// The lines that begin in [from, to) of text, to the ends of the text's lines; the last piece also holds
// the text's last line and a final CR LF's empty line.
void splitRange(QByteArrayView text, qsizetype from, qsizetype to, bool last, std::vector<LineSpan>& lines)
{
    const qsizetype n = text.size();
    const char* data = text.data();
    qsizetype start = from;
    qsizetype i = from;
    const auto add = [&](qsizetype begin, qsizetype length) {
        if (length > qsizetype(UINT32_MAX))
            throw Error(QStringLiteral("A line of the file is too long to be read (4 GB or more)."));
        lines.push_back({begin, std::uint32_t(length)});
    };
    const auto endLine = [&](qsizetype at) {
        if (at < start)
            return;  // the LF of a CR LF
        add(start, at - start);
        start = at + ((data[at] == '\r' && at + 1 < n && data[at + 1] == '\n') ? 2 : 1);
    };
#ifdef __SSE2__
    // Sixteen bytes a step: most steps hold no line end at all.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= to; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        auto ends =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf))));
        for (; ends; ends &= ends - 1)
            endLine(i + std::countr_zero(ends));
    }
#endif
    for (; i < to; ++i)
        if (data[i] == '\r' || data[i] == '\n')
            endLine(i);
    if (!last)
        return;
    if (start < n)
        add(start, n - start);
    else if (n >= 2 && data[n - 2] == '\r' && data[n - 1] == '\n')
        add(n, 0);  // a final CR LF is read as one more, empty, line
}

}  // namespace

std::vector<LineSpan> splitLines(QByteArrayView text)
{
    std::vector<LineSpan> lines;
    const qsizetype n = text.size();
    // Untouched capacity costs no memory, and a million lines are not copied on the way.
    lines.reserve(std::size_t(n / 16 + 1));
    // A large text in pieces, one for each core worth it, that meet just after an LF: no line end of one
    // byte or two is cut there.
    constexpr qsizetype large = 1 << 20;
    const int cores = n < large ? 1 : coresWorthFor(std::size_t(n / 64));
    std::vector<qsizetype> cuts{0};
    for (int piece = 1; piece < cores; ++piece) {
        const qsizetype lf = text.indexOf('\n', std::max(cuts.back(), n * piece / cores));
        if (lf < 0 || lf + 1 >= n)
            break;
        cuts.push_back(lf + 1);
    }
    cuts.push_back(n);
    const std::size_t pieces = cuts.size() - 1;
    std::vector<std::vector<LineSpan>> later(pieces - 1);
    onCores(int(pieces), [&](int piece) {
        const auto p = std::size_t(piece);
        std::vector<LineSpan>& out = piece == 0 ? lines : later[p - 1];
        if (piece > 0)
            out.reserve(std::size_t((cuts[p + 1] - cuts[p]) / 16 + 1));
        splitRange(text, cuts[p], cuts[p + 1], p + 1 == pieces, out);
    });
    for (std::vector<LineSpan>& piece : later) {
        lines.insert(lines.end(), piece.begin(), piece.end());
        std::vector<LineSpan>().swap(piece);
    }
    return lines;
}

QStringList decodeLines(const QByteArray& bytes, const char* legacyCodePage)
{
    const QByteArray text = decodeToUtf8(bytes, legacyCodePage);
    QStringList lines;
    for (const LineSpan& line : splitLines(text))
        lines.append(
            decodeKeepingMarks(QStringConverter::Utf8, QByteArrayView(text).sliced(line.begin, line.length)));
    return lines;
}

QByteArray loadUtf8(const QString& path, const char* legacyCodePage)
{
    return decodeToUtf8(readFile(path), legacyCodePage);
}

QStringList loadLines(const QString& path, const char* legacyCodePage)
{
    return decodeLines(readFile(path), legacyCodePage);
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

void saveUtf8(const QString& path, const QByteArray& text, Access access)
{
    saveUtf8(
        path, [&](const TextSink& write) { write(text); }, access);
}

void saveUtf8(const QString& path, const std::function<void(const TextSink& write)>& text, Access access)
{
    const auto fail = [&](const QString& reason) {
        throw Error(QStringLiteral("Cannot write the file %1: %2").arg(path, reason));
    };
    // A rename would replace a file its owner made read-only; honour the protection instead.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        fail(QStringLiteral("it is not a regular file"));
    // The true reason: a read-only file system is no matter of permissions.
    if (info.exists() && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    // Set on the temporary file, so that the file never shows with a wider mode. One that exists has
    // already lent it its own.
    if (access == Access::OwnerOnly && !info.exists() &&
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        fail(file.errorString());
    // Pieces are gathered into writes of up to a megabyte: few calls, little memory. The room grows with
    // what is gathered, so a small file costs no megabyte.
    constexpr qsizetype chunk = 1 << 20;
    QByteArray pending("\xEF\xBB\xBF");
    bool written = true;
    const auto flush = [&] {
        written = written && file.write(pending) == pending.size();
        pending.resize(0);  // keeps its room
    };
    text([&](QByteArrayView piece) {
        // A large piece goes out as it is, not copied first.
        const bool large = piece.size() >= chunk / 16;
        if (large || pending.size() + piece.size() > chunk)
            flush();
        if (large)
            written = written && file.write(piece.data(), piece.size()) == piece.size();
        else
            pending.append(piece);
    });
    flush();
    if (!written)
        fail(file.errorString());
    if (!file.commit())
        fail(file.errorString());
}

void saveLines(const QString& path, const QStringList& lines, Access access)
{
    saveUtf8(path, encodeLines(lines).sliced(3), access);
}

bool makeOwnerOnlyFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return true;
    return QDir().mkpath(path) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool canOpenForReading(const QString& path)
{
    // Only a file: a folder cannot be read, and a pipe or a device would keep the program waiting.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

}  // namespace platform
