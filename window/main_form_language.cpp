// Switching the language: the catalogue of the language and every text of the window.

#include <QCoreApplication>
#include <QLibraryInfo>

#include "history_window/history_window.h"
#include "localisation/texts.h"
#include "window/tolvari_main_unit.h"

void TTolvariMainForm::LanguageComboBoxChange(QObject*)
{
    SaveProductListTable();
    const int index = LanguageComboBox->itemIndex();
    if (index >= 0 && index < int(std::size(localisation::languageNames)))
        Language = localisation::Language::atListIndex(index);
    ChangeLanguage();
}

void TTolvariMainForm::ChangeLanguage()
{
    TranslateQtTexts();
    LoadProductListTable();
    if (!Language.isKnown()) {
        personal_->setLanguage(Language);
        FitTexts();  // the design texts
        if (history_)
            history_->setLanguage(Language);
        return;
    }
    setWindowTitle(localisation::windowCaption.in(Language));

    personal_->setLanguage(Language);

    int column = 0;
    for (const localisation::Text& header : localisation::catalogueHeaders)
        ProductStringGrid->setColumnHeader(column++, header.in(Language));
    column = 0;
    for (const localisation::Text& header : localisation::mealHeaders)
        SelectedProductstListStringGrid->setColumnHeader(column++, header.in(Language));

    SetControlTexts(Language);
    SetAccessibleNames(Language);
    FitTexts();
    if (history_)
        history_->setLanguage(Language);
}

namespace {

// The texts of Qt's standard buttons that Debian's translation of Qt into Lithuanian lacks.
class LithuanianButtons : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "QPlatformTheme") != 0)
            return QString();
        for (const auto& [english, lithuanian] : localisation::qtButtonsLithuanian)
            if (qstrcmp(source, english) == 0)
                return QString::fromUtf16(lithuanian);
        return QString();
    }
};

}  // namespace

void TTolvariMainForm::TranslateQtTexts()
{
    // A translator leaves the application as it goes.
    qtTexts_.reset();
    qtButtons_.reset();
    const char* const name = Language == localisation::russian      ? "ru"
                             : Language == localisation::lithuanian ? "lt"
                                                                    : nullptr;
    if (!name)
        return;
    // Debian's translations of Qt; without them Qt's dialogs stay in English.
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QLocale(QLatin1String(name)), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        qtTexts_ = std::move(translator);
    if (Language == localisation::lithuanian) {
        qtButtons_ = std::make_unique<LithuanianButtons>();
        QCoreApplication::installTranslator(qtButtons_.get());
    }
}
