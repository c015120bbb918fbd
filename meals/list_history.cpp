#include "meals/list_history.h"

namespace meals {

void ListHistory::record(ListState before)
{
    if (undo_.size() == limit)
        undo_.erase(undo_.begin());
    undo_.push_back(std::move(before));
    redo_.clear();
}

// A step from one side to the other: the list to go to, the present one kept on the other side.
std::optional<ListState> ListHistory::step(std::vector<ListState>& from, std::vector<ListState>& to,
                                           ListState present)
{
    if (from.empty())
        return std::nullopt;
    ListState next = std::move(from.back());
    from.pop_back();
    to.push_back(std::move(present));
    return next;
}

}  // namespace meals
