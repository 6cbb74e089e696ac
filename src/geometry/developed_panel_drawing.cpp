// Developed panel drawing on the drawing window's canvas.
#include "geometry/developed_panel_drawing.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane_geometry.h"

namespace korvane::geometry {

namespace {

// Panels that have developed arrays; anything else (a count read from a damaged design) is skipped.
bool IsDrawablePanel(int k) {
  return k >= 0 && k <= decltype(SailDesign::LowerLineX)::kHi1;
}

double PositiveTaper(const SailDesign& d, int i) {
  return d.PanelTaper(i) > 0 ? d.PanelTaper(i) : 0.0;
}

// Angle of the chord of seam line n between its two edge ends. A chord without length (no grid yet)
// leaves the panel unturned rather than turning it by an undefined angle.
double ChordAngle(const SailDesign& d, int n) {
  const double a = std::atan((d.SurfY(n, 35) - d.SurfY(n, 5)) / (d.SurfX(n, 35) - d.SurfX(n, 5)));
  return std::isfinite(a) ? a : 0.0;
}

class PanelPen {
 public:
  PanelPen(const SailDesign& d, Canvas& canvas, const PanelPlacement& p) : d_(d), pen_(canvas), p_(p) {}

  void Point(double x, double y) {
    Place(x, y);
    pen_.Point(x, y);
  }
  void LineTo(double x, double y) {
    Place(x, y);
    pen_.LineTo(x, y);
  }
  void Circle(double x, double y, double r) {
    Place(x, y);
    pen_.Circle(x, y, r);
  }

 private:
  void Place(double& x, double& y) const {
    RotatePoint(p_.cx, p_.cy, x, y, p_.angle);
    x = d_.ViewOriginX + d_.ViewScale * (x + p_.ox);
    y = d_.ViewOriginY + d_.ViewScale * (y + p_.oy);
  }

  const SailDesign& d_;
  DisplayPen pen_;
  PanelPlacement p_;
};

// The outline is the lower line and the guide line; the seam allowance is left to the sheets and the
// cutting files. firstLower is the lower-line point the pen starts on.
void DrawPanel(const SailDesign& d, Canvas& canvas, int k, Colour colour, int firstLower,
               const PanelPlacement& placement) {
  PanelPen pen(d, canvas, placement);
  canvas.SetForeColour(colour);
  pen.Point(d.LowerLineX(k, firstLower), d.LowerLineY(k, firstLower));
  for (int j = 5; j <= 35; ++j) pen.LineTo(d.LowerLineX(k, j), d.LowerLineY(k, j));
  pen.Point(d.LowerLineX(k, 5), d.LowerLineY(k, 5));
  for (int j = 0; j <= 40; ++j) {
    pen.LineTo(d.GuideLineX(k, j), d.GuideLineY(k, j));
    if (j == 2) pen.Circle(d.GuideLineX(k, j), d.GuideLineY(k, j), 30);  // marks the start end
  }
  pen.LineTo(d.LowerLineX(k, 35), d.LowerLineY(k, 35));
  canvas.SetForeColour(Rgb(0, 0, 0));  // black again for what is drawn next
}

}  // namespace

PanelPlacement CrossCutPanelPlacement(const SailDesign& d, int k) {
  double s = 0;
  for (int i = 1; i <= k; ++i) s += PositiveTaper(d, i) + d.SeamWidth;
  PanelPlacement p;
  p.ox = d.DevelopOriginX + d.SurfX(k, 35) - d.LowerLineX(k, 35);
  p.oy = d.DevelopOriginY + d.ClewY - d.ClothWidth / 2.0 +
         std::cos(d.LeechAngle / 2) * (static_cast<double>(k) * d.ClothWidth + s);
  p.cx = d.LowerLineX(k, 35);
  p.cy = d.LowerLineY(k, 35);
  // Panel 0 was aligned on its upper seam when developed, every other panel on its lower seam.
  p.angle = ChordAngle(d, k == 0 ? 1 : k);
  return p;
}

PanelPlacement VerticalCutPanelPlacement(const SailDesign& d, int k) {
  double s = 0;
  const int last = std::min<int>(d.PanelCount, decltype(SailDesign::PanelTaper)::kHi);
  for (int i = k; i <= last; ++i) s += PositiveTaper(d, i) + 1.5 * d.SeamWidth;
  PanelPlacement p;
  p.ox = d.DevelopOriginX + d.SurfX(k, 5) + s;
  p.oy = d.DevelopOriginY + d.SurfY(k, 5);
  p.cx = d.LowerLineX(k, 5);
  p.cy = d.LowerLineY(k, 5);
  p.angle = kPi / 2 + d.LeechAngle;
  return p;
}

void DrawDevelopedPanel(const SailDesign& d, Canvas& canvas, int k, Colour colour) {
  if (d.CutType == "VERTICALCUT") {
    DessinDevelop2(d, canvas, k, colour);
    return;
  }
  if (!IsDrawablePanel(k)) return;
  DrawPanel(d, canvas, k, colour, 0, CrossCutPanelPlacement(d, k));
}

void DessinDevelop2(const SailDesign& d, Canvas& canvas, int k, Colour colour) {
  if (!IsDrawablePanel(k)) return;
  DrawPanel(d, canvas, k, colour, 5, VerticalCutPanelPlacement(d, k));
}

}  // namespace korvane::geometry
