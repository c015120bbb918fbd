#pragma once

#include <QMenu>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "widgets/string_grid.h"

// What the window's two grids share.
namespace grids {

// The selected row drawn on yellow: the cell's own drawing, a plain yellow rectangle, the drawing again.
void highlightSelectedRow(widgets::StringGrid* grid, QPainter* canvas, const QStyleOptionViewItem& option,
                          int column, int row);

// The grid's pop-up menu: on a right click where the mouse is, and on Shift+F10 or the menu key at the
// selected row.
void attachMenu(widgets::StringGrid* grid, QMenu* menu);

// A menu item named for the texts and the tests that find it.
QAction* addItem(QMenu* menu, const char* name);

}  // namespace grids
