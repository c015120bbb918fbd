// The quick search: the first food whose name holds the typed text, the next and the previous one.

#include "catalogue/catalogue.h"
#include "window/tolvari_main_unit.h"

// Finds foods by the typed text and moves the grid's selection to the match. Typing selects the
// first match; Enter or a find button then makes it the current food through ShowCurrentFood,
// which shows the name, resets the weight and moves the focus there. The search switches
// BindSelectCell off before it moves the selection, and ShowCurrentFood or SearchEditExit switches
// it on again.
void TTolvariMainForm::ShowCurrentFood()
{
    BindSelectCell(true);
    ProductStringGrid->setSelected(ProductStringGrid->selected());  // in view, wherever the user scrolled
    CurrentProductText->setText(ProductStringGrid->cell(catalogue::Name, ProductStringGrid->selected()));
    meals_->resetWeight();
    meals_->focusWeight();
}

void TTolvariMainForm::SearchEditChangeTracking(QObject*)
{
    CurrentProductText->setText(QString());
    BindSelectCell(false);
    const int rows = ProductStringGrid->rowCount();
    if (rows == 0)
        return;
    const int match = LowerCaseProductNames.findFirst(SearchEdit->text(), 0, rows);
    if (match >= 0)
        ProductStringGrid->setSelected(match);
}

void TTolvariMainForm::SearchEditKeyDown(QObject*, int& Key, QChar&, Qt::KeyboardModifiers)
{
    if (Key == widgets::keyEnter && ProductStringGrid->selected() >= 0)
        ShowCurrentFood();
}

void TTolvariMainForm::SearchEditExit(QObject*)
{
    BindSelectCell(true);
    if (ProductStringGrid->selected() >= 0)
        CurrentProductText->setText(ProductStringGrid->cell(catalogue::Name, ProductStringGrid->selected()));
    meals_->resetWeight();
}

void TTolvariMainForm::FindNextButtonClick(QObject*)
{
    FindFromSelection(true);
}

void TTolvariMainForm::FindPreviousButtonClick(QObject*)
{
    FindFromSelection(false);
}

void TTolvariMainForm::FindFromSelection(bool forward)
{
    const int s = ProductStringGrid->selected();
    if (s < 0)
        return;
    CurrentProductText->setText(QString());
    BindSelectCell(false);
    const int n = ProductStringGrid->rowCount();
    const QString text = SearchEdit->text();
    // Each row once, beginning after (or before) the selected row and wrapping round once.
    int match = forward ? LowerCaseProductNames.findFirst(text, s + 1, n)
                        : LowerCaseProductNames.findLast(text, 0, s);
    // With 10 rows and row 4 selected, forward tries 5 to 9, then 0 to 4; backward tries 3 down to
    // 0, then 9 down to 4. The selected row comes last, so a lone match finds itself again.
    if (match < 0)
        match = forward ? LowerCaseProductNames.findFirst(text, 0, s + 1)
                        : LowerCaseProductNames.findLast(text, s, n);
    if (match >= 0)
        ProductStringGrid->setSelected(match);
    // Runs without a match too: the selection has not moved, but the binding has to come back on.
    ShowCurrentFood();
}
