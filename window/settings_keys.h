#pragma once

#include <QLatin1String>
#include <QString>

#include "platform/ini_file.h"

// The settings file's keys, each with the default that applies when it is missing or unreadable. Every
// part of the window reads and writes its own keys, all in one section.
namespace settings {

inline const QString section = QStringLiteral("Calories");

struct IntKey {
    const char* key;
    int defaultValue;
};
struct FloatKey {
    const char* key;
    double defaultValue;
};

inline int read(const platform::IniFile& ini, IntKey k)
{
    return ini.readInteger(section, QLatin1String(k.key), k.defaultValue);
}
inline double read(const platform::IniFile& ini, FloatKey k)
{
    return ini.readFloat(section, QLatin1String(k.key), k.defaultValue);
}
// A run that changes nothing leaves the file untouched.
inline void writeIfChanged(platform::IniFile& ini, IntKey k, int value)
{
    if (read(ini, k) != value)
        ini.writeInteger(section, QLatin1String(k.key), value);
}
inline void writeIfChanged(platform::IniFile& ini, FloatKey k, double value)
{
    if (!(read(ini, k) == value))
        ini.writeFloat(section, QLatin1String(k.key), value);
}

}  // namespace settings
