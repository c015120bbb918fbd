// Presentation: the detail switch, the About box and the drawing of the selected rows.

#include <QDir>
#include <QPainter>

#include "app/tolvari_main_unit.h"
#include "localisation/texts.h"

void TTolvariMainForm::ShowDetailsOfProducts(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    TStringGrid* grid = ProductStringGrid;
    grid->setColumnWidth(0, ProductNameColumnWidth);
    for (int c = 1; c <= 4; ++c) {
        if (mode == 1) {
            grid->setColumnWidth(c, 100);
            grid->setColumnVisible(c, true);
        } else {
            grid->setColumnVisible(c, false);
        }
    }
    grid->setColumnWidth(5, 200);
}

void TTolvariMainForm::KgKcalSwitchSwitch(QObject*)
{
    ShowDetailsOfProducts(KgKcalSwitch->isOn() ? 1 : 0);
}

void TTolvariMainForm::AboutButtonClick(QObject*)
{
    if (!Language.isKnown())
        return;
    dialogs_.showMessage(localisation::aboutText.in(Language).arg(QStringLiteral(TOLVARI_VERSION)) + u'\n' +
                         localisation::aboutLicence.in(Language) + u'\n' +
                         localisation::aboutFiles.in(Language).arg(QDir::toNativeSeparators(files_.folder)));
}

namespace {

// The selected row is drawn on yellow: the cell's own drawing, a plain yellow rectangle, the drawing again.
// The highlight's own colour, not the traffic light's, though both are yellow.
constexpr QRgb selectedRowColour = 0xFFFFFF00;

void highlightSelectedRow(TStringGrid* grid, QPainter* canvas, const QStyleOptionViewItem& option, int column,
                          int row)
{
    if (row != grid->selected())
        return;
    canvas->fillRect(option.rect, QColor::fromRgba(selectedRowColour));
    // Dark text on the yellow, whatever the theme: a dark palette's light text would vanish on it.
    QStyleOptionViewItem onYellow(option);
    onYellow.palette.setColor(QPalette::Text, Qt::black);
    onYellow.palette.setColor(QPalette::HighlightedText, Qt::black);
    grid->defaultDrawColumnCell(canvas, onYellow, column, row);
}

}  // namespace

void TTolvariMainForm::ProductStringGridDrawColumnCell(QPainter* Canvas, const QStyleOptionViewItem& Option,
                                                       int Column, int Row)
{
    highlightSelectedRow(ProductStringGrid, Canvas, Option, Column, Row);
}

void TTolvariMainForm::SelectedProductstListStringGridDrawColumnCell(QPainter* Canvas,
                                                                     const QStyleOptionViewItem& Option,
                                                                     int Column, int Row)
{
    highlightSelectedRow(SelectedProductstListStringGrid, Canvas, Option, Column, Row);
}
