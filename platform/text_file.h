#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text files of lines, the form in which catalogues and meal lists are stored.
namespace platform {

// Reading: a byte-order mark picks UTF-8 or UTF-16 (either order); without one, valid UTF-8 is UTF-8 and
// anything else is decoded with the legacy code page given (an encoding name such as "windows-1251").
// CR LF, LF and CR end lines; a text ending in CR LF has one more, empty, line; NULs are dropped.
QStringList decodeLines(const QByteArray& bytes, const char* legacyCodePage);

// Throws platform::Error naming the file and the reason when it cannot be read.
QStringList loadLines(const QString& path, const char* legacyCodePage);

// UTF-8 with a byte-order mark, CR LF between lines and none after the last.
QByteArray encodeLines(const QStringList& lines);

// Replaces the file atomically (temporary file, then rename), so a failed save leaves the old file whole.
// Throws platform::Error naming the file and the reason.
void saveLines(const QString& path, const QStringList& lines);

// Whether a file of that name can be opened for reading.
bool canOpenForReading(const QString& path);

}  // namespace platform
