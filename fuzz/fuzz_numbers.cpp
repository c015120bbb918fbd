// Text to number: what is read is finite, and written back and read again it keeps its value.

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // One locale writes a decimal point and the other a decimal comma.
    for (const char* name : {"en_US", "lt_LT"}) {
        const QLocale locale(QString::fromLatin1(name));
        if (const auto value = platform::parseFloat(text, locale)) {
            if (!std::isfinite(*value))
                std::abort();
            const QString written = platform::floatToText(*value, locale);
            const auto again = platform::parseFloat(written, locale);
            // The bound is relative: 72.5 may come back off by at most 7.25e-13, while a 0 must
            // come back as exactly 0.
            if (!again || std::fabs(*again - *value) > std::fabs(*value) * 1e-14)
                std::abort();
            const double rounded = platform::roundTo(*value, 0);
            if (!std::isfinite(rounded))
                std::abort();
        }
    }
    // Integers must match exactly, and a second reading that fails gives an empty result, which
    // also differs from the value.
    if (const auto value = platform::parseInt(text))
        if (platform::parseInt(QString::number(*value)) != value)
            std::abort();
    return 0;
}
