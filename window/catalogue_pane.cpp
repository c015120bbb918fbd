#include "window/catalogue_pane.h"

#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_file.h"
#include "import/food_import.h"
#include "localisation/import_texts.h"
#include "localisation/texts.h"
#include "platform/event_scope.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "widgets/wait_cursor.h"
#include "window/grids.h"
#include "window/layout_builder.h"
#include "window/settings_keys.h"

namespace {

constexpr settings::IntKey columnWidthKey{"product_name_list_column_width", 250};

}  // namespace

CataloguePane::CataloguePane(QWidget& window, layout::Builder& b, widgets::Dialogs& dialogs,
                             const platform::DataFolder& files)
    : QObject(&window), dialogs_(dialogs), files_(files), recipes_(files.folder + QStringLiteral("/recipes"))
{
    using namespace layout;
    using widgets::Edit;
    QWidget* w = &window;
    grid_ = b.add<widgets::StringGrid>(w, "ProductStringGrid", {8, 32, 625, 273},
                                       AnchorLeft | AnchorTop | AnchorRight | AnchorBottom, 12);
    detailsSwitch_ = b.add<widgets::Switch>(w, "KgKcalSwitch", {136, 8, 81, 17}, LT, 20);
    b.add<QLabel>(w, "FullDetailsLabel", {224, 8, 89, 17}, LT, -1);
    b.add<QLabel>(w, "HowMuchPerDayLabel", {8, 8, 121, 17}, LT, -1);

    newFoodPanel_ = b.add<QFrame>(w, "AddNewProductPanel", {16, 64, 609, 137}, LT, 8);
    QWidget* p = newFoodPanel_;
    newKcalEdit_ = b.add<Edit>(p, "AddNewProductkcalEdit", {8, 72, 105, 25}, LT, 1);
    newGramsEdit_ = b.add<Edit>(p, "AddNewProductGramsEdit", {128, 72, 105, 25}, LT, 2, "100");
    b.add<QLabel>(p, "kcalLabel", {8, 56, 49, 17}, LT, -1);
    b.add<QLabel>(p, "GramsLabel", {128, 56, 57, 17}, LT, -1);
    newNameEdit_ = b.add<Edit>(p, "AddNewProductNameEdit", {8, 24, 593, 25}, LT, 0);
    b.add<QLabel>(p, "AddNewProductNameLabel", {8, 8, 169, 17}, LT, -1);
    newAddButton_ = b.add<QPushButton>(p, "AddNewProductButton", {8, 104, 153, 25}, LT, 3);
    proteinEdit_ = b.add<Edit>(p, "ProteinEdit", {264, 72, 73, 25}, LT, 5);
    fatEdit_ = b.add<Edit>(p, "FatEdit", {352, 72, 73, 25}, LT, 6);
    carbohydrateEdit_ = b.add<Edit>(p, "CarbohydrateEdit", {440, 72, 73, 25}, LT, 7);
    b.add<QLabel>(p, "ProteinLabel", {264, 56, 97, 17}, LT, -1);
    b.add<QLabel>(p, "FatLabel", {352, 56, 57, 17}, LT, -1);
    b.add<QLabel>(p, "CarbohydrateLabel", {440, 56, 105, 17}, LT, -1);
    newCancelButton_ = b.add<QPushButton>(p, "CancelAddProductButton", {176, 104, 121, 25}, LT, 4);

    currentFood_ = b.add<QLabel>(w, "CurrentProductText", {8, 348, 625, 25}, LB);
    searchEdit_ = b.add<Edit>(w, "SearchEdit", {8, 324, 377, 25}, LB, 0);
    usualPopup_ = new widgets::ChoicePopup(searchEdit_);
    usualPopup_->setObjectName(QStringLiteral("UsualFoodsList"));
    b.add<QLabel>(w, "SearchLabel", {8, 304, 409, 25}, LB, -1);
    findNextButton_ = b.add<QPushButton>(w, "FindNextButton", {392, 324, 121, 25}, LB, 36);
    findPreviousButton_ = b.add<QPushButton>(w, "FindPreviousButton", {520, 324, 113, 25}, LB, 37);

    newFoodPanel_->setFrameShape(QFrame::StyledPanel);
    newFoodPanel_->setAutoFillBackground(true);
    // It shows food names: plain text, never markup.
    currentFood_->setTextFormat(Qt::PlainText);
    markAsContent(currentFood_);
    QFont font = window.font();
    font.setPixelSize(14);  // sizes are layout units, not points
    font.setBold(true);
    currentFood_->setFont(font);
    currentFood_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);

    menu_ = new QMenu(&window);
    menu_->setObjectName(QStringLiteral("PopupMenuProductStringGrid"));
    editItem_ = grids::addItem(menu_, "MenuItemEditProduct");
    editRecipeItem_ = grids::addItem(menu_, "MenuItemEditRecipe");
    editRecipeItem_->setVisible(false);
    deleteItem_ = grids::addItem(menu_, "MenuItemDeleteSelectedProduct");
    newItem_ = grids::addItem(menu_, "MenuItemAddNewProduct");
    importItem_ = grids::addItem(menu_, "MenuItemImportFoods");
    menu_->addSeparator();
    undoItem_ = grids::addItem(menu_, "MenuItemUndoCatalogue");
    undoItem_->setEnabled(false);
    // The key works from the window (MainWindow::bindKeys); the menu shows it.
    undoItem_->setShortcut(QKeySequence::Undo);
    undoItem_->setShortcutContext(Qt::WidgetShortcut);
    grids::attachMenu(grid_, menu_);

    auto rows = std::make_unique<catalogue::CatalogueStore>();
    rows->setAmountRule([this](const QString& kcal) {
        return catalogue::perDayAmount(kcal, need(), amountLanguage_).value_or(QString());
    });
    rows_ = rows.get();
    grid_->setStore(std::move(rows));
    // A ";" or a line break would split the stored line of a food.
    grid_->setRejectedCharacters(QStringLiteral(";\r\n"));
    newNameEdit_->setRejectedChars(QStringLiteral(";\r\n"));

    closeNewFood();
    currentFood_->setText(QString());
    newNameEdit_->setText(QString());
    newKcalEdit_->setText(QString());
    newGramsEdit_->setText(QStringLiteral("100"));
    for (Edit* e : {newKcalEdit_, newGramsEdit_, proteinEdit_, fatEdit_, carbohydrateEdit_})
        e->setFilterChar(QStringLiteral("0123456789."));
    bindEvents();
}

void CataloguePane::bindEvents()
{
    using platform::events::invoke;
    const auto run = [this](void (CataloguePane::*handler)()) {
        return [this, handler] { invoke([&] { (this->*handler)(); }); };
    };
    connect(newAddButton_, &QPushButton::clicked, this, run(&CataloguePane::addNewFood));
    connect(newCancelButton_, &QPushButton::clicked, this, run(&CataloguePane::closeNewFood));
    connect(findNextButton_, &QPushButton::clicked, this, run(&CataloguePane::findNext));
    connect(findPreviousButton_, &QPushButton::clicked, this, run(&CataloguePane::findPrevious));
    connect(editItem_, &QAction::triggered, this, run(&CataloguePane::startEditing));
    connect(deleteItem_, &QAction::triggered, this, run(&CataloguePane::deleteSelected));
    connect(newItem_, &QAction::triggered, this, run(&CataloguePane::openNewFood));
    connect(importItem_, &QAction::triggered, this, run(&CataloguePane::importFoods));
    connect(editRecipeItem_, &QAction::triggered, this, run(&CataloguePane::editRecipe));
    connect(undoItem_, &QAction::triggered, this, run(&CataloguePane::undo));
    grid_->onToolTip = [this](int, int row) { return recipeTip(row); };
    // Offered on a recipe's food only.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        const int s = grid_->selected();
        editRecipeItem_->setVisible(s >= 0 && recipes_.has(grid_->cell(catalogue::Name, s), language_));
    });

    grid_->onEditingDone = [this](int c, int r) { editingDone(c, r); };
    grid_->onDrawColumnCell = [this](QPainter* p, const QStyleOptionViewItem& o, int c, int r) {
        grids::highlightSelectedRow(grid_, p, o, c, r);
    };
    grid_->onSelChanged = [this] { grid_->repaintSelectionChange(); };
    bindSelectCell(true);
    detailsSwitch_->onSwitch = [this] {
        showDetails(detailsSwitch_->isOn() ? Details::Full : Details::Amount);
    };

    newNameEdit_->onKeyDown = [this](int& key, QChar&, Qt::KeyboardModifiers) {
        if (key == widgets::keyEnter) {
            newKcalEdit_->setText(QStringLiteral("0"));
            setFocus(newKcalEdit_);
        }
    };
    newKcalEdit_->onKeyDown = [this](int& key, QChar&, Qt::KeyboardModifiers) {
        if (key == widgets::keyEnter)
            setFocus(newGramsEdit_);
    };
    newGramsEdit_->onKeyDown = [this](int& key, QChar&, Qt::KeyboardModifiers) {
        if (key == widgets::keyEnter)
            addNewFood();
    };
    searchEdit_->onKeyDown = [this](int& key, QChar&, Qt::KeyboardModifiers) { searchKeyDown(key); };
    usualPopup_->onChosen = [this](int index) { chooseUsualFood(offered_.at(std::size_t(index))); };
    searchEdit_->onChangeTracking = [this] { searchChanged(); };
    searchEdit_->onExit = [this] { searchLeft(); };

    auto* escape = new QShortcut(Qt::Key_Escape, newFoodPanel_);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, run(&CataloguePane::closeNewFood));
}

void CataloguePane::bindSelectCell(bool bound)
{
    if (bound)
        grid_->onSelectCell = [this](int, int r, bool&) { selectCell(r); };
    else
        grid_->onSelectCell = nullptr;
}

void CataloguePane::loadSettings(const platform::IniFile& ini)
{
    nameColumnWidth_ = settings::read(ini, columnWidthKey);
}

void CataloguePane::saveSettings(platform::IniFile& ini)
{
    nameColumnWidth_ = grid_->columnWidth(0);
    settings::writeIfChanged(ini, columnWidthKey, nameColumnWidth_);
}

void CataloguePane::showColumns()
{
    grid_->setRowCount(1);
    for (int c = 0; c < catalogue::columnCount; ++c)
        grid_->addColumn();
    showDetails(Details::Amount);
}

void CataloguePane::showDetails(Details details)
{
    grid_->setColumnWidth(0, nameColumnWidth_);
    for (int c = 1; c <= 4; ++c) {
        if (details == Details::Full) {
            grid_->setColumnWidth(c, 100);
            grid_->setColumnVisible(c, true);
        } else {
            grid_->setColumnVisible(c, false);
        }
    }
    grid_->setColumnWidth(5, 200);
    fitHeaders(grid_);
}

void CataloguePane::showTexts(localisation::Language language)
{
    int column = 0;
    for (const localisation::Text& header : localisation::catalogueHeaders)
        grid_->setColumnHeader(column++, header.in(language));
    if (language.isKnown())
        usualPopup_->setAccessibleName(localisation::usualFoodsList.in(language));
}

void CataloguePane::showRefusalHint(const QString& hint)
{
    newNameEdit_->setRejectedHint(hint);
    grid_->setRejectedHint(hint);
}

// Files.

QString CataloguePane::fileOf(localisation::Language language) const
{
    return files_.fileBase + catalogue::fileSuffix(language);
}

void CataloguePane::load(localisation::Language language)
{
    language_ = language;
    if (language.isKnown())
        fileName_ = fileOf(language);
    const bool found = platform::canOpenForReading(fileName_);
    if (!found)
        dialogs_.showMessage(QString::fromUtf16(localisation::unableToFindFile) + fileName_);
    const widgets::WaitCursor busy;
    QByteArray text = found ? platform::loadUtf8(fileName_, language.legacyCodePage()) : QByteArray();
    forgetSteps();
    show(catalogue::parseText(std::move(text), language));
}

void CataloguePane::show(catalogue::Table&& table)
{
    std::vector<std::uint32_t>().swap(table.lineOfRow);  // not needed here: its memory goes first
    // The count first, as a grid does: a selection beyond the new end moves before the rows are replaced.
    grid_->replaceRows(table.rows.rowCount(), [&] { rows_->assign(std::move(table.rows)); });
    amountLanguage_ = language_;
    // What the search keeps beside the names, found once the rows are painted: not the first key's wait.
    QTimer::singleShot(0, this, [this] { rows_->prepareSearch(); });
}

void CataloguePane::save()
{
    if (!modified_)
        return;
    const widgets::WaitCursor busy;
    // Every row's five stored cells, each followed by ";", in grid order.
    if (language_.isKnown())
        platform::saveUtf8(
            fileOf(language_), [&](const platform::TextSink& write) { rows_->writeStoredText(write); },
            platform::Access::OwnerOnly);
    modified_ = false;
    forgetSteps();  // what the file holds now is where taking back ends
}

void CataloguePane::importFoods()
{
    // Words in English where the language is none of the three, as the journal's messages are.
    const localisation::Language words = language_.isKnown() ? language_ : localisation::english;
    const std::optional<QString> path = dialogs_.openFileName(localisation::importFilter.in(words));
    if (!path)
        return;
    // The work reads only what is handed to it, and owns it: a read that hangs past Cancel is left to
    // end on its own. The window takes no input until it is done.
    struct Job {
        QString path;
        localisation::Language language;
        QByteArray text;
        imports::ImportResult result;
        std::optional<catalogue::Table> table;
    };
    const auto job = std::make_shared<Job>(Job{*path, language_, rows_->storedText(), {}, {}});
    const bool completed = dialogs_.runWithProgress(
        localisation::importProgress.in(words),
        [job](const widgets::Dialogs::Progress& progress, const std::atomic_bool& cancel) {
            imports::NameSet known;
            known.addCatalogueText(job->text);
            if (cancel)
                return;
            imports::ImportResult& result = job->result;
            result = imports::importFoods(job->path, job->language, known, progress, cancel);
            if (!result.ok() || result.counts.added == 0 || cancel)
                return;
            // Sorted in as a load sorts, here rather than in the window, which stays alive meanwhile. The
            // catalogue's own text stays as it was, to take the import back.
            QByteArray text = job->text;
            if (text.isEmpty()) {
                text = std::move(result.lines);  // no second copy of a large import
            } else {
                text += "\r\n";
                text += result.lines;
            }
            result.lines = QByteArray();
            job->table = catalogue::parseText(std::move(text), job->language);
        });
    const imports::ImportResult& result = job->result;
    if (!completed || result.cancelled) {
        dialogs_.showMessage(localisation::importCancelled.in(words));
        return;
    }
    if (!result.error.isEmpty()) {
        dialogs_.showError(result.error);
        return;
    }
    if (job->table) {
        const widgets::WaitCursor busy;
        // Row r of the grid is line r of the text: the selected food is found again by its line.
        const int selected = grid_->selected();
        // The rows before it are kept to take the import back, as the one step left: each import holds the
        // whole catalogue, and sorts the rows, so that no earlier step finds its row again.
        forgetSteps();
        remember({Step::Kind::Import, selected, -1, QString(), {}, std::move(job->text)});
        catalogue::Table& table = *job->table;
        int row = -1;
        if (selected >= 0) {
            const std::vector<std::uint32_t>& lines = table.lineOfRow;
            const auto at = std::find(lines.begin(), lines.end(), std::uint32_t(selected));
            row = at == lines.end() ? -1 : int(at - lines.begin());
        }
        show(std::move(table));
        job->table.reset();
        modified_ = true;
        // The same food stays chosen, at its new place, and its name stays shown.
        bindSelectCell(false);
        grid_->setSelected(row);
        bindSelectCell(true);
    }
    dialogs_.showMessage(imports::importSummary(result.counts, words));
}

void CataloguePane::deriveAmount(int row)
{
    // Derived from the kcal and the need whenever it is shown, so a new need reaches every row.
    rows_->deriveAmount(row);
    grid_->storeChanged();
}

void CataloguePane::needChanged()
{
    // The amounts are derived from the need when painted.
    grid_->viewport()->update();
}

std::optional<meals::Food> CataloguePane::chosenFood() const
{
    const int food = grid_->selected();
    if (food < 0)
        return std::nullopt;
    return meals::Food{grid_->cell(catalogue::Name, food), grid_->cell(catalogue::Kcal, food)};
}

void CataloguePane::toSearch(bool empty)
{
    if (empty)
        searchEdit_->setText(QString());
    setFocus(searchEdit_);
}

// Editing.

void CataloguePane::openNewFood()
{
    widgets::setShown(newFoodPanel_, true);
    newGramsEdit_->setText(QStringLiteral("100"));
    setFocus(newNameEdit_);
}

void CataloguePane::addNewFood()
{
    const double kcal = platform::textToFloat(newKcalEdit_->text(), 0);
    const double grams = platform::textToFloat(newGramsEdit_->text(), 1);
    const double per100g = platform::roundTo(kcal / grams * 100, 0);
    // Energy for no weight at all cannot be scaled to 100 g: such a food is refused whole.
    if (grams == 0 || !std::isfinite(per100g)) {
        dialogs_.showMessage(localisation::zeroGramsOfNewFood.in(language_));
        setFocus(newGramsEdit_);
        return;
    }
    remember({Step::Kind::Add, grid_->rowCount()});
    bindSelectCell(false);
    const int n = grid_->rowCount();
    grid_->setRowCount(n + 1);
    grid_->setCell(catalogue::Name, n, newNameEdit_->text());
    grid_->setCell(catalogue::Kcal, n, platform::floatToText(per100g));
    grid_->setCell(catalogue::Protein, n, proteinEdit_->text());
    grid_->setCell(catalogue::Fat, n, fatEdit_->text());
    grid_->setCell(catalogue::Carbohydrate, n, carbohydrateEdit_->text());
    deriveAmount(n);
    grid_->setSelected(n);
    newNameEdit_->setText(QString());
    newKcalEdit_->setText(QString());
    newGramsEdit_->setText(QStringLiteral("100"));
    closeNewFood();
    modified_ = true;
    bindSelectCell(true);
}

void CataloguePane::startEditing()
{
    editing_ = true;
    grid_->setReadOnly(false);
}

void CataloguePane::editingDone(int column, int row)
{
    editing_ = false;
    grid_->setReadOnly(true);
    // A cancelled edit, or one that typed the same text again, changes nothing.
    if (!grid_->lastEditChanged())
        return;
    remember({Step::Kind::Edit, row, column, grid_->editedText()});
    modified_ = true;
    // Keep what the user sees true: the search finds the new name, the amount follows the new kcal, a
    // recipe keeps its food.
    if (column == catalogue::Name && row >= 0 && row < grid_->rowCount()) {
        renameRecipe(grid_->editedText(), grid_->cell(catalogue::Name, row));
    }
    if (column == catalogue::Kcal)
        deriveAmount(row);
}

void CataloguePane::deleteSelected()
{
    const int selected = grid_->selected();
    const QString name = selected >= 0 ? grid_->cell(catalogue::Name, selected) : QString();
    if (!dialogs_.confirm(QString::fromUtf16(localisation::reallyDelete).arg(name),
                          widgets::Dialogs::Preset::Yes))
        return;
    if (grid_->rowCount() == 0)
        return;
    if (selected < 0) {
        dialogs_.showMessage(QString::fromUtf16(localisation::selectForDeletion));
        return;
    }
    Step step{Step::Kind::Delete, selected};
    for (int c = catalogue::Name; c <= catalogue::Carbohydrate; ++c)
        step.cells[std::size_t(c)] = grid_->cell(c, selected);
    remember(std::move(step));
    grid_->removeRow(selected);
    setFocus(grid_);
    modified_ = true;
    // Taking the delete back brings the recipe back too.
    if (std::optional<meals::Recipe> recipe = offerRecipeDeletion(name))
        undo_.back().recipe = std::move(recipe);
}

void CataloguePane::selectCell(int row)
{
    if (editing_)
        return;
    currentFood_->setText(grid_->cell(catalogue::Name, row));
    onFoodShown();
}

// The quick search: the first food whose name holds the typed text, the next and the previous one.

void CataloguePane::showCurrentFood()
{
    bindSelectCell(true);
    grid_->setSelected(grid_->selected());  // in view, wherever the user scrolled
    currentFood_->setText(grid_->cell(catalogue::Name, grid_->selected()));
    onFoodShown();
}

void CataloguePane::searchChanged()
{
    currentFood_->setText(QString());
    bindSelectCell(false);
    const int rows = grid_->rowCount();
    if (rows == 0)
        return;
    const int match = rows_->names().findFirst(searchEdit_->text(), 0, rows);
    if (match >= 0)
        grid_->setSelected(match);
}

void CataloguePane::searchKeyDown(int& key)
{
    if (key == widgets::keyEnter && grid_->selected() >= 0) {
        showCurrentFood();
    } else if (key == Qt::Key_Down) {
        openUsualFoods();
        key = 0;
    }
}

// The Down arrow, which a one-line edit has no use for, lists the foods eaten often whose names hold the
// text typed; the list never opens by itself.
void CataloguePane::openUsualFoods()
{
    if (!usualFoods)
        return;
    offered_ = meals::foodsNamed(usualFoods(), searchEdit_->text());
    if (offered_.empty())
        return;
    const localisation::Language words = amountLanguage_.isKnown() ? amountLanguage_ : localisation::english;
    QStringList entries;
    for (const meals::UsualFood& food : offered_)
        entries << meals::usualFoodText(food, words);
    platform::events::change([&] { usualPopup_->open(entries); });
}

// The food chosen becomes the current one as a search makes it, with its usual weight ready for Enter.
void CataloguePane::chooseUsualFood(const meals::UsualFood& food)
{
    const int row = rowNamed(food.name);
    if (row < 0) {
        const localisation::Language words =
            amountLanguage_.isKnown() ? amountLanguage_ : localisation::english;
        dialogs_.showMessage(localisation::usualFoodGone.in(words).arg(food.name));
        setFocus(searchEdit_);
        return;
    }
    bindSelectCell(false);
    grid_->setSelected(row);
    showCurrentFood();
    if (food.usualGrams > 0 && onUsualWeight)
        onUsualWeight(food.usualGrams);
}

void CataloguePane::searchLeft()
{
    bindSelectCell(true);
    if (grid_->selected() >= 0)
        currentFood_->setText(grid_->cell(catalogue::Name, grid_->selected()));
    onSearchLeft();
}

void CataloguePane::findFromSelection(bool forward)
{
    const int s = grid_->selected();
    if (s < 0)
        return;
    currentFood_->setText(QString());
    bindSelectCell(false);
    const int n = grid_->rowCount();
    const QString text = searchEdit_->text();
    // Each row once, beginning after (or before) the selected row and wrapping round once.
    const catalogue::Names names = rows_->names();
    int match = forward ? names.findFirst(text, s + 1, n) : names.findLast(text, 0, s);
    if (match < 0)
        match = forward ? names.findFirst(text, 0, s + 1) : names.findLast(text, s, n);
    if (match >= 0)
        grid_->setSelected(match);
    showCurrentFood();
}
