#include "widgets/cell_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>

namespace widgets {

namespace {

bool isOneLineCell(const QStyleOptionViewItem& option)
{
    constexpr auto others = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator |
                            QStyleOptionViewItem::HasDecoration;
    // A focused or edited item has a frame drawn around it, which stays the style's.
    return !(option.features & others) &&
           !(option.state & (QStyle::State_HasFocus | QStyle::State_Editing)) &&
           !option.text.contains(QChar::LineSeparator) && !option.text.contains(u'\n');
}

// One line laid out at the given width, as the style lays out an item's text.
QTextLine layOut(QTextLayout& layout, int width)
{
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    return line;
}

}  // namespace

bool paintOneLineCell(QPainter* painter, const QStyleOptionViewItem& option)
{
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // Another style, or one wrapped by a style sheet, may draw its items otherwise.
    if (style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 || !isOneLineCell(option))
        return false;

    painter->save();
    // Within a clip the painter may have already, as the style's painting is.
    painter->setClipRect(option.rect, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    if (!option.text.isEmpty()) {
        QPalette::ColorGroup group =
            option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(option.palette.color(
            group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));

        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(option.direction);
        textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
        QTextLayout layout(option.text, option.font);
        layout.setTextOption(textOption);
        const QTextLine line = layOut(layout, textRect.width());
        // The line's place comes from the whole text, as the style's does, elided or not.
        const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                                 layout.boundingRect().size().toSize(), textRect);
        const QPointF at(textRect.x(), placed.top());
        if (line.isValid() && line.naturalTextWidth() > textRect.width()) {
            QTextLayout elided(
                QFontMetrics(option.font).elidedText(option.text, option.textElideMode, textRect.width()),
                option.font);
            elided.setTextOption(textOption);
            layOut(elided, textRect.width());
            elided.draw(painter, at);
        } else {
            layout.draw(painter, at);
        }
    }
    painter->restore();
    return true;
}

}  // namespace widgets
