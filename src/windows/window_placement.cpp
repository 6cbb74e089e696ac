// The dimensions dialog placed beside the drawing window.
#include "windows/window_placement.h"

#include <algorithm>

namespace korvane {

namespace {

constexpr int kGap = 8;  // pixels between the two windows

// v within lo..hi, lo winning when the room is too small.
int Within(int v, int lo, int hi) {
  return std::max(lo, std::min(v, hi));
}

}  // namespace

QPoint DimensionsDialogPlace(const QRect& available, const QRect& drawing, const QSize& dialog) {
  const int maxX = available.left() + available.width() - dialog.width();
  const int maxY = available.top() + available.height() - dialog.height();
  const QPoint usual(available.left() + 2 * (available.width() - dialog.width()) / 3,
                     available.top() + 2 * (available.height() - dialog.height()) / 3);
  if (!QRect(usual, dialog).intersects(drawing)) return usual;

  const int right = drawing.left() + drawing.width() + kGap;  // just right of the drawing window
  const int below = drawing.top() + drawing.height() + kGap;
  if (right <= maxX) return {right, Within(usual.y(), available.top(), maxY)};
  if (below <= maxY) return {Within(usual.x(), available.left(), maxX), below};
  // No room beside it: as far right as the screen goes, which leaves the most of the drawing
  // window's left side (the picture) in sight, and no higher than the drawing's buttons need.
  return {Within(right, available.left(), maxX), Within(usual.y(), available.top(), maxY)};
}

}  // namespace korvane
