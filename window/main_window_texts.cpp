// Presentation: the About box, and every caption fitted in the language shown.

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <algorithm>
#include <climits>
#include <functional>

#include "localisation/texts.h"
#include "widgets/anchors.h"
#include "window/layout_builder.h"
#include "window/main_window.h"

void MainWindow::showAbout()
{
    if (!language_.isKnown())
        return;
    dialogs_.showMessage(localisation::aboutText.in(language_).arg(QStringLiteral(TOLVARI_VERSION)) + u'\n' +
                         localisation::aboutLicence.in(language_) + u'\n' +
                         localisation::aboutFiles.in(language_).arg(QDir::toNativeSeparators(files_.folder)));
}

// Texts that fit: every caption whole and clear of its neighbours, in each language, at the described
// geometry. A label first takes free space on its right, then a smaller font; a button or a check box
// takes a smaller font; a grid's last column takes the width the grid leaves, then the header a smaller
// font. Nothing moves. Each fit starts again from the design, so a shorter language gets its room back.

namespace {

constexpr int smallestTextPixels = 9;  // still readable
constexpr int gapToNeighbour = 2;

// The room a text starting at x = from has before it would touch a control to its right on its line.
int roomToTheRight(const QWidget* control, int from)
{
    // The window's right edge as laid out (its least size), wherever the user has dragged it since.
    const QWidget* parent = control->parentWidget();
    int right = parent->minimumWidth() > 0 ? parent->minimumWidth() : parent->width();
    const QRect band = control->geometry();
    for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = other->geometry();
        if (other != control && !other->isWindow() && g.left() > band.left() && g.top() < band.bottom() &&
            g.bottom() > band.top())
            right = std::min(right, g.left());
    }
    return right - from - gapToNeighbour;
}

// The font's size brought down until the text fits, or to the smallest readable one.
void shrinkUntil(QWidget* control, QFont font, const std::function<bool()>& fits)
{
    control->setFont(font);
    while (!fits() && font.pixelSize() > smallestTextPixels) {
        font.setPixelSize(font.pixelSize() - 1);
        control->setFont(font);
    }
}

int buttonNeeds(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QFontMetrics metrics(button->font());
    const QSize content(metrics.horizontalAdvance(button->text()), metrics.height());
    QStyle* style = button->style();
    if (qobject_cast<const QPushButton*>(button))
        return content.width() + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    const auto type =
        qobject_cast<const QRadioButton*>(button) ? QStyle::CT_RadioButton : QStyle::CT_CheckBox;
    return style->sizeFromContents(type, &option, content, button).width();
}

}  // namespace

void MainWindow::fitTexts()
{
    const auto design = [this](QWidget* control) -> const TextDesign& {
        return textDesigns_.try_emplace(control, TextDesign{control->width(), control->font()}).first->second;
    };
    // Captions only: the texts that show food names and sentences change with what the user does.
    const auto isCaption = [&](const QWidget* control) {
        return control->window() == this && !layout::isContent(control);
    };
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->objectName().isEmpty() || label->text().isEmpty() || !isCaption(label))
            continue;
        const TextDesign& d = design(label);
        widgets::setAnchoredWidth(label, d.width);
        const QString text = label->text();
        if (label->wordWrap()) {
            shrinkUntil(label, d.font,
                        [&] { return label->heightForWidth(label->width()) <= label->height(); });
            continue;
        }
        const int frame = label->width() - label->contentsRect().width();
        const bool fromTheLeft = label->alignment() & (Qt::AlignLeft | Qt::AlignLeading);
        const int room = fromTheLeft ? roomToTheRight(label, label->x() + label->contentsRect().left())
                                     : label->contentsRect().width();
        const int wanted = QFontMetrics(d.font).horizontalAdvance(text);
        if (fromTheLeft && wanted > label->contentsRect().width())
            widgets::setAnchoredWidth(label, std::max(label->width(), std::min(wanted, room) + frame));
        shrinkUntil(label, d.font, [&] {
            const QFontMetrics metrics(label->font());
            return metrics.horizontalAdvance(text) <= std::min(label->contentsRect().width(), room) &&
                   metrics.height() <= label->contentsRect().height();
        });
    }
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (!button->text().isEmpty() && isCaption(button))
            shrinkUntil(button, design(button).font, [&] { return buttonNeeds(button) <= button->width(); });
    // Choices side by side read as one: the radio buttons of a group take the smallest font among them.
    for (QGroupBox* group : findChildren<QGroupBox*>()) {
        const QList<QRadioButton*> choices = group->findChildren<QRadioButton*>();
        int smallest = INT_MAX;
        for (const QRadioButton* choice : choices)
            smallest = std::min(smallest, choice->font().pixelSize());
        for (QRadioButton* choice : choices) {
            QFont font = choice->font();
            font.setPixelSize(smallest);
            choice->setFont(font);
        }
    }
    for (widgets::StringGrid* grid : findChildren<widgets::StringGrid*>())
        fitHeaders(grid);
}

void MainWindow::fitHeaders(widgets::StringGrid* grid)
{
    {
        QHeaderView* header = grid->horizontalHeader();
        auto& widths = headerDesigns_[grid];
        const QFont designFont =
            textDesigns_.try_emplace(header, TextDesign{0, header->font()}).first->second.font;
        int last = -1;
        int used = 0;
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (!grid->isColumnVisible(c) || grid->columnWidth(c) == 0)
                continue;
            last = c;
            used += grid->columnWidth(c);
        }
        const int margins = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin) + gapToNeighbour;
        const auto needs = [&](int c) {
            return QFontMetrics(header->font()).horizontalAdvance(grid->columnHeader(c)) + margins;
        };
        // The last column of a grid that leaves free width may take it (the meal list's, as described, is
        // the only one that changes: the catalogue's widths follow the detail switch).
        header->setFont(designFont);
        if (layout::lastColumnTakesFreeWidth(grid) && last >= 0) {
            if (!widths.count(last))
                widths[last] = grid->columnWidth(last);
            // The width as laid out, with room kept for a scroll bar: not the viewport's, which is not laid
            // out before the window is first shown.
            const int inside = grid->minimumWidth() > 0 ? grid->minimumWidth() : grid->width();
            const int free = inside - 2 * grid->frameWidth() - grid->verticalScrollBar()->sizeHint().width() -
                             (used - grid->columnWidth(last) + widths[last]);
            grid->setColumnWidth(last, std::max(widths[last], std::min(needs(last), widths[last] + free)));
        }
        shrinkUntil(header, designFont, [&] {
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->isColumnVisible(c) && grid->columnWidth(c) > 0 && needs(c) > grid->columnWidth(c))
                    return false;
            return true;
        });
    }
}
