// The wheel and View-menu zoom of the drawing window, kept relative to the fitted picture.
#include "view/view_zoom.h"

#include <cmath>

namespace korvane::view {

namespace {

// The box zoom's limit: the sail diagonal never longer than this many display units.
constexpr double kLargestDiagonal = 264000;

bool Finite(double v) {
  return std::isfinite(v);
}

}  // namespace

double WheelFactor(double steps) {
  return std::pow(kZoomStep, steps);
}

void ApplyKeptView(SailDesign& d, const KeptView& kept) {
  if (kept.IsIdentity()) return;
  const double scale = kept.Zoom * d.ViewScale;
  const double ox = kept.OffsetX + kept.Zoom * d.ViewOriginX;
  const double oy = kept.OffsetY + kept.Zoom * d.ViewOriginY;
  if (!(Finite(scale) && scale > 0 && Finite(ox) && Finite(oy))) return;
  d.ViewScale = scale;
  d.ViewOriginX = ox;
  d.ViewOriginY = oy;
}

void KeepView(const SailDesign& d, const Canvas& canvas, DrawingView& view) {
  FittedView fit;
  if (!FitFor(d, canvas.Width(), canvas.Height(), fit)) return;
  if (d.ViewScale == fit.scale && d.ViewOriginX == fit.originX && d.ViewOriginY == fit.originY) {
    view.Kept = {};
    return;
  }
  KeptView k;
  k.Zoom = d.ViewScale / fit.scale;
  k.OffsetX = d.ViewOriginX - k.Zoom * fit.originX;
  k.OffsetY = d.ViewOriginY - k.Zoom * fit.originY;
  if (Finite(k.Zoom) && k.Zoom > 0 && Finite(k.OffsetX) && Finite(k.OffsetY)) view.Kept = k;
}

bool ZoomAbout(SailDesign& d, const Canvas& canvas, DrawingView& view, double factor, double x, double y) {
  if (!(Finite(factor) && factor > 0 && Finite(x) && Finite(y))) return false;
  const double s = d.ViewScale;
  if (!(Finite(s) && s > 0)) return false;
  FittedView fit;
  const bool fitted = FitFor(d, canvas.Width(), canvas.Height(), fit);
  if (factor > 1 && Finite(d.DiagLength) && d.DiagLength > 0) {
    const double room = kLargestDiagonal / (s * d.DiagLength);
    if (factor > room) factor = room;
  }
  if (factor < 1 && fitted) {
    const double room = kLeastZoom * fit.scale / s;
    if (factor < room) factor = room;
  }
  // Already at a limit in the asked direction (or beyond it, zoomed there by a box).
  if (!(factor > 0) || factor == 1) return false;
  const double scale = s * factor;
  const double ox = x - factor * (x - d.ViewOriginX);
  const double oy = y - factor * (y - d.ViewOriginY);
  if (!(Finite(scale) && Finite(ox) && Finite(oy))) return false;
  d.ViewScale = scale;
  d.ViewOriginX = ox;
  d.ViewOriginY = oy;
  KeepView(d, canvas, view);
  return true;
}

void ZoomAt(SailDesign& d, Canvas& canvas, DrawingView& view, double factor, double x, double y) {
  if (ZoomAbout(d, canvas, view, factor, x, y)) CommonRedraw(d, canvas, view);
}

PlanePoint SailMiddle(const SailDesign& d) {
  return {d.ViewOriginX + d.ViewScale * d.ClewX / 2, d.ViewOriginY + d.ViewScale * d.LuffLength / 2};
}

void ZoomAtSailMiddle(SailDesign& d, Canvas& canvas, DrawingView& view, double factor) {
  const PlanePoint m = SailMiddle(d);
  if (Finite(m.x) && Finite(m.y)) {
    ZoomAt(d, canvas, view, factor, m.x, m.y);
  } else {
    // The area spans -5 % .. 105 % of its size in display units (ResizeScale): its middle is at half.
    ZoomAt(d, canvas, view, factor, canvas.Width() / 2, canvas.Height() / 2);
  }
}

void FitToArea(SailDesign& d, Canvas& canvas, DrawingView& view) {
  view.Kept = {};
  FitView(d, canvas);
  CommonRedraw(d, canvas, view);
}

}  // namespace korvane::view
