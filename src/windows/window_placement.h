// Where the dimensions dialog goes on the screen so that it leaves the drawing window free: its
// Quit button and the developed panels on the right of the picture stay in sight on a small screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace korvane {

// The dialog's top-left corner (of its frame), given the screen's available geometry, the drawing
// window's frame and the dialog's frame size. Its usual place is two thirds of the way across and
// down the free room of the screen; when that covers the drawing window it goes right of it, else
// below it, else as far right (and then down) as the screen allows, always inside the screen
// where it fits.
QPoint DimensionsDialogPlace(const QRect& available, const QRect& drawing, const QSize& dialog);

}  // namespace korvane
