/*
 * Shows a popup list beside its anchor control and reports the picked row through onChosen. Each
 * open refills the list, sizes it to its entries and fits it to the screen, then takes the focus.
 * Keys therefore arrive here first: some choose or close, typing is passed back to the anchor, and
 * the rest move through the list.
 */
#include "widgets/choice_popup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "platform/event_scope.h"

namespace widgets {

ChoicePopup::ChoicePopup(QWidget* anchor) : QListWidget(anchor), anchor_(anchor)
{
    setWindowFlags(Qt::Popup);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(row(item)); });
}

void ChoicePopup::open(const QStringList& entries)
{
    clear();
    addItems(entries);
    setCurrentRow(0);
    // As wide as the control, or as its longest entry; ten entries high at most, the rest scrolled to.
    const int frame = 2 * frameWidth();
    const int width =
        std::max(anchor_->width(), sizeHintForColumn(0) + frame + verticalScrollBar()->sizeHint().width());
    const int height = std::min(count(), 10) * sizeHintForRow(0) + frame;
    QPoint at = anchor_->mapToGlobal(QPoint(0, anchor_->height()));
    if (const QScreen* screen = anchor_->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + height > room.bottom())
            at.setY(anchor_->mapToGlobal(QPoint(0, 0)).y() - height);  // above the control instead
        // On a screen spanning 0 to 1919, a 300 wide list wanted at 1800 starts at 1619. The inner
        // max keeps the upper bound from falling below the lower one, which std::clamp requires,
        // when the list is wider than the screen.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width)));
    }
    setGeometry(QRect(at, QSize(width, height)));
    show();
    setFocus(Qt::PopupFocusReason);
}

void ChoicePopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose(currentRow());
            return;
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            close();
            return;
        case Qt::Key_Up:
            // An empty list has current row -1 and closes here too.
            if (currentRow() <= 0) {
                close();
                return;
            }
            break;
        default:
            break;
    }
    const QString typed = event->text();
    const bool types = (!typed.isEmpty() && typed[0].isPrint() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) ||
                       event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    // Closed before the key is sent on, so a list that the anchor's handler opens in response
    // stays open. The copy lives on the stack because sendEvent delivers it before returning.
    if (types) {
        close();
        QKeyEvent again(event->type(), event->key(), event->modifiers(), typed, event->isAutoRepeat(),
                        ushort(event->count()));
        QApplication::sendEvent(anchor_, &again);
        return;
    }
    QListWidget::keyPressEvent(event);
}

void ChoicePopup::choose(int index)
{
    // Closing comes first, so the handler may open the list again. An index of -1, as Enter gives
    // with no current row, only closes.
    close();
    if (index >= 0 && index < count() && onChosen)
        platform::events::invoke([&] { onChosen(index); });
}

}  // namespace widgets
