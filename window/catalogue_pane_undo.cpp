// Taking back the catalogue's changes: each edit, new food, delete and import since the catalogue was
// loaded or saved, the last first. What the file holds is where it ends, so a save forgets the steps.

#include <QApplication>

#include "catalogue/catalogue_file.h"
#include "platform/error.h"
#include "window/catalogue_pane.h"

void CataloguePane::remember(Step step)
{
    if (undo_.empty())
        modifiedBeforeSteps_ = modified_;
    undo_.push_back(std::move(step));
    showUndoItem();
}

void CataloguePane::forgetSteps()
{
    undo_.clear();
    showUndoItem();
}

void CataloguePane::showUndoItem()
{
    undoItem_->setEnabled(!undo_.empty());
}

bool CataloguePane::hasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == grid_ || grid_->isAncestorOf(focus) || newFoodPanel_->isAncestorOf(focus));
}

void CataloguePane::undo()
{
    if (undo_.empty())
        return;
    if (editing_)
        grid_->commitEditing();  // an edit under way is finished first, and is the step taken back
    Step step = std::move(undo_.back());
    undo_.pop_back();
    bindSelectCell(false);
    int chosen = step.row;
    switch (step.kind) {
        case Step::Kind::Edit:
            if (step.column == catalogue::Name) {
                renameRecipe(grid_->cell(catalogue::Name, step.row), step.text);
            }
            grid_->setCell(step.column, step.row, step.text);
            if (step.column == catalogue::Kcal)
                deriveAmount(step.row);
            break;
        case Step::Kind::Add:
            grid_->removeRow(step.row);
            chosen = std::min(step.row, grid_->rowCount() - 1);
            break;
        case Step::Kind::Delete:
            grid_->insertRow(step.row);
            for (int c = catalogue::Name; c <= catalogue::Carbohydrate; ++c)
                grid_->setCell(c, step.row, step.cells[std::size_t(c)]);
            deriveAmount(step.row);
            if (step.recipe) {
                try {
                    recipes_.save(*step.recipe, language_);
                } catch (const platform::Error& e) {
                    dialogs_.showMessage(e.message());
                }
            }
            break;
        case Step::Kind::Import:
            show(catalogue::parseText(std::move(step.before), language_));
            break;
    }
    if (chosen >= 0 && chosen < grid_->rowCount())
        grid_->setSelected(chosen);
    bindSelectCell(true);
    // All taken back: the catalogue is what it was before the first step, saved or not.
    modified_ = undo_.empty() ? modifiedBeforeSteps_ : true;
    showUndoItem();
}
