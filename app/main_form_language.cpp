// Switching the language: the catalogue of the language and every text of the window.

#include "app/tolvari_main_unit.h"
#include "localisation/texts.h"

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
    LoadProductListTable();
    if (!Language.isKnown())
        return;
    setWindowTitle(localisation::windowCaption.in(Language));

    // Refilling the list and selecting the activity again reruns the computation in the new language.
    ActivityComboBox->clearItems();
    for (const localisation::Text& entry : localisation::activityEntries)
        ActivityComboBox->addItemText(entry.in(Language));
    ActivityComboBox->setItemIndex(ActivityType);

    int column = 0;
    for (const localisation::Text& header : localisation::catalogueHeaders)
        ProductStringGrid->setColumnHeader(column++, header.in(Language));
    column = 0;
    for (const localisation::Text& header : localisation::mealHeaders)
        SelectedProductstListStringGrid->setColumnHeader(column++, header.in(Language));

    SetControlTexts(Language);
    SetAccessibleNames(Language);
}
