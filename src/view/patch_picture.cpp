// The corner patches picture: sail outline and patch plies on a Canvas.
#include "view/patch_picture.h"

#include <cmath>

#include "view/drawing_view.h"

namespace korvane::view {

bool SetPatchPictureScale(const SailDesign& d, Canvas& canvas) {
  // Negative, so that y grows upwards. With PeakY 5000 and ClewY 0 it is -5400, from top 5100 down
  // to -300; with ClewY -500 it is -5940 and the bottom drops to -840.
  const double scaleHeight = d.ClewY >= 0 ? -1.08 * d.PeakY : -1.08 * (d.PeakY - d.ClewY);
  const double w = canvas.Width(), h = canvas.Height();
  // Negated as a whole so that a size that is not a number is refused too, before the division by
  // h.
  if (!(w > 0 && h > 0 && std::isfinite(scaleHeight) && scaleHeight != 0)) return false;
  const double scaleWidth = (w / h) * -scaleHeight;
  const double left = -0.1 * d.LuffLength, top = 1.02 * d.PeakY;
  if (!(std::isfinite(scaleWidth) && std::isfinite(left) && std::isfinite(top))) return false;
  canvas.SetScale(left, top, left + scaleWidth, top + scaleHeight);
  return true;
}

// Clears the canvas, so the plies have to be drawn after it.
void DrawPatchSail(const SailDesign& d, Canvas& canvas) {
  canvas.Clear();
  canvas.SetForeColour(Rgb(0, 0, 0));
  canvas.SetLineStyle(LineStyle::Solid);
  canvas.SetLineWidth(1);
  for (OutlineEdge edge : {OutlineEdge::Luff, OutlineEdge::Gaff, OutlineEdge::Leech, OutlineEdge::Foot}) {
    // The leech runs from clew to peak, not on from the gaff's end, so each edge starts at its own
    // first corner.
    const EdgeVertices e = OutlineEdgeVertices(d, edge);
    DisplayPen pen(canvas);
    pen.MoveTo(e.first.x, e.first.y);
    for (const EdgeVertex& v : e.v) pen.LineTo(v.x, v.y);
  }
}

void DrawPatchPlies(const SailDesign& d, Canvas& canvas, int l) {
  if (l < 0 || l > 1) return;
  canvas.SetForeColour(PatchPlyColour(l));
  const int corners = d.ShortGaff ? 3 : 4;  // a short gaff has one patch for head and peak
  for (int c = 0; c < corners; ++c) {
    DisplayPen pen(canvas);
    pen.MoveTo(d.PatchX(l, c, 0), d.PatchY(l, c, 0));
    // Seven points, 0 to 6; k = 7 wraps to point 0 and closes the outline.
    for (int k = 1; k <= 7; ++k) pen.LineTo(d.PatchX(l, c, k % 7), d.PatchY(l, c, k % 7));
  }
  canvas.SetForeColour(Rgb(0, 0, 0));
}

}  // namespace korvane::view
