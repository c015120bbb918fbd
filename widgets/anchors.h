#pragma once

#include <QRect>

class QWidget;

namespace widgets {

enum Anchor { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };

// Places a control at its design geometry inside a parent of the given design size and keeps its
// distance to the anchored edges when the parent is resized: anchored on both opposite edges it
// stretches, on the far edge alone it moves.
void placeAnchored(QWidget* widget, const QRect& geometry, int anchors, QSize parentDesignSize);

}  // namespace widgets
