#include "meals/list_history.h"

namespace meals {

void ListHistory::record(ListState before)
{
    if (undo_.size() == limit)
        undo_.erase(undo_.begin());
    undo_.push_back(std::move(before));
    redo_.clear();
}

std::optional<ListState> ListHistory::undo(ListState present)
{
    if (undo_.empty())
        return std::nullopt;
    ListState back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(present));
    return back;
}

std::optional<ListState> ListHistory::redo(ListState present)
{
    if (redo_.empty())
        return std::nullopt;
    ListState again = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(present));
    return again;
}

}  // namespace meals
