#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Text files of lines, the form in which catalogues and meal lists are stored.
namespace platform {

// Reading: a byte-order mark picks UTF-8 or UTF-16 (either order); without one, valid UTF-8 is UTF-8 and
// anything else is decoded with the legacy code page given (an encoding name such as "windows-1251").
// NULs are dropped. The result is UTF-8 without a mark.
QByteArray decodeToUtf8(QByteArray bytes, const char* legacyCodePage);

// Its steps, for a reader that decodes piece by piece: the encoding a byte-order mark at the start of the
// bytes names, and the mark's length (nothing without one); the NULs of decoded text dropped.
struct ByteOrderMark {
    QStringConverter::Encoding encoding;
    qsizetype length;
};
std::optional<ByteOrderMark> byteOrderMarkOf(QByteArrayView bytes);
void dropNuls(QByteArray& utf8);

// CR LF, LF and CR end lines; a text ending in CR LF has one more, empty, line. Packed, as a catalogue
// splits a million lines at once; a line of 4 GB or more is refused.
#pragma pack(push, 4)
struct LineSpan {
    qsizetype begin;
    std::uint32_t length;
};
#pragma pack(pop)
std::vector<LineSpan> splitLines(QByteArrayView text);

// Both steps, line by line.
QStringList decodeLines(const QByteArray& bytes, const char* legacyCodePage);

// Throw platform::Error naming the file and the reason when it cannot be read.
QByteArray loadUtf8(const QString& path, const char* legacyCodePage);
QStringList loadLines(const QString& path, const char* legacyCodePage);

// UTF-8 with a byte-order mark, CR LF between lines and none after the last.
QByteArray encodeLines(const QStringList& lines);

// Who may read a file the program creates. A file that exists keeps its own mode whichever is asked.
enum class Access {
    Shared,     // as the user's umask says: files the user saves where they choose
    OwnerOnly,  // 0600: the user's data in the data folder
};

// Write the file as UTF-8 with a byte-order mark followed by the text (already joined by CR LF), replacing
// it atomically (temporary file, then rename), so a failed save leaves the old file whole.
// Throw platform::Error naming the file and the reason.
void saveUtf8(const QString& path, const QByteArray& text, Access access = Access::Shared);
// The same with the text given in pieces, in order, so that no copy of a large text is held whole.
using TextSink = std::function<void(QByteArrayView piece)>;
void saveUtf8(const QString& path, const std::function<void(const TextSink& write)>& text,
              Access access = Access::Shared);
void saveLines(const QString& path, const QStringList& lines, Access access = Access::Shared);

// Makes the folder, and the folders above it that are missing, the last one for its owner alone (0700);
// a folder that exists keeps its mode. False when it cannot be made.
bool makeOwnerOnlyFolder(const QString& path);

// Whether a file of that name can be opened for reading.
bool canOpenForReading(const QString& path);

}  // namespace platform
