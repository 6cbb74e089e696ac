// The drawing window's scroll bars and mouse: turning the seam view, zoom to a box and pan.
#include <algorithm>
#include <cmath>

#include "geometry/developed_panel_drawing.h"
#include "view/drawing_view.h"

namespace korvane::view {

namespace {

constexpr Colour kGreen = Rgb(0, 255, 0);
constexpr Colour kMagenta = Rgb(255, 0, 255);

// The sail diagonal is never zoomed beyond this many display units.
constexpr double kLargestDiagonal = 264000;

// A position outside the bar's range is pulled to the nearer end, so the angle derived from it
// stays within the limits of kScrollMin and kScrollMax.
int BarPosition(int pos) {
  return std::clamp(pos, kScrollMin, kScrollMax);
}

// The converted values are thrown away; what counts is whether both coordinates fit the single
// precision of the display. The mouse handlers ask this before they store a position.
bool Drawable(double x, double y) {
  double sx, sy;
  return DisplayPen::Single(x, sx) && DisplayPen::Single(y, sy);
}

// The rubber band and its lines, in single precision like every other display position.
void BandBox(Canvas& canvas, double x1, double y1, double x2, double y2) {
  double a, b, c, e;
  if (DisplayPen::Single(x1, a) && DisplayPen::Single(y1, b) && DisplayPen::Single(x2, c) &&
      DisplayPen::Single(y2, e))
    canvas.Box(a, b, c, e, kGreen, false);
}

void BandLine(Canvas& canvas, double x1, double y1, double x2, double y2) {
  DisplayPen pen(canvas);
  pen.MoveTo(x1, y1);
  pen.LineTo(x2, y2, kMagenta);
}

// Enlarges the view so that the dragged box fills the area. The corners are sorted in the view
// itself, so a box drawn towards the upper left gives the same zoom as one drawn the other way.
void ZoomToBox(SailDesign& d, const Canvas& canvas, DrawingView& v) {
  if (v.DragStartX > v.DragCurX) std::swap(v.DragStartX, v.DragCurX);
  if (v.DragStartY > v.DragCurY) std::swap(v.DragStartY, v.DragCurY);
  const double dx = v.DragCurX - v.DragStartX, dy = v.DragCurY - v.DragStartY;
  if (!(dx > 300)) return;  // too narrow a box is taken for a click

  const double w = canvas.Width(), h = canvas.Height();
  const double areaWidth = 1.1 * w;  // the width in display units, for both directions
  // The longer side of the box ends up at 0.9 of areaWidth. With w = 10000 and a box of 3000 by
  // 2000, f = 9900 / 3000 = 3.3. The width test above keeps both divisors over 300.
  double f = dy < dx ? 0.9 * areaWidth / dx : 0.9 * areaWidth / dy;
  // Limits the zoom by the size the diagonal would reach. With ViewScale 2, DiagLength 10000 and f
  // = 20 it would be 400000, so f becomes 264000 / 20000 = 13.2.
  if (d.ViewScale * d.DiagLength * f > kLargestDiagonal) f = kLargestDiagonal / (d.ViewScale * d.DiagLength);

  // Brings the centre of the box to the centre of the canvas. With w = 10000, box centre 4000,
  // origin 1000 and f = 2, ox = 5000 - 3000 * 2 = -1000, and the point lands at -1000 + 6000 =
  // 5000.
  const double ox = w / 2 - ((v.DragStartX + v.DragCurX) / 2 - d.ViewOriginX) * f;
  const double oy = h / 2 - ((v.DragStartY + v.DragCurY) / 2 - d.ViewOriginY) * f;
  const double scale = d.ViewScale * f;
  // Origin and scale are stored together or not at all, since a mix of old and new values would
  // misplace the drawing.
  if (!(std::isfinite(ox) && std::isfinite(oy) && std::isfinite(scale))) return;
  d.ViewOriginX = ox;
  d.ViewOriginY = oy;
  d.ViewScale = scale;
}

}  // namespace

void OnHScrollChange(SailDesign& d, Canvas& canvas, DrawingView& view, int pos) {
  view.HScroll1 = BarPosition(pos);
  // A bar step is a hundredth of a radian: position 50 turns the view by 0.5. CommonRedraw derives
  // its angles from the bar positions again, so later redraws keep this view.
  view.Azimuth = view.HScroll1 / 100.0;
  // Only the thumb of the other bar moves back; its own change handling does not run.
  view.VScroll1 = 0;
  d.PanelsDeveloped = false;
  canvas.Clear();
  DrawSeamLines(d, canvas, view, view.Azimuth, 0);
  canvas.Refresh();
}

void OnVScrollChange(SailDesign& d, Canvas& canvas, DrawingView& view, int pos) {
  view.VScroll1 = BarPosition(pos);
  view.Elevation = view.VScroll1 / 100.0;
  view.HScroll1 = 0;
  d.PanelsDeveloped = false;
  canvas.Clear();
  DrawSeamLines(d, canvas, view, 0, view.Elevation);
  canvas.Refresh();
}

void OnMouseDown(SailDesign&, Canvas& canvas, DrawingView& view, int button, double x, double y) {
  if (button != kLeftButton && button != kRightButton) return;
  if (!Drawable(x, y)) return;
  // Start and current position begin equal, so the first move has a previous band without extent
  // to draw over.
  view.DragStartX = view.DragCurX = x;
  view.DragStartY = view.DragCurY = y;
  canvas.SetXorMode(true);  // the rubber band removes itself when drawn again
}

void OnMouseMove(SailDesign&, Canvas& canvas, DrawingView& view, int button, double x, double y) {
  if (button != kLeftButton && button != kRightButton) return;
  if (!Drawable(x, y)) return;
  // The old end point is saved before it is overwritten, because the band disappears only when it
  // is drawn again in XOR mode at the same coordinates.
  view.DragPrevX = view.DragCurX;
  view.DragPrevY = view.DragCurY;
  view.DragCurX = x;
  view.DragCurY = y;
  const double sx = view.DragStartX, sy = view.DragStartY;
  const double px = view.DragPrevX, py = view.DragPrevY;
  if (button == kLeftButton) {
    BandBox(canvas, sx, sy, px, py);
    BandBox(canvas, sx, sy, x, y);
    BandLine(canvas, (sx + px) / 2, sy, (sx + px) / 2, py);
    BandLine(canvas, (sx + x) / 2, sy, (sx + x) / 2, y);
    BandLine(canvas, sx, (sy + py) / 2, px, (sy + py) / 2);
    BandLine(canvas, sx, (sy + y) / 2, x, (sy + y) / 2);
  } else {
    BandLine(canvas, sx, sy, px, py);
    BandLine(canvas, sx, sy, x, y);
  }
  canvas.Refresh();
}

void OnMouseUp(SailDesign& d, Canvas& canvas, DrawingView& view, int button, double x, double y) {
  if (button != kLeftButton && button != kRightButton) return;
  // XOR mode ends before the redraw, which must paint normally. A release at an undrawable
  // position leaves origin and scale alone but still redraws.
  canvas.SetXorMode(false);
  if (Drawable(x, y)) {
    view.DragCurX = x;
    view.DragCurY = y;
    if (button == kRightButton) {
      // Panning adds the drag distance to the origin and leaves the scale alone: a drag from 2000
      // to 2600 moves the drawing by 600.
      const double ox = d.ViewOriginX + view.DragCurX - view.DragStartX;
      const double oy = d.ViewOriginY + view.DragCurY - view.DragStartY;
      if (std::isfinite(ox) && std::isfinite(oy)) {
        d.ViewOriginX = ox;
        d.ViewOriginY = oy;
      }
    } else {
      ZoomToBox(d, canvas, view);
    }
  }
  CommonRedraw(d, canvas, view);
}

void CommonRedraw(SailDesign& d, Canvas& canvas, const DrawingView& view) {
  canvas.Clear();
  RedrawView(d, canvas, view, d.ViewMode);
  DrawSeamLines(d, canvas, view, view.HScroll1 / 100.0, view.VScroll1 / 100.0);
  if (d.PanelsDeveloped) {
    for (int k = 0; k <= d.PanelCount - 1; ++k)
      geometry::DrawDevelopedPanel(d, canvas, k, kDevelopedPanelColour);
  }
  canvas.Refresh();
}

}  // namespace korvane::view
