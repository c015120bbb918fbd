#include "window/meal_list_pane.h"

#include <QDir>
#include <QFileInfo>
#include <QShortcut>
#include <QTimer>

#include "history_window/history_window.h"
#include "localisation/texts.h"
#include "meals/meal_list_file.h"
#include "platform/error.h"
#include "platform/event_scope.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "widgets/wait_cursor.h"
#include "window/grids.h"
#include "window/layout_builder.h"

namespace {

QString colourInWords(quint32 colour, localisation::Language language)
{
    switch (colour) {
        case meals::green:
            return localisation::colourGreen.in(language);
        case meals::yellow:
            return localisation::colourYellow.in(language);
        default:
            return localisation::colourRed.in(language);
    }
}

// The journal's messages in English where the language is none of the three.
localisation::Language wordsOf(localisation::Language language)
{
    return language.isKnown() ? language : localisation::english;
}

}  // namespace

MealListPane::MealListPane(QWidget& window, layout::Builder& b, widgets::Dialogs& dialogs,
                           QString journalFolder)
    : QObject(&window), window_(window), dialogs_(dialogs), dayJournal_(std::move(journalFolder))
{
    using namespace layout;
    using widgets::Edit;
    QWidget* w = &window;
    colourBox_ = b.add<widgets::ColorBox>(w, "TotalCaloriesColorBox", {8, 572, 105, 41}, LB, 26);
    addButton_ = b.add<QPushButton>(w, "AddProductButton", {272, 380, 121, 24}, LB, 2);
    totalEdit_ = b.add<Edit>(w, "TotalCaloriesEdit", {16, 579, 89, 25}, LB, 9);
    b.add<QLabel>(w, "TotalCaloriesLabel", {120, 579, 113, 25}, LB, -1);
    deleteButton_ = b.add<QPushButton>(w, "DeleteProductButton", {416, 380, 105, 24}, LB, 11);
    kgEdit_ = b.add<Edit>(w, "ProductKgEdit", {16, 379, 47, 25}, LB, 14);
    gEdit_ = b.add<Edit>(w, "ProductGEdit", {88, 379, 47, 25}, LB, 1);
    b.add<QLabel>(w, "ProductGLabel", {136, 379, 49, 25}, LB, -1);
    b.add<QLabel>(w, "ProductKgLabel", {64, 379, 25, 25}, LB, -1);
    grid_ = b.add<widgets::StringGrid>(w, "SelectedProductsListStringGrid", {8, 412, 625, 153},
                                       AnchorLeft | AnchorRight | AnchorBottom, 17);
    clearButton_ = b.add<QPushButton>(w, "ClearButton", {528, 380, 97, 24}, LB, 19);
    bar_ = b.add<widgets::ProgressBar>(w, "TotalCaloriesProgressBar", {8, 611, 625, 25}, LB);
    percentLabel_ = b.add<QLabel>(w, "TotalCaloriesPercentLabel", {248, 611, 185, 26}, LB, -1);
    sentence_ = b.add<QLabel>(w, "OutputText", {240, 572, 385, 33}, LB, -1);
    quantityEdit_ = b.add<Edit>(w, "QuantityEdit", {176, 379, 47, 25}, LB, 34);
    b.add<QLabel>(w, "QuantityLabel", {224, 384, 49, 17}, LB, -1);

    totalEdit_->setReadOnly(true);
    // The colour box shows as a frame around the total, so the edit must not hide it entirely.
    totalEdit_->setAlignment(Qt::AlignCenter);
    colourBox_->setColor(meals::green);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    percentLabel_->setAlignment(Qt::AlignCenter);
    markAsContent(percentLabel_);
    // It shows sentences built from food names: plain text, never markup.
    sentence_->setTextFormat(Qt::PlainText);
    markAsContent(sentence_);
    QFont font = window.font();
    font.setPixelSize(20);  // sizes are layout units, not points
    font.setBold(true);
    sentence_->setFont(font);

    menu_ = new QMenu(&window);
    menu_->setObjectName(QStringLiteral("PopupMenuSelectedProductsListStringGrid"));
    loadItem_ = grids::addItem(menu_, "MenuItemLoadSelectedProductsList");
    saveItem_ = grids::addItem(menu_, "MenuItemSaveSelectedProductsList");
    historyItem_ = grids::addItem(menu_, "MenuItemHistory");
    repeatItem_ = grids::addItem(menu_, "MenuItemRepeatYesterday");
    recipeItem_ = grids::addItem(menu_, "MenuItemSaveAsRecipe");
    menu_->addSeparator();
    undoItem_ = grids::addItem(menu_, "MenuItemUndo");
    redoItem_ = grids::addItem(menu_, "MenuItemRedo");
    undoItem_->setEnabled(false);
    redoItem_->setEnabled(false);
    grids::attachMenu(grid_, menu_);

    auto list = std::make_unique<meals::MealList>();
    list_ = list.get();
    grid_->setStore(std::move(list));
    const int widths[] = {250, 100, 100, 0, 100};
    for (int width : widths)
        grid_->setColumnWidth(grid_->addColumn(), width);
    grid_->setColumnVisible(meals::Grams, false);
    layout::letLastColumnTakeFreeWidth(grid_);

    kgEdit_->setFilterChar(QStringLiteral("0123456789"));
    gEdit_->setFilterChar(QStringLiteral("0123456789"));
    quantityEdit_->setFilterChar(QStringLiteral("0123456789."));
    percentLabel_->setText(QStringLiteral("0 %"));
    totalEdit_->setText(QStringLiteral("0"));
    resetWeight();
    bindEvents();
}

void MealListPane::bindEvents()
{
    using platform::events::invoke;
    const auto run = [this](void (MealListPane::*handler)()) {
        return [this, handler] { invoke([&] { (this->*handler)(); }); };
    };
    connect(addButton_, &QPushButton::clicked, this, run(&MealListPane::add));
    connect(deleteButton_, &QPushButton::clicked, this, run(&MealListPane::deleteSelected));
    connect(clearButton_, &QPushButton::clicked, this, run(&MealListPane::clear));
    connect(loadItem_, &QAction::triggered, this, run(&MealListPane::load));
    connect(saveItem_, &QAction::triggered, this, run(&MealListPane::save));
    connect(historyItem_, &QAction::triggered, this, run(&MealListPane::showHistory));
    connect(repeatItem_, &QAction::triggered, this, run(&MealListPane::repeatYesterday));
    connect(recipeItem_, &QAction::triggered, this, [this] {
        platform::events::invoke([this] {
            if (makeRecipe && !list_->isEmpty())
                makeRecipe(list_->rows());
        });
    });
    connect(undoItem_, &QAction::triggered, this, run(&MealListPane::undo));
    connect(redoItem_, &QAction::triggered, this, run(&MealListPane::redo));
    // Yesterday is offered when its file holds more than a byte-order mark, and the list is not its own.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        recipeItem_->setEnabled(!list_->isEmpty());
        const QDate yesterday = today_().addDays(-1);
        repeatItem_->setEnabled(!dayJournal_.holds(yesterday) &&
                                QFileInfo(dayJournal_.journal().dayFile(yesterday)).size() > 3);
    });
    auto* deleteKey = new QShortcut(Qt::Key_Delete, grid_);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, run(&MealListPane::deleteSelected));

    grid_->onDrawColumnCell = [this](QPainter* p, const QStyleOptionViewItem& o, int c, int r) {
        grids::highlightSelectedRow(grid_, p, o, c, r);
    };
    grid_->onSelChanged = [this] { grid_->repaintSelectionChange(); };
    kgEdit_->onKeyDown = [this](int& key, QChar&, Qt::KeyboardModifiers) {
        if (key == widgets::keyEnter) {
            gEdit_->setText(QStringLiteral("0"));
            setFocus(gEdit_);
        }
    };
    gEdit_->onKeyDown = [this](int& key, QChar& keyChar, Qt::KeyboardModifiers) {
        // Three digits at most: more grams are kilograms.
        if (!keyChar.isNull() && gEdit_->filterChar().contains(keyChar) && gEdit_->text().size() > 2)
            keyChar = QChar();
        else if (key == widgets::keyEnter)
            add();
    };

    // The list's menu items work from anywhere in the window, and their menu shows their keys.
    loadItem_->setShortcut(QKeySequence::Open);
    saveItem_->setShortcut(QKeySequence::Save);
    historyItem_->setShortcut(Qt::CTRL | Qt::Key_H);
    // The undo keys work from the window, which gives them to the catalogue when it has the focus
    // (MainWindow::bindKeys); the menu shows them.
    undoItem_->setShortcut(QKeySequence::Undo);
    redoItem_->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    for (QAction* item : {undoItem_, redoItem_})
        item->setShortcutContext(Qt::WidgetShortcut);
    for (QAction* item : {loadItem_, saveItem_, historyItem_}) {
        item->setShortcutContext(Qt::WindowShortcut);
        window_.addAction(item);
    }
}

void MealListPane::setLanguage(localisation::Language language)
{
    language_ = language;
    if (language.isKnown()) {
        int column = 0;
        for (const localisation::Text& header : localisation::mealHeaders)
            grid_->setColumnHeader(column++, header.in(language));
    }
    if (history_)
        history_->setLanguage(language);
}

void MealListPane::describeColour(localisation::Language language)
{
    colourBox_->setAccessibleDescription(colourInWords(colourBox_->color(), language));
}

// After an entry, and whenever another food becomes current, the weight starts again at 0 g of 1 portion.
void MealListPane::resetWeight()
{
    kgEdit_->setText(QStringLiteral("0"));
    gEdit_->setText(QStringLiteral("0"));
    quantityEdit_->setText(QStringLiteral("1"));
}

void MealListPane::focusWeight()
{
    setFocus(gEdit_);
}

void MealListPane::setUsualWeight(int grams)
{
    kgEdit_->setText(QString::number(grams / 1000));
    gEdit_->setText(QString::number(grams % 1000));
    quantityEdit_->setText(QStringLiteral("1"));
}

std::vector<meals::UsualFood> MealListPane::usualFoods()
{
    const QDate today = today_();
    const QDate listDay = dayJournal_.day();
    const QDate first = today.addDays(1 - meals::usualFoodDays);
    usualDays_.erase(usualDays_.begin(), usualDays_.lower_bound(first));
    std::vector<std::vector<meals::Row>> days;
    days.reserve(std::size_t(meals::usualFoodDays));
    for (QDate day = first; day <= today; day = day.addDays(1)) {
        if (day == listDay) {
            days.push_back(list_->rows());
            continue;
        }
        auto kept = usualDays_.find(day);
        if (kept == usualDays_.end())
            kept = usualDays_.emplace(day, dayJournal_.journal().loadDay(day).rows).first;
        days.push_back(kept->second);
    }
    return meals::usualFoods(days);
}

void MealListPane::add()
{
    const std::optional<meals::Food> food = chosenFood();
    if (!food) {
        dialogs_.showMessage(localisation::noFoodSelected.in(language_));
        toSearch(false);
        return;
    }
    const auto weight = meals::entryWeight(kgEdit_->text(), gEdit_->text(), quantityEdit_->text());
    if (const auto* problem = std::get_if<meals::WeightProblem>(&weight)) {
        const localisation::Text& message =
            *problem == meals::WeightProblem::Zero ? localisation::zeroWeight : localisation::weightTooLarge;
        dialogs_.showMessage(message.in(language_));
        setFocus(gEdit_);
        return;
    }
    remember();
    takeDay();
    appendRows({meals::MealList::entry(*food, std::get<meals::Weight>(weight), language_)});
    showTotals();

    resetWeight();
    toSearch(true);
    keepJournal();
}

void MealListPane::deleteSelected()
{
    const int n = grid_->rowCount();
    if (n == 0)
        return;
    const int s = grid_->selected();
    if (s < 0) {
        dialogs_.showMessage(QString::fromUtf16(localisation::selectForDeletion));
        return;
    }
    remember();
    grid_->removeRow(s);
    showTotals();
    grid_->setSelected(-1);
    toSearch(true);
    keepJournal();
}

void MealListPane::clear()
{
    if (!list_->isEmpty() || dayJournal_.day().isValid())
        remember();
    grid_->setRowCount(0);
    showEmptyTotals();
    resetWeight();
    grid_->setSelected(-1);
    toSearch(true);
    clearDay(meals::DayJournal::CopyAside::Yes);
}

void MealListPane::showEmptyTotals()
{
    percentLabel_->setText(QStringLiteral("0 %"));
    totalEdit_->setText(QStringLiteral("0"));
    // The bar and the light go back to their start-up look with the rest.
    bar_->setExactValue(0);
    setColour(meals::green);
    const QString emptyList = localisation::emptyListSentence.in(language_);
    if (!emptyList.isNull())
        sentence_->setText(emptyList);
}

void MealListPane::clearDay(meals::DayJournal::CopyAside copy)
{
    // Today's list cleared is cleared in its journal too; the next row starts a new day.
    const QDate day = dayJournal_.day();
    usualDays_.erase(day);
    const bool written = dayJournal_.holds(today_()) && !dayJournal_.isStuck();
    if (const std::optional<QString> failure = dayJournal_.clear(today_(), need(), weight(), copy)) {
        // Every time when the file still holds what the list no longer shows.
        if (dayJournal_.owesWrite())
            dialogs_.showMessage(
                localisation::journalNotCleared.in(wordsOf(language_))
                    .arg(QDir::toNativeSeparators(dayJournal_.journal().dayFile(day)), *failure));
        else
            reportJournalFailure(*failure);
    } else if (written)
        refreshHistory(day);
}

void MealListPane::showTotals()
{
    const meals::DayTotals totals = list_->totals(need(), language_);
    totalEdit_->setText(totals.totalText);
    setColour(totals.colour);
    percentLabel_->setText(totals.percentText);
    bar_->setExactValue(totals.bar);
    if (!totals.sentence.isNull())
        sentence_->setText(totals.sentence);
}

void MealListPane::setColour(quint32 colour)
{
    colourBox_->setColor(colour);
    const QString words = colourInWords(colour, language_);
    if (!words.isNull())
        colourBox_->setAccessibleDescription(words);
}

// Meal list files.

void MealListPane::save()
{
    if (list_->isEmpty())
        return;
    const std::optional<QString> chosen =
        dialogs_.saveFileName(QString::fromUtf16(localisation::mealListFilter));
    if (!chosen)
        return;
    std::optional<QString> failure;
    {
        const widgets::WaitCursor busy;  // not over the message
        try {
            meals::saveList(platform::changeFileExt(*chosen, meals::fileExtension.toString()), list_->rows());
        } catch (const platform::Error& e) {
            failure = e.message();
        }
    }
    if (failure)
        dialogs_.showMessage(*failure);  // the old file, if any, is left whole
}

void MealListPane::load()
{
    const std::optional<QString> chosen =
        dialogs_.openFileName(QString::fromUtf16(localisation::mealListFilter));
    if (chosen)
        loadFrom(*chosen);
}

void MealListPane::loadFrom(const QString& fileName)
{
    if (!platform::canOpenForReading(fileName)) {
        dialogs_.showMessage(QString::fromUtf16(localisation::unableToFindFile) + fileName);
        return;
    }
    // The journal file of the day the list belongs to (or will take) holds the list itself: adding its
    // rows would count that day twice in the journal.
    const QDate ownDay = dayJournal_.day().isValid() ? dayJournal_.day() : today_();
    const QString ownFile = QFileInfo(dayJournal_.journal().dayFile(ownDay)).canonicalFilePath();
    if (!ownFile.isEmpty() && QFileInfo(fileName).canonicalFilePath() == ownFile) {
        if (dayJournal_.day().isValid()) {
            dialogs_.showMessage(localisation::listsOwnDay.in(wordsOf(language_)));
        } else {
            restoreJournal();  // its rows become the list's own, as at start: nothing to take back
        }
        return;
    }
    std::vector<meals::Row> rows;
    std::optional<QString> failure;
    {
        const widgets::WaitCursor busy;  // not over the message
        try {
            rows = meals::loadList(fileName, language_);
        } catch (const platform::Error& e) {
            failure = e.message();
        }
    }
    if (failure) {
        dialogs_.showMessage(*failure);
        return;
    }
    remember();
    appendRows(rows);
    showTotals();
    takeDay();
    keepJournal();
}

void MealListPane::repeatYesterday()
{
    const QDate yesterday = today_().addDays(-1);
    if (dayJournal_.holds(yesterday))
        return;  // the list is yesterday's own
    meals::Journal::Day day;
    {
        const widgets::WaitCursor busy;  // not over the message
        day = dayJournal_.journal().loadDay(yesterday);
    }
    if (!day.damagedMovedTo.isEmpty())
        reportDamagedDay({{}, dayJournal_.journal().dayFile(yesterday), day.damagedMovedTo});
    addRows(day.rows);
}

// Rows eaten before, added as an entry is: the list's day taken first, back to the search after.
void MealListPane::addRows(const std::vector<meals::Row>& rows)
{
    if (rows.empty())
        return;
    remember();
    takeDay();
    appendRows(rows);
    showTotals();
    toSearch(true);
    keepJournal();
}

// Undo and redo.

meals::ListState MealListPane::listState() const
{
    return {list_->rows(), dayJournal_.day()};
}

void MealListPane::remember()
{
    undoHistory_.record(listState());
    showUndoItems();
}

void MealListPane::undo()
{
    if (const std::optional<meals::ListState> state = undoHistory_.undo(listState()))
        goTo(*state, false);
    showUndoItems();
}

void MealListPane::redo()
{
    if (const std::optional<meals::ListState> state = undoHistory_.redo(listState()))
        goTo(*state, true);
    showUndoItems();
}

void MealListPane::goTo(const meals::ListState& state, bool redoing)
{
    grid_->setRowCount(0);
    appendRows(state.rows);
    grid_->setSelected(-1);
    if (state.rows.empty())
        showEmptyTotals();
    else
        showTotals();
    // The journal follows: going back to a list that had no day clears the list's day as Clear all does
    // (a redone Clear all keeps its copy aside again), and a list that had a day takes it back.
    if (dayJournal_.day().isValid() && dayJournal_.day() != state.day)
        clearDay(redoing ? meals::DayJournal::CopyAside::Yes : meals::DayJournal::CopyAside::No);
    if (state.day.isValid() && !dayJournal_.day().isValid()) {
        reportDamagedDay(dayJournal_.resume(state.day, state.rows));
    }
    keepJournal();
}

void MealListPane::showUndoItems()
{
    undoItem_->setEnabled(undoHistory_.canUndo());
    redoItem_->setEnabled(undoHistory_.canRedo());
}

void MealListPane::appendRows(const std::vector<meals::Row>& rows)
{
    const int s = grid_->rowCount();
    grid_->setRowCount(s + int(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < meals::columnCount; ++c)
            grid_->setCell(c, s + int(i), rows[i][std::size_t(c)]);
}

// The journal of days.

void MealListPane::restoreJournal()
{
    // The days the Down arrow of the quick search looks at, read once the start is long over, so that the
    // list opens at once the first time too.
    QTimer::singleShot(1000, this, [this] { platform::events::invoke([this] { (void)usualFoods(); }); });
    const meals::DayJournal::Opened day = dayJournal_.restore(today_());
    if (!day.damagedFile.isEmpty())
        dialogs_.showMessage(localisation::journalDayDamaged.in(wordsOf(language_))
                                 .arg(QDir::toNativeSeparators(day.damagedFile),
                                      QDir::toNativeSeparators(day.damagedMovedTo)));
    if (day.rows.empty())
        return;
    appendRows(day.rows);
    showTotals();
}

void MealListPane::needChanged()
{
    if (dayJournal_.holds(today_()))
        keepJournal();  // today's summary line carries the new need and weight
    else
        refreshHistory(dayJournal_.day());  // which tells the need in use
}

void MealListPane::showHistory()
{
    if (!history_) {
        history_ = new HistoryWindow(dayJournal_.journal(), dialogs_, &window_);
        // Called from the History window's own handler, which guards it.
        history_->onAddDay = [this](const QString& dayFile) { loadFrom(dayFile); };
        history_->onAddRows = [this](const std::vector<meals::Row>& rows) { addRows(rows); };
        history_->onWeighIn = [this](QDate day, double kg) { weighIn(day, kg); };
        history_->clock = [this] { return today_(); };
        history_->need = needInUse;
        history_->useMeasuredNeed = useMeasuredNeed;
        history_->useFormula = useFormula;
        history_->nutrients = nutrients;
        history_->setDataActions(dataActions);
    }
    history_->setLanguage(language_);
    history_->setListDay(dayJournal_.day());
    history_->refresh(today_());
    platform::events::change([this] {
        history_->show();
        history_->raise();
        history_->activateWindow();
    });
}

void MealListPane::takeDay()
{
    reportDamagedDay(dayJournal_.take(today_()));
}

// A day's file that was no meal list, kept aside when the list took its day.
void MealListPane::reportDamagedDay(const meals::DayJournal::Opened& day)
{
    if (!day.damagedFile.isEmpty())
        dialogs_.showMessage(localisation::historyDayDamaged.in(wordsOf(language_))
                                 .arg(QDir::toNativeSeparators(day.damagedFile),
                                      QDir::toNativeSeparators(day.damagedMovedTo)));
}

void MealListPane::keepJournalAtClose()
{
    if (!dayJournal_.owesWrite())
        return;
    if (const std::optional<QString> failure = dayJournal_.keep(list_->rows(), need(), weight()))
        throw platform::Error(*failure);
}

void MealListPane::keepJournal()
{
    if (!dayJournal_.day().isValid())
        return;
    usualDays_.erase(dayJournal_.day());
    if (const std::optional<QString> failure = dayJournal_.keep(list_->rows(), need(), weight()))
        reportJournalFailure(*failure);
    else
        refreshHistory(dayJournal_.day());
}

void MealListPane::refreshHistory(QDate listDay)
{
    if (history_ && history_->isVisible()) {
        history_->setListDay(listDay);
        history_->refresh(today_());
    }
}

// Kept in the journal first: a weigh-in the journal could not keep changes nothing else.
void MealListPane::weighIn(QDate day, double kg)
{
    const meals::Journal& journal = dayJournal_.journal();
    // The newest weigh-in is the personal data's weight: a new newest one, or, when the newest is
    // removed, the one before it (a weigh-in mistyped and removed takes the mistake with it).
    bool newest = true;
    double before = 0;  // the newest weigh-in before the day's
    try {
        for (const meals::Journal::SummaryLine& line : journal.loadSummary().days) {
            newest = newest && !(line.day > day && line.weighIn > 0);
            if (line.day < day && line.weighIn > 0)
                before = line.weighIn;  // the summary is in date order
        }
        journal.setWeighIn(day, kg, need(), weight());
    } catch (const platform::Error& e) {
        dialogs_.showMessage(e.message());
        return;
    }
    const double weighed = kg > 0 ? kg : before;
    if (newest && weighed > 0 && onWeighed)
        onWeighed(weighed);
    if (history_)
        history_->refresh(today_());
}

void MealListPane::reportJournalFailure(const QString& reason)
{
    // Once a session: the day goes on without its journal.
    if (std::exchange(journalFailureShown_, true))
        return;
    dialogs_.showMessage(localisation::journalNotWritten.in(wordsOf(language_))
                             .arg(QDir::toNativeSeparators(dayJournal_.journal().folder()), reason));
}
