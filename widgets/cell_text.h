#pragma once

class QPainter;
class QStyleOptionViewItem;

namespace widgets {

// Paints a grid cell that holds one line of text and nothing else exactly as Qt's Fusion style paints an
// item of a view, with one layout of the text where the style makes three (for the item's size, for its
// elision and for the drawing): a new page of a million-row grid is painted at every key of a search.
// False, with nothing painted, for any other cell or style; the caller then lets the style paint it.
// `option` is the item's option as the delegate has filled it in.
bool paintOneLineCell(QPainter* painter, const QStyleOptionViewItem& option);

}  // namespace widgets
