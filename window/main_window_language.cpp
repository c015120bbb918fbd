// Switching the language: the catalogue of the language and every text of the window.

#include "localisation/texts.h"
#include "window/main_window.h"

void MainWindow::languageChosen()
{
    catalogue_->save();
    if (const std::optional<localisation::Language> chosen = languages_->chosen())
        language_ = *chosen;
    showLanguage();
}

void MainWindow::showLanguage()
{
    languages_->translateQt(language_);
    catalogue_->load(language_);
    if (!language_.isKnown()) {
        personal_->setLanguage(language_);
        fitTexts();  // the design texts
        meals_->setLanguage(language_);
        return;
    }
    setWindowTitle(localisation::windowCaption.in(language_));

    // The meal list first: a new need written to the journal is reported in the new language.
    meals_->setLanguage(language_);
    personal_->setLanguage(language_);
    catalogue_->showTexts(language_);

    setControlTexts(language_);
    setAccessibleNames(language_);
    fitTexts();
}
