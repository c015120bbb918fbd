// Switching the language: the catalogue of the language and every text of the window.

#include "localisation/texts.h"
#include "window/tolvari_main_unit.h"

void TTolvariMainForm::LanguageChosen()
{
    catalogue_->save();
    if (const std::optional<localisation::Language> chosen = languages_->chosen())
        Language = *chosen;
    ChangeLanguage();
}

void TTolvariMainForm::ChangeLanguage()
{
    languages_->translateQt(Language);
    catalogue_->load(Language);
    if (!Language.isKnown()) {
        personal_->setLanguage(Language);
        FitTexts();  // the design texts
        meals_->setLanguage(Language);
        return;
    }
    setWindowTitle(localisation::windowCaption.in(Language));

    personal_->setLanguage(Language);

    catalogue_->showTexts(Language);
    meals_->setLanguage(Language);

    SetControlTexts(Language);
    SetAccessibleNames(Language);
    FitTexts();
}
