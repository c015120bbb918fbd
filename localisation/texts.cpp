/*
 * Picks a text's wording by language number; a counted text first chooses between its two forms,
 * then has the count filled in.
 */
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

QString CountedText::in(Language language, int count) const
{
    // The second remainder keeps 111 out: 111 % 100 is 11, so it takes many, while 21 and 101 take
    // one.
    const bool single = language == english ? count == 1 : count % 10 == 1 && count % 100 != 11;
    return (single ? one : many).in(language).arg(count);
}

QLocale localeOf(Language language)
{
    return QLocale(language == russian      ? QStringLiteral("ru_RU")
                   : language == lithuanian ? QStringLiteral("lt_LT")
                                            : QStringLiteral("en_US"));
}

}  // namespace localisation
