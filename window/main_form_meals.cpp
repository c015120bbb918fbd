// The day's meal list: adding, deleting, clearing entries, and the day totals.

#include <QDir>

#include "catalogue/catalogue.h"
#include "history_window/history_window.h"
#include "localisation/texts.h"
#include "meals/meal_list_file.h"
#include "meals/meals.h"
#include "platform/error.h"
#include "platform/event_scope.h"
#include "platform/paths.h"
#include "widgets/wait_cursor.h"
#include "window/tolvari_main_unit.h"

// Keeps the day's foods as rows of a grid and derives the rest from them. Adding, deleting and
// loading change the rows, then CalculateTotalCalories works out the totals from the Energy column
// and KeepJournal hands a copy of the rows to the day journal; clearing resets the display itself
// and clears the journal directly. The journal needs a day before it is written, which
// TakeJournalDay sees to when rows are added or loaded. Journal writes report a failure as a
// returned reason, and after a success an open History window is refreshed.
void TTolvariMainForm::AddProductButtonClick(QObject*)
{
    const int food = ProductStringGrid->selected();
    if (food < 0) {
        dialogs_.showMessage(localisation::noFoodSelected.in(Language));
        SetFocus(SearchEdit);
        return;
    }
    // Holds either a weight or a problem; problems return below, so the later std::get finds a
    // weight.
    const auto weight = meals::entryWeight(ProductKgEdit->text(), ProductGEdit->text(), QuantityEdit->text());
    if (const auto* problem = std::get_if<meals::WeightProblem>(&weight)) {
        const localisation::Text& message =
            *problem == meals::WeightProblem::Zero ? localisation::zeroWeight : localisation::weightTooLarge;
        dialogs_.showMessage(message.in(Language));
        SetFocus(ProductGEdit);
        return;
    }
    const meals::Weight w = std::get<meals::Weight>(weight);

    TStringGrid* list = SelectedProductstListStringGrid;
    // Has to come before KeepJournal, which writes nothing while the journal has no valid day.
    TakeJournalDay();
    // The old count is the new row's index: with 3 rows it is 3, and the grid grows to 4.
    const int r = list->rowCount();
    list->setRowCount(r + 1);
    list->setCell(meals::Name, r, ProductStringGrid->cell(catalogue::Name, food));
    list->setCell(meals::Kcal, r, ProductStringGrid->cell(catalogue::Kcal, food));
    list->setCell(meals::WeightText, r, meals::weightText(w, Language));
    // Stored as a bare number beside the readable text, because the energy below is worked out
    // from this cell and the Kcal cell; both have to be filled first.
    list->setCell(meals::Grams, r, QString::number(w.totalGrams()));
    list->setCell(meals::Energy, r,
                  meals::entryEnergy(list->cell(meals::Kcal, r), list->cell(meals::Grams, r)));
    CalculateTotalCalories();

    ResetEntryEdits();
    SearchEdit->setText(QString());
    SetFocus(SearchEdit);
    // Comes last, as it copies the rows from the grid, and a failure message then appears with the
    // entry already finished.
    KeepJournal();
}

// After an entry, and whenever another food becomes current, the weight starts again at 0 g of 1 portion.
void TTolvariMainForm::ResetEntryEdits()
{
    ProductKgEdit->setText(QStringLiteral("0"));
    ProductGEdit->setText(QStringLiteral("0"));
    QuantityEdit->setText(QStringLiteral("1"));
}

void TTolvariMainForm::ProductKgEditKeyDown(QObject*, int& Key, QChar&, Qt::KeyboardModifiers)
{
    if (Key == widgets::keyEnter) {
        // Enter goes on to the grams with a fresh 0 instead of adding the entry; Enter there adds
        // it.
        ProductGEdit->setText(QStringLiteral("0"));
        SetFocus(ProductGEdit);
    }
}

void TTolvariMainForm::ProductGEditKeyDown(QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers)
{
    // Three digits at most: more grams are kilograms.
    if (!KeyChar.isNull() && ProductGEdit->filterChar().contains(KeyChar) && ProductGEdit->text().size() > 2)
        KeyChar = QChar();
    else if (Key == widgets::keyEnter)
        AddProductButtonClick(Sender);
}

void TTolvariMainForm::DeleteProductButtonClick(QObject*)
{
    TStringGrid* list = SelectedProductstListStringGrid;
    const int n = list->rowCount();
    if (n == 0)
        return;
    const int s = list->selected();
    if (s < 0) {
        dialogs_.showMessage(QString::fromUtf16(localisation::selectForDeletion));
        return;
    }
    // Moves the rows below up by one. With 4 rows and row 1 selected, rows 2 and 3 go to 1 and 2,
    // row 3 is blanked, and the count drops to 3.
    for (int c = 0; c < list->columnCount(); ++c) {
        for (int r = s; r < n - 1; ++r)
            list->setCell(c, r, list->cell(c, r + 1));
        list->setCell(c, n - 1, QString());
    }
    list->setRowCount(n - 1);
    CalculateTotalCalories();
    // Otherwise the row that moved up could stay selected, and a second click would delete it
    // unasked.
    list->setSelected(-1);
    SearchEdit->setText(QString());
    SetFocus(SearchEdit);
    KeepJournal();
}

void TTolvariMainForm::ClearButtonClick(QObject*)
{
    TStringGrid* list = SelectedProductstListStringGrid;
    for (int c = 0; c < list->columnCount(); ++c)
        for (int r = 0; r < list->rowCount(); ++r)
            list->setCell(c, r, QString());
    list->setRowCount(0);
    TotalCalories = 0;
    TotalCaloriesPercentLabel->setText(QStringLiteral("0 %"));
    TotalCaloriesEdit->setText(QStringLiteral("0"));
    // The bar and the light go back to their start-up look with the rest.
    TotalCaloriesProgressBar->setExactValue(0);
    SetTotalColour(meals::green);
    ResetEntryEdits();
    const QString emptyList = localisation::emptyListSentence.in(Language);
    if (!emptyList.isNull())
        OutputText->setText(emptyList);
    list->setSelected(-1);
    SearchEdit->setText(QString());
    SetFocus(SearchEdit);
    // Today's list cleared is cleared in its journal too; the next row starts a new day.
    const QDate day = dayJournal_.day();
    if (const std::optional<QString> failure =
            dayJournal_.clear(today_(), personal_->need(), personal_->weight()))
        ReportJournalFailure(*failure);
    else if (day == today_())
        RefreshHistory(day);
}

void TTolvariMainForm::SelectedProductstListStringGridSelChanged(QObject*)
{
    // update only schedules a repaint of the visible area, so several selection changes in a row
    // can share one.
    SelectedProductstListStringGrid->viewport()->update();
}

void TTolvariMainForm::CalculateTotalCalories()
{
    TStringGrid* list = SelectedProductstListStringGrid;
    QStringList energies;
    energies.reserve(list->rowCount());
    // The total is built anew from the Energy cells, so it cannot drift from the rows shown.
    for (int r = 0; r < list->rowCount(); ++r)
        energies.append(list->cell(meals::Energy, r));
    const meals::DayTotals totals = meals::dayTotals(energies, personal_->need(), Language);
    TotalCalories = totals.total;
    TotalCaloriesEdit->setText(totals.totalText);
    SetTotalColour(totals.colour);
    TotalCaloriesPercentLabel->setText(totals.percentText);
    TotalCaloriesProgressBar->setExactValue(totals.bar);
    if (!totals.sentence.isNull())
        OutputText->setText(totals.sentence);
}

void TTolvariMainForm::SetTotalColour(quint32 colour)
{
    TotalCaloriesColorBox->setColor(colour);
    // The words give screen readers what the box shows by colour alone; a null text keeps the
    // earlier description.
    const QString words = ColourInWords(colour, Language);
    if (!words.isNull())
        TotalCaloriesColorBox->setAccessibleDescription(words);
}

// Meal list files.

void TTolvariMainForm::SaveSelectedProductListTable()
{
    TStringGrid* list = SelectedProductstListStringGrid;
    // An empty list ends here, before the user is asked for a file name.
    if (list->rowCount() == 0)
        return;
    const std::optional<QString> chosen =
        dialogs_.saveFileName(QString::fromUtf16(localisation::mealListFilter));
    if (!chosen)
        return;
    const std::vector<meals::Row> rows = MealRows();
    std::optional<QString> failure;
    {
        const widgets::WaitCursor busy;  // not over the message
        try {
            // The chosen name gets the meal list extension, whatever was typed: "monday.txt" is
            // saved as monday with that extension.
            meals::saveList(platform::changeFileExt(*chosen, meals::fileExtension.toString()), rows);
        } catch (const platform::Error& e) {
            failure = e.message();
        }
    }
    if (failure)
        dialogs_.showMessage(*failure);  // the old file, if any, is left whole
}

void TTolvariMainForm::LoadSelectedProductListTable()
{
    const std::optional<QString> chosen =
        dialogs_.openFileName(QString::fromUtf16(localisation::mealListFilter));
    if (chosen)
        LoadSelectedProductListFrom(*chosen);
}

void TTolvariMainForm::LoadSelectedProductListFrom(const QString& fileName)
{
    if (!fexists(fileName)) {
        dialogs_.showMessage(QString::fromUtf16(localisation::unableToFindFile) + fileName);
        return;
    }
    // Filled completely before the grid is touched, so a file that fails to load leaves the list
    // and the journal as they were.
    std::vector<meals::Row> rows;
    std::optional<QString> failure;
    {
        const widgets::WaitCursor busy;  // not over the message
        try {
            rows = meals::loadList(fileName, Language);
        } catch (const platform::Error& e) {
            failure = e.message();
        }
    }
    if (failure) {
        dialogs_.showMessage(*failure);
        return;
    }
    // Loaded rows join those already listed, and the whole list then goes into the journal.
    AppendMealRows(rows);
    CalculateTotalCalories();
    TakeJournalDay();
    KeepJournal();
}

std::vector<meals::Row> TTolvariMainForm::MealRows() const
{
    const TStringGrid* list = SelectedProductstListStringGrid;
    std::vector<meals::Row> rows(std::size_t(list->rowCount()));
    for (int r = 0; r < list->rowCount(); ++r)
        for (int c = 0; c < meals::columnCount; ++c)
            rows[std::size_t(r)][std::size_t(c)] = list->cell(c, r);
    return rows;
}

void TTolvariMainForm::AppendMealRows(const std::vector<meals::Row>& rows)
{
    TStringGrid* list = SelectedProductstListStringGrid;
    // With 3 rows in the grid and 2 to add, the count becomes 5 and the new rows go to 3 and 4.
    const int s = list->rowCount();
    list->setRowCount(s + int(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < meals::columnCount; ++c)
            list->setCell(c, s + int(i), rows[i][std::size_t(c)]);
}

// The journal of days.

void TTolvariMainForm::RestoreJournal()
{
    // A language outside the known ones may have no text for this message, so English stands in.
    const localisation::Language language = Language.isKnown() ? Language : localisation::english;
    const meals::DayJournal::Opened day = dayJournal_.restore(today_());
    if (!day.damagedFile.isEmpty())
        dialogs_.showMessage(localisation::journalDayDamaged.in(language).arg(
            QDir::toNativeSeparators(day.damagedFile), QDir::toNativeSeparators(day.damagedMovedTo)));
    // With no rows the totals stay as they are. The journal is not written here, as the rows came
    // out of it.
    if (day.rows.empty())
        return;
    AppendMealRows(day.rows);
    CalculateTotalCalories();
}

void TTolvariMainForm::MenuItemHistoryClick(QObject*)
{
    // Made at first use and then kept, so the language, the day and the contents are set again at
    // each opening, before the window shows.
    if (!history_) {
        history_ = new HistoryWindow(dayJournal_.journal(), dialogs_, this);
        // Called from the History window's own handler, which guards it.
        history_->onAddDay = [this](const QString& dayFile) { LoadSelectedProductListFrom(dayFile); };
    }
    history_->setLanguage(Language);
    history_->setListDay(dayJournal_.day());
    history_->refresh(today_());
    platform::events::change([this] {
        history_->show();
        history_->raise();
        history_->activateWindow();
    });
}

void TTolvariMainForm::TakeJournalDay()
{
    const meals::DayJournal::Opened day = dayJournal_.take(today_());
    if (!day.damagedFile.isEmpty()) {
        const localisation::Language language = Language.isKnown() ? Language : localisation::english;
        dialogs_.showMessage(localisation::historyDayDamaged.in(language).arg(
            QDir::toNativeSeparators(day.damagedFile), QDir::toNativeSeparators(day.damagedMovedTo)));
    }
}

void TTolvariMainForm::KeepJournal()
{
    if (!dayJournal_.day().isValid())
        return;
    if (const std::optional<QString> failure =
            dayJournal_.keep(MealRows(), personal_->need(), personal_->weight()))
        ReportJournalFailure(*failure);
    else
        RefreshHistory(dayJournal_.day());
}

void TTolvariMainForm::RefreshHistory(QDate listDay)
{
    // A hidden History window is skipped, because MenuItemHistoryClick refreshes it before showing
    // it.
    if (history_ && history_->isVisible()) {
        history_->setListDay(listDay);
        history_->refresh(today_());
    }
}

void TTolvariMainForm::ReportJournalFailure(const QString& reason)
{
    // Once a session: the day goes on without its journal.
    if (std::exchange(journalFailureShown_, true))
        return;
    const localisation::Language language = Language.isKnown() ? Language : localisation::english;
    // Both values go into one arg call, so a "%2" inside the folder name is not mistaken for a
    // place marker.
    dialogs_.showMessage(localisation::journalNotWritten.in(language).arg(
        QDir::toNativeSeparators(dayJournal_.journal().folder()), reason));
}

void TTolvariMainForm::MenuItemSaveSelectedProductsListClick(QObject*)
{
    SaveSelectedProductListTable();
}

void TTolvariMainForm::MenuItemLoadSelectedProductsListClick(QObject*)
{
    LoadSelectedProductListTable();
}
