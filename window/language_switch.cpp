/*
 * Offers the interface languages in a combo box and swaps the translators behind Qt's own texts. A
 * choice in the list reaches the owner through onChange, and the owner then reads it with
 * chosen(). Neither show() nor translateQt() calls the other, so a switch of language needs both.
 */
#include "window/language_switch.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "localisation/texts.h"
#include "window/layout_builder.h"

namespace {

// The texts of Qt's standard buttons that Debian's translation of Qt into Lithuanian lacks.
class LithuanianButtons : public QTranslator {
public:
    // No file is loaded here, so the base class would report empty, and installTranslator would
    // return false without announcing a language change.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A null string means no translation here, and Qt goes on to the next translator.
        if (qstrcmp(context, "QPlatformTheme") != 0)
            return QString();
        for (const auto& [english, lithuanian] : localisation::qtButtonsLithuanian)
            if (qstrcmp(source, english) == 0)
                return QString::fromUtf16(lithuanian);
        return QString();
    }
};

}  // namespace

LanguageSwitch::LanguageSwitch(QWidget& window, layout::Builder& b) : QObject(&window)
{
    list_ = b.add<widgets::ComboBox>(&window, "LanguageComboBox", {8, 672, 113, 17}, layout::LB, 38);
}

void LanguageSwitch::show(localisation::Language language)
{
    // Unhooked while the list is refilled, so that no change made here passes for the user's
    // choice.
    list_->onChange = nullptr;
    list_->clearItems();
    for (const char16_t* name : localisation::languageNames)
        list_->addItemText(QString::fromUtf16(name));
    list_->setItemIndex(language.listIndex());
    list_->onChange = [this] {
        if (onChange)
            onChange();
    };
}

std::optional<localisation::Language> LanguageSwitch::chosen() const
{
    // show() adds the names in array order, so a list position is also an index into
    // languageNames; an index outside it gives no language.
    const int index = list_->itemIndex();
    if (index >= 0 && index < int(std::size(localisation::languageNames)))
        return localisation::Language::atListIndex(index);
    return std::nullopt;
}

void LanguageSwitch::translateQt(localisation::Language language)
{
    // A translator leaves the application as it goes.
    qtTexts_.reset();
    qtButtons_.reset();
    const char* const name = language == localisation::russian      ? "ru"
                             : language == localisation::lithuanian ? "lt"
                                                                    : nullptr;
    if (!name)
        return;
    // Debian's translations of Qt; without them Qt's dialogs stay in English.
    auto translator = std::make_unique<QTranslator>();
    // Looks for files such as qt_ru; a translator that fails to load or install is destroyed at
    // the end of the function.
    if (translator->load(QLocale(QLatin1String(name)), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        qtTexts_ = std::move(translator);
    // Installed last because Qt asks the newest translator first; it is used even when the qt file
    // wasn't found.
    if (language == localisation::lithuanian) {
        qtButtons_ = std::make_unique<LithuanianButtons>();
        QCoreApplication::installTranslator(qtButtons_.get());
    }
}
