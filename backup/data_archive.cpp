#include "backup/data_archive.h"

#include <unistd.h>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "backup/archive_bytes.h"
#include "platform/error.h"

namespace backup {

namespace {

constexpr qint64 blockSize = 512;
const QByteArray versionName("tolvari-data.txt");
const QByteArray versionLine("Tolvari data ");

// Where each field of a ustar header lies.
struct Field {
    int offset;
    int length;
};
constexpr Field nameField{0, 100};
constexpr Field modeField{100, 8};
constexpr Field uidField{108, 8};
constexpr Field gidField{116, 8};
constexpr Field sizeField{124, 12};
constexpr Field mtimeField{136, 12};
constexpr Field checksumField{148, 8};
constexpr int typeAt = 156;
constexpr Field magicField{257, 6};
constexpr Field ustarVersionField{263, 2};
constexpr Field deviceMajorField{329, 8};
constexpr Field deviceMinorField{337, 8};
constexpr Field prefixField{345, 155};
// Eleven octal digits and a NUL, the most a twelve-byte field holds as every tar reads it.
constexpr qint64 largestNumber = 077777777777;
constexpr qsizetype longestPath = 255;

qint64 padded(qint64 size)
{
    return (size + blockSize - 1) / blockSize * blockSize;
}

// What the user reads of a name: control characters would break the message's lines or hide in it.
QString shown(QByteArrayView name)
{
    QString text = QString::fromUtf8(name);
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    return text;
}

// A name a restore writes inside the data folder and nowhere else, the same on every system: relative,
// without a step up or an empty or "." part, no backslash (a separator elsewhere), no control character,
// well-formed UTF-8, and no longer than the header can hold.
bool isSafePath(QByteArrayView path)
{
    if (path.isEmpty() || path.size() > longestPath || path.startsWith('/') || path.contains("..") ||
        path.contains('\\'))
        return false;
    for (qsizetype start = 0; start <= path.size();) {
        qsizetype end = path.indexOf('/', start);
        if (end < 0)
            end = path.size();
        const QByteArrayView part = path.sliced(start, end - start);
        if (part.isEmpty() || part == ".")
            return false;
        start = end + 1;
    }
    const QString text = QString::fromUtf8(path);
    if (text.toUtf8() != path)
        return false;
    // NUL to U+001F, DEL and U+0080 to U+009F.
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The names met so far, so that none comes twice and none is both a file and a folder: a restore could
// write only one of them.
class Names {
public:
    struct Clash {
        bool twice;  // else a file where a folder is, or the other way round
        QByteArray name;
    };

    Names() { files_.insert(versionName); }

    std::optional<Clash> addFile(const QByteArray& path)
    {
        if (files_.contains(path))
            return Clash{true, path};
        if (folders_.contains(path))
            return Clash{false, path};
        if (auto clash = addFolders(path, false))
            return clash;
        files_.insert(path);
        return std::nullopt;
    }

    std::optional<Clash> addFolder(const QByteArray& path) { return addFolders(path, true); }

private:
    // The folders a path names: the parts before each '/', and the whole of a folder's own path.
    std::optional<Clash> addFolders(const QByteArray& path, bool isFolder)
    {
        const auto add = [&](const QByteArray& folder) -> std::optional<Clash> {
            if (files_.contains(folder))
                return Clash{false, folder};
            folders_.insert(folder);
            return std::nullopt;
        };
        for (qsizetype slash = path.indexOf('/'); slash >= 0; slash = path.indexOf('/', slash + 1))
            if (auto clash = add(path.first(slash)))
                return clash;
        return isFolder ? add(path) : std::nullopt;
    }

    QSet<QByteArray> files_;
    QSet<QByteArray> folders_;
};

QString clashReason(const Names::Clash& clash, const QString& sentence)
{
    return clash.twice
               ? sentence.arg(QStringLiteral("the file %1 twice").arg(shown(clash.name)))
               : sentence.arg(QStringLiteral("%1 both as a file and as a folder").arg(shown(clash.name)));
}

QByteArrayView fieldOf(const char* header, Field field)
{
    return QByteArrayView(header + field.offset, qstrnlen(header + field.offset, std::size_t(field.length)));
}

// An octal number as tar writes it: spaces before, digits, then a NUL or a space or the field's end.
// -1 when it is none (as the base-256 numbers of very large files are).
qint64 octalOf(const char* header, Field field)
{
    const char* text = header + field.offset;
    int i = 0;
    while (i < field.length && text[i] == ' ')
        ++i;
    const int first = i;
    qint64 value = 0;
    for (; i < field.length && text[i] >= '0' && text[i] <= '7'; ++i)
        value = value * 8 + (text[i] - '0');
    if (i == first || (i < field.length && text[i] != '\0' && text[i] != ' '))
        return -1;
    return value;
}

qint64 checksumOf(const char* header)
{
    qint64 sum = 0;
    for (int i = 0; i < blockSize; ++i) {
        const bool inField = i >= checksumField.offset && i < checksumField.offset + checksumField.length;
        sum += inField ? ' ' : static_cast<unsigned char>(header[i]);
    }
    return sum;
}

// POSIX writes "ustar" and a NUL, GNU tar by default "ustar" and a space; both lay out what is read here
// alike, but for the prefix, which GNU's form uses for other things.
bool isPosix(const char* header)
{
    return header[magicField.offset + 5] == '\0';
}

bool isHeader(const char* header)
{
    return std::memcmp(header + magicField.offset, "ustar", 5) == 0 &&
           (isPosix(header) || header[magicField.offset + 5] == ' ') &&
           octalOf(header, checksumField) == checksumOf(header);
}

bool isZero(const char* block)
{
    static const char zeros[blockSize] = {};
    return std::memcmp(block, zeros, blockSize) == 0;
}

QByteArray pathOf(const char* header)
{
    QByteArray path = fieldOf(header, nameField).toByteArray();
    const QByteArrayView prefix = fieldOf(header, prefixField);
    if (isPosix(header) && !prefix.isEmpty())
        path = prefix.toByteArray() + '/' + path;
    return path;
}

bool isRegularFile(const char* header)
{
    return header[typeAt] == '0' || header[typeAt] == '\0';
}

namespace reason {
QString notData()
{
    return QStringLiteral("This is not a Tolvari data file");
}
QString newer(QByteArrayView version)
{
    return QStringLiteral("It was written by a newer Tolvari (data version %1)")
        .arg(QString::fromLatin1(version));
}
QString incomplete()
{
    return QStringLiteral("It is incomplete");
}
QString damaged()
{
    return QStringLiteral("It is damaged");
}
QString unsafe(QByteArrayView path)
{
    return QStringLiteral("It holds a file of an unsafe name: %1").arg(shown(path));
}
QString notAFile(QByteArrayView path)
{
    return QStringLiteral("It holds something other than a file or a folder: %1").arg(shown(path));
}
QString tooLarge(qint64 maxBytes)
{
    return QStringLiteral("It is larger than a data file may be (%1 at most)")
        .arg(QLocale::c().formattedDataSize(maxBytes, 1, QLocale::DataSizeSIFormat));
}
}  // namespace reason

// The device's bytes from the current position on, counting what is left.
class Input {
public:
    Input(QIODevice& device, qint64 size) : device_(device), left_(size) {}

    qint64 left() const { return left_; }

    bool read(char* into, qint64 count)
    {
        if (count > left_ || device_.read(into, count) != count)
            return false;
        left_ -= count;
        return true;
    }

    bool skip(qint64 count)
    {
        if (count > left_ || device_.skip(count) != count)
            return false;
        left_ -= count;
        return true;
    }

private:
    QIODevice& device_;
    qint64 left_;
};

// The version file's first line, "Tolvari data N": empty when whole and of a version read here, else why not.
QString versionFault(Input& input, const char* header, int& version)
{
    const qint64 size = octalOf(header, sizeField);
    if (size < 0)
        return reason::notData();
    if (padded(size) > input.left())
        return reason::incomplete();
    // The line is short; a long first member is no version file, and is not read whole.
    char start[64];
    const qint64 head = std::min<qint64>(size, sizeof start);
    if (!input.read(start, head) || !input.skip(padded(size) - head))
        return reason::incomplete();
    QByteArrayView line(start, head);
    const qsizetype end = line.indexOf('\n');
    if (end >= 0)
        line = line.first(end);
    else if (size > head)
        return reason::notData();
    if (line.endsWith('\r'))
        line.chop(1);
    if (!line.startsWith(versionLine))
        return reason::notData();
    const QByteArrayView number = line.sliced(versionLine.size());
    if (number.isEmpty() || number.front() == '0' ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return reason::notData();
    if (number.size() > 9 || number.toInt() > archiveVersion)
        return reason::newer(number);
    version = number.toInt();
    return {};
}

ArchiveContents parseDevice(QIODevice& device, qint64 size, qint64 maxBytes)
{
    Input input(device, size);
    const auto refused = [](const QString& why) { return ArchiveContents{{}, why}; };
    char header[blockSize];
    // Whatever the bytes are, without the version file first they are no data file.
    if (!input.read(header, blockSize) || !isHeader(header) || !isRegularFile(header) ||
        pathOf(header) != versionName)
        return refused(reason::notData());
    int version = 0;
    if (const QString fault = versionFault(input, header, version); !fault.isEmpty())
        return refused(fault);

    ArchiveContents contents;
    contents.version = version;
    Names names;
    qint64 total = 0;
    for (;;) {
        // The end is a zero block; tar adds a second and pads to its record size, none of which matters.
        if (!input.read(header, blockSize))
            return refused(reason::incomplete());
        if (isZero(header))
            return contents;
        if (!isHeader(header))
            return refused(reason::damaged());
        const qint64 memberSize = octalOf(header, sizeField);
        if (memberSize < 0)
            return refused(reason::damaged());
        QByteArray path = pathOf(header);
        std::optional<Names::Clash> clash;
        if (header[typeAt] == '5') {
            // A folder is made for the files in it; tar lists it before them.
            if (memberSize != 0)
                return refused(reason::damaged());
            const QByteArray name = path.endsWith('/') ? path.chopped(1) : path;
            if (!isSafePath(name))
                return refused(reason::unsafe(path));
            if ((clash = names.addFolder(name)))
                return refused(clashReason(*clash, QStringLiteral("It holds %1")));
            continue;
        }
        if (!isRegularFile(header))
            return refused(reason::notAFile(path));
        if (!isSafePath(path))
            return refused(reason::unsafe(path));
        if ((clash = names.addFile(path)))
            return refused(clashReason(*clash, QStringLiteral("It holds %1")));
        if (padded(memberSize) > input.left())
            return refused(reason::incomplete());
        total += memberSize;
        if (total > maxBytes)
            return refused(reason::tooLarge(maxBytes));
        QByteArray bytes(qsizetype(memberSize), Qt::Uninitialized);
        if (!input.read(bytes.data(), memberSize) || !input.skip(padded(memberSize) - memberSize))
            return refused(reason::incomplete());
        contents.entries.push_back({QString::fromUtf8(path), std::move(bytes)});
    }
}

// Where a long name is cut between the header's prefix and name fields: at a '/' with at most 155 bytes
// before it and 1 to 100 after. 0 for a name the name field holds alone; nothing when no cut fits.
std::optional<qsizetype> prefixLengthOf(QByteArrayView path)
{
    if (path.size() <= nameField.length)
        return 0;
    for (qsizetype slash = std::min<qsizetype>(prefixField.length, path.size() - 1); slash > 0; --slash)
        if (path[slash] == '/')
            return path.size() - slash - 1 <= nameField.length ? std::optional(slash) : std::nullopt;
    return std::nullopt;
}

QByteArray headerOf(QByteArrayView path, qint64 size, qint64 modified)
{
    QByteArray header(blockSize, '\0');
    const auto put = [&](Field field, QByteArrayView text) {
        std::memcpy(header.data() + field.offset, text.data(), std::size_t(text.size()));
    };
    // Zeros before, a NUL after, as tar writes them.
    const auto putNumber = [&](Field field, qint64 value) {
        put(field, QByteArray::number(value, 8).rightJustified(field.length - 1, '0'));
    };
    const qsizetype prefix = prefixLengthOf(path).value();
    if (prefix > 0) {
        put(prefixField, path.first(prefix));
        put(nameField, path.sliced(prefix + 1));
    } else {
        put(nameField, path);
    }
    putNumber(modeField, 0600);
    putNumber(uidField, 0);
    putNumber(gidField, 0);
    putNumber(sizeField, size);
    putNumber(mtimeField, modified);
    header[typeAt] = '0';
    put(magicField, "ustar");
    put(ustarVersionField, "00");
    putNumber(deviceMajorField, 0);
    putNumber(deviceMinorField, 0);
    put(checksumField,
        QByteArray::number(checksumOf(header.constData()), 8).rightJustified(6, '0') + '\0' + ' ');
    return header;
}

}  // namespace

QString entriesFault(const std::vector<ArchiveEntry>& entries)
{
    Names names;
    for (const ArchiveEntry& entry : entries) {
        const QByteArray path = entry.path.toUtf8();
        if (QString::fromUtf8(path) != entry.path || !isSafePath(path))
            return QStringLiteral("it would hold a file of an unsafe name: %1").arg(shown(path));
        if (!prefixLengthOf(path))
            return QStringLiteral("the name %1 is too long for a data file").arg(shown(path));
        if (path == versionName)
            return QStringLiteral("it cannot hold a file named %1, the name of its own version file")
                .arg(shown(path));
        if (const std::optional<Names::Clash> clash = names.addFile(path))
            return clashReason(*clash, QStringLiteral("it would hold %1"));
        if (entry.bytes.size() > largestNumber)
            return QStringLiteral("the file %1 is too large for a data file").arg(shown(path));
    }
    return {};
}

void encodeArchive(const std::vector<ArchiveEntry>& entries, const QDateTime& modified,
                   const std::function<void(QByteArrayView piece)>& write)
{
    // A time before 1970 or past 2242 would not fit the field; no data file is from either.
    const qint64 seconds =
        modified.isValid() ? std::clamp<qint64>(modified.toSecsSinceEpoch(), 0, largestNumber) : 0;
    static const char zeros[2 * blockSize] = {};
    const auto member = [&](QByteArrayView path, QByteArrayView bytes) {
        write(headerOf(path, bytes.size(), seconds));
        write(bytes);
        write(QByteArrayView(zeros, padded(bytes.size()) - bytes.size()));
    };
    member(versionName, versionLine + QByteArray::number(archiveVersion) + '\n');
    for (const ArchiveEntry& entry : entries)
        member(entry.path.toUtf8(), entry.bytes);
    write(QByteArrayView(zeros, sizeof zeros));
}

void writeArchive(const QString& file, const std::vector<ArchiveEntry>& entries, QDateTime modified)
{
    const auto fail = [&](const QString& reason) {
        throw platform::Error(QStringLiteral("Cannot write the file %1: %2").arg(file, reason));
    };
    if (const QString fault = entriesFault(entries); !fault.isEmpty())
        fail(fault);
    // As text files are saved: a rename would replace a file its owner made read-only, and a read-only file
    // system is no matter of permissions.
    const QFileInfo info(file);
    if (info.exists() && !info.isFile())
        fail(QStringLiteral("it is not a regular file"));
    if (info.exists() && ::access(QFile::encodeName(file).constData(), W_OK) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        fail(out.errorString());
    // On the temporary file, so that the data never shows with a wider mode.
    if (!info.exists() && !out.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        fail(out.errorString());
    bool written = true;
    encodeArchive(entries, modified, [&](QByteArrayView piece) {
        written = written && out.write(piece.data(), piece.size()) == piece.size();
    });
    if (!written || !out.commit())
        fail(out.errorString());
}

ArchiveContents readArchive(const QString& file, qint64 maxBytes)
{
    // Only a file: a pipe or a device would keep the program waiting.
    const QFileInfo info(file);
    if (info.exists() && !info.isFile())
        return {{}, QStringLiteral("It is not a regular file")};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {{}, QStringLiteral("It cannot be read: %1").arg(in.errorString())};
    const qint64 size = in.size();
    if (size > maxBytes)
        return {{}, reason::tooLarge(maxBytes)};
    ArchiveContents contents = parseDevice(in, size, maxBytes);
    // A file that ends early because it cannot be read says so, not that it is incomplete.
    if (!contents.error.isEmpty() && in.error() != QFileDevice::NoError)
        contents.error = QStringLiteral("It cannot be read: %1").arg(in.errorString());
    return contents;
}

ArchiveContents parseArchive(QByteArrayView bytes, qint64 maxBytes)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    return parseDevice(device, bytes.size(), maxBytes);
}

}  // namespace backup
