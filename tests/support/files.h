/*
 * Small file helpers for tests, which read, write and look at files without the code under test.
 */
#pragma once

#include <sys/stat.h>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// A file that cannot be opened gives the same empty result as an empty one.
inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // On failure QVERIFY leaves only this function; the calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The permission bits, as ls shows them: 0600 ...
inline int modeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}
