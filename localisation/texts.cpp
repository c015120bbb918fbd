#include "localisation/texts.h"

namespace localisation {

bool isLanguage(int language)
{
    return language >= 1 && language <= 3;
}

QString tr(const Text& text, int language)
{
    switch (language) {
        case 1:
            return QString::fromUtf16(text.en);
        case 2:
            return QString::fromUtf16(text.ru);
        case 3:
            return QString::fromUtf16(text.lt);
        default:
            return QString();
    }
}

}  // namespace localisation
