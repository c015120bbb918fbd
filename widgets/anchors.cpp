/*
 * Keeps child widgets placed relative to their parent's edges through one hidden keeper object per
 * parent. The first placement creates the keeper as a child of the parent, where later calls find
 * it by searching the children. It filters the parent's resize events and recomputes each widget's
 * geometry from its design rectangle and the parent's growth since design size.
 */
#include "widgets/anchors.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace widgets {

namespace {

class AnchorKeeper : public QObject {
public:
    AnchorKeeper(QWidget* parent, QSize designSize) : QObject(parent), parent_(parent), design_(designSize)
    {
        parent->installEventFilter(this);
    }

    void add(QWidget* widget, const QRect& geometry, int anchors)
    {
        items_.push_back({widget, geometry, anchors});
        apply(items_.back(), parent_->size());
    }

    bool setWidth(QWidget* widget, int width)
    {
        for (Item& item : items_)
            if (item.widget == widget) {
                item.design.setWidth(width);
                apply(item, parent_->size());
                return true;
            }
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent_ && event->type() == QEvent::Resize)
            for (const Item& item : items_)
                apply(item, parent_->size());
        // The event is only observed, so the parent still handles its own resize.
        return false;
    }

private:
    struct Item {
        // Turns null when the widget is destroyed; apply then skips the entry, which stays in the
        // list.
        QPointer<QWidget> widget;
        QRect design;
        int anchors;
    };

    void apply(const Item& item, QSize size) const
    {
        if (!item.widget)
            return;
        // Differences are taken from the design size, not the last size, so repeated resizes add
        // no drift. With a design width of 400 and a parent now 500, dw is 100: a 200 wide control
        // anchored left and right becomes 300 wide, one anchored right alone moves 100 to the
        // right.
        const int dw = size.width() - design_.width();
        const int dh = size.height() - design_.height();
        QRect r = item.design;
        if (item.anchors & AnchorRight) {
            if (item.anchors & AnchorLeft)
                r.setWidth(std::max(0, r.width() + dw));
            else
                r.moveLeft(r.left() + dw);
        }
        if (item.anchors & AnchorBottom) {
            if (item.anchors & AnchorTop)
                r.setHeight(std::max(0, r.height() + dh));
            else
                r.moveTop(r.top() + dh);
        }
        item.widget->setGeometry(r);
    }

    QWidget* parent_;
    QSize design_;
    std::vector<Item> items_;
};

}  // namespace

void setAnchoredWidth(QWidget* widget, int width)
{
    for (QObject* child : widget->parentWidget()->children())
        if (auto* keeper = dynamic_cast<AnchorKeeper*>(child); keeper && keeper->setWidth(widget, width))
            return;
    widget->resize(width, widget->height());
}

void placeAnchored(QWidget* widget, const QRect& geometry, int anchors, QSize parentDesignSize)
{
    QWidget* parent = widget->parentWidget();
    AnchorKeeper* keeper = nullptr;
    // A failed cast leaves keeper null, so it is null after the loop unless one was found. An
    // existing keeper retains the design size it was created with.
    for (QObject* child : parent->children())
        if ((keeper = dynamic_cast<AnchorKeeper*>(child)))
            break;
    if (!keeper)
        keeper = new AnchorKeeper(parent, parentDesignSize);
    keeper->add(widget, geometry, anchors);
}

}  // namespace widgets
