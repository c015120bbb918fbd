#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace widgets {

enum Anchor { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };

// Places a control at its design geometry inside a parent of the given design size and keeps its
// distance to the anchored edges when the parent is resized: anchored on both opposite edges it
// stretches, on the far edge alone it moves.
void placeAnchored(QWidget* widget, const QRect& geometry, int anchors, QSize parentDesignSize);

// A new design width for a control placed with placeAnchored: kept through later resizes of its parent.
void setAnchoredWidth(QWidget* widget, int width);

}  // namespace widgets
