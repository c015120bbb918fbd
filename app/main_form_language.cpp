// Switching the language: the catalogue of the language and every text of the window.

#include "app/tolvari_main_unit.h"
#include "localisation/texts.h"

void TTolvariMainForm::LanguageComboBoxChange(QObject*)
{
    SaveProductListTable();
    const int index = LanguageComboBox->itemIndex();
    if (index >= 0 && index <= 2)
        Language = index + 1;
    ChangeLanguage();
}

void TTolvariMainForm::ChangeLanguage()
{
    using localisation::tr;
    LoadProductListTable();
    if (!localisation::isLanguage(Language))
        return;
    setWindowTitle(tr(localisation::windowCaption, Language));

    // Refilling the list and selecting the activity again reruns the computation in the new language.
    ActivityComboBox->clearItems();
    for (const localisation::Text& entry : localisation::activityEntries)
        ActivityComboBox->addItemText(tr(entry, Language));
    ActivityComboBox->setItemIndex(ActivityType);

    int column = 0;
    for (const localisation::Text& header : localisation::catalogueHeaders)
        ProductStringGrid->setColumnHeader(column++, tr(header, Language));
    column = 0;
    for (const localisation::Text& header : localisation::mealHeaders)
        SelectedProductstListStringGrid->setColumnHeader(column++, tr(header, Language));

    SetControlTexts(Language);
    SetAccessibleNames(Language);
}
