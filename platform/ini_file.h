#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace platform {

// A small .ini reader and writer. Opening touches nothing on disk; every read looks at the file as it
// is now and every write reaches the disk before it returns. Lines, sections and keys the program does
// not write are kept as they were. Section and key names compare without regard to case.
class IniFile {
public:
    explicit IniFile(QString path, QLocale locale = QLocale());

    const QString& path() const { return path_; }

    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    double readFloat(const QString& section, const QString& key, double defaultValue) const;
    // Throw platform::Error "Unable to write to " + path when the file cannot be written.
    void writeInteger(const QString& section, const QString& key, int value);
    void writeFloat(const QString& section, const QString& key, double value);

private:
    bool readString(const QString& section, const QString& key, QString& value) const;
    void writeString(const QString& section, const QString& key, const QString& value);
    QList<QByteArray> loadLines(bool& crlf, bool* mark = nullptr) const;

    QString path_;
    QLocale locale_;
};

}  // namespace platform
