#pragma once

#include <QDate>
#include <cstddef>
#include <optional>
#include <vector>

#include "meals/meal_list_file.h"

namespace meals {

// The meal list as it was, and the day it belonged to (none after Clear all, or before its first row).
struct ListState {
    std::vector<Row> rows;
    QDate day;
};

// The session's undo and redo of the meal list: the list before each change, and the one undone.
class ListHistory {
public:
    // A change is about to be made: the list as it is goes on the undo side, and what was undone is gone.
    void record(ListState before);
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The list to go back to, the present one kept to redo; nothing when there is none.
    std::optional<ListState> undo(ListState present) { return step(undo_, redo_, std::move(present)); }
    std::optional<ListState> redo(ListState present) { return step(redo_, undo_, std::move(present)); }

private:
    static std::optional<ListState> step(std::vector<ListState>& from, std::vector<ListState>& to,
                                         ListState present);
    // Lists are a day's meals, a few kilobytes each: a long session keeps all of its steps but the oldest.
    static constexpr std::size_t limit = 1000;
    std::vector<ListState> undo_;
    std::vector<ListState> redo_;
};

}  // namespace meals
