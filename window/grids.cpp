/*
 * Paints a grid's selected row, opens its pop-up menu from mouse or keyboard and makes menu items,
 * in free functions that keep no state.
 */
#include "window/grids.h"

#include <QShortcut>
#include <algorithm>

namespace grids {

namespace {

// The highlight's own colour, not the traffic light's, though both are yellow.
constexpr QRgb selectedRowColour = 0xFFFFFF00;

}  // namespace

void highlightSelectedRow(widgets::StringGrid* grid, QPainter* canvas, const QStyleOptionViewItem& option,
                          int column, int row)
{
    if (row != grid->selected())
        return;
    canvas->fillRect(option.rect, QColor::fromRgba(selectedRowColour));
    // Dark text on the yellow, whatever the theme: a dark palette's light text would vanish on it.
    QStyleOptionViewItem onYellow(option);
    // Both roles are set because Qt's styles draw a selected cell's text in HighlightedText and
    // other text in Text.
    onYellow.palette.setColor(QPalette::Text, Qt::black);
    onYellow.palette.setColor(QPalette::HighlightedText, Qt::black);
    grid->defaultDrawColumnCell(canvas, onYellow, column, row);
}

void attachMenu(widgets::StringGrid* grid, QMenu* menu)
{
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // With the menu as context object, the connection ends when the menu is destroyed, so the
    // lambda can't use a dead pointer.
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    for (const QKeySequence& keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        auto* shortcut = new QShortcut(keys, grid);
        // The keys work only while this grid itself has the focus, so another grid can have the
        // same ones without ambiguity.
        shortcut->setContext(Qt::WidgetShortcut);
        QObject::connect(shortcut, &QShortcut::activated, menu, [grid, menu] {
            // A selection of -1 becomes row 0; in an empty grid that cell has no valid rectangle,
            // and the menu opens at the viewport's top left corner.
            const int row = std::max(grid->selected(), 0);
            const QRect cell = grid->visualRect(grid->model()->index(row, 0));
            menu->popup(grid->viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint()));
        });
    }
}

QAction* addItem(QMenu* menu, const char* name)
{
    QAction* item = menu->addAction(QString());
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

}  // namespace grids
