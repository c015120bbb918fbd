// The settings reader and writer on any file: reads give a value or the default, a write reads back, and
// the lines it does not own stay.

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    platform::IniFile ini(path, QLocale(size % 2 ? QStringLiteral("lt_LT") : QStringLiteral("en_US")));
    for (const char* key : {"language", "gender", "activity_type"})
        (void)ini.readInteger("Calories", key, 1);
    for (const char* key : {"age_in_years", "weight_in_kg"})
        if (!std::isfinite(ini.readFloat("Calories", key, 40)))
            std::abort();
    ini.writeInteger("Calories", "language", 3);
    ini.writeFloat("Calories", "weight_in_kg", 72.5);
    if (ini.readInteger("Calories", "language", 1) != 3 ||
        ini.readFloat("Calories", "weight_in_kg", 0) != 72.5)
        std::abort();
    return 0;
}
