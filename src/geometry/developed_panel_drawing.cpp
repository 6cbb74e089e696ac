// Developed panel drawing on the drawing window's canvas.
#include "geometry/developed_panel_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/panel_mesh.h"
#include "geometry/plane_geometry.h"
#include "geometry/seam_lines.h"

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

// How far the radial cut's gores are moved apart: by this part of the way from the sail's middle
// to each gore's own. Two gores side by side move apart by this part of the distance between their
// middles, across the seam that divides them, which a gore's growth in development (a few per
// cent) does not close.
constexpr double kGoreSpread = 0.15;

// The middle of gore k in plan: the area centre of its ring L5..L35, U40..U0 (the mean of its
// points when it has no area).
PlanePoint GoreMiddle(const SailDesign& d, int k) {
  const PanelLines lines = PanelSeamLines(d, k);
  std::vector<PlanePoint> ring;
  for (int j = 5; j <= 35; ++j) ring.push_back({d.SurfX(lines.lower, j), d.SurfY(lines.lower, j)});
  for (int j = 40; j >= 0; --j) ring.push_back({d.SurfX(lines.upper, j), d.SurfY(lines.upper, j)});
  double twice = 0, sx = 0, sy = 0, mx = 0, my = 0;
  for (std::size_t n = 0; n < ring.size(); ++n) {
    const PlanePoint &a = ring[n], &b = ring[(n + 1) % ring.size()];
    const double c = a.x * b.y - b.x * a.y;
    twice += c;
    sx += (a.x + b.x) * c;
    sy += (a.y + b.y) * c;
    mx += a.x / static_cast<double>(ring.size());
    my += a.y / static_cast<double>(ring.size());
  }
  if (std::abs(twice) > 1e-9 * (1 + mx * mx + my * my)) return {sx / (3 * twice), sy / (3 * twice)};
  return {mx, my};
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

PanelPlacement RadialCutPanelPlacement(const SailDesign& d, int k) {
  const PanelLines lines = PanelSeamLines(d, k);
  const bool firstOfSection = k == 0 || RadialSection(d, k - 1) != RadialSection(d, k);
  const int line = firstOfSection ? lines.upper : lines.lower;
  const auto& dx = firstOfSection ? d.GuideLineX : d.LowerLineX;
  const auto& dy = firstOfSection ? d.GuideLineY : d.LowerLineY;
  // The developed chord of that line turned onto its chord in the sail, about its corner end.
  const double developed = std::atan2(dy(k, 35) - dy(k, 5), dx(k, 35) - dx(k, 5));
  const double inSail =
      std::atan2(d.SurfY(line, 35) - d.SurfY(line, 5), d.SurfX(line, 35) - d.SurfX(line, 5));
  PanelPlacement p;
  p.cx = dx(k, 5);
  p.cy = dy(k, 5);
  p.angle = std::isfinite(inSail - developed) ? inSail - developed : 0.0;
  // The sail's middle: that of the box round its corners.
  const double left = std::min({0.0, d.PeakX, d.ClewX}), right = std::max({0.0, d.PeakX, d.ClewX});
  const double low = std::min({0.0, d.LuffLength, d.PeakY, d.ClewY});
  const double high = std::max({0.0, d.LuffLength, d.PeakY, d.ClewY});
  const PlanePoint middle = GoreMiddle(d, k);
  p.ox = d.DevelopOriginX + d.SurfX(line, 5) - p.cx + kGoreSpread * (middle.x - (left + right) / 2);
  p.oy = d.DevelopOriginY + d.SurfY(line, 5) - p.cy + kGoreSpread * (middle.y - (low + high) / 2);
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
  if (IsRadialCut(d)) {
    if (k < PanelsOnGrid(d)) DrawPanel(d, canvas, k, colour, 5, RadialCutPanelPlacement(d, k));
    return;
  }
  DrawPanel(d, canvas, k, colour, 0, CrossCutPanelPlacement(d, k));
}

void DessinDevelop2(const SailDesign& d, Canvas& canvas, int k, Colour colour) {
  if (!IsDrawablePanel(k)) return;
  DrawPanel(d, canvas, k, colour, 5, VerticalCutPanelPlacement(d, k));
}

}  // namespace korvane::geometry
