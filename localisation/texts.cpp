#include "localisation/texts.h"

namespace localisation {

QString Text::in(Language language) const
{
    switch (language.number()) {
        case 1:
            return QString::fromUtf16(en);
        case 2:
            return QString::fromUtf16(ru);
        case 3:
            return QString::fromUtf16(lt);
        default:
            return QString();
    }
}

QLocale localeOf(Language language)
{
    return QLocale(language == russian      ? QStringLiteral("ru_RU")
                   : language == lithuanian ? QStringLiteral("lt_LT")
                                            : QStringLiteral("en_US"));
}

}  // namespace localisation
