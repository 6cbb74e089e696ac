// How model millimetres become display positions of the drawing window: the area's user scale, the
// fit, the flat mapping and the seam-line view turned by azimuth or elevation.
#include <algorithm>
#include <cmath>
#include <set>

#include "geometry/panel_mesh.h"
#include "geometry/plane_geometry.h"
#include "geometry/seam_lines.h"
#include "model/vb_numerics.h"
#include "view/drawing_view.h"

namespace korvane::view {

namespace {

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kCaptionMoved = Rgb(255, 50, 0);  // the angle of a bar away from 0

bool Finite(double v) {
  return std::isfinite(v);
}

// Grid lines the record holds; a count beyond them (a damaged design) stops at the last one.
constexpr int kLastGridLine = decltype(SailDesign::SurfX)::kHi1;

// The line that closes line i's outline at its two ends: the lower line of the panel whose upper
// line it is (i - 1 but in the radial cut); none (-1) for a line that is no panel's upper line, the
// foot and each radial section's first line.
int LineBelow(const SailDesign& d, int i) {
  if (!geometry::IsRadialCut(d)) return i - 1;
  for (int k = 0; k < d.PanelCount; ++k) {
    const geometry::PanelLines lines = geometry::PanelSeamLines(d, k);
    if (lines.upper == i) return lines.lower;
    if (lines.upper > i) break;
  }
  return -1;
}

}  // namespace

UserScale ResizeScale(double width, double height) {
  return {-0.05 * width, 1.05 * height, 1.05 * width, -0.05 * height};
}

bool ApplyResizeScale(Canvas& canvas) {
  const double w = canvas.Width(), h = canvas.Height();
  // A window smaller than its layout leaves the area without width or height: a scale built on it
  // would be degenerate, so the area keeps the one it had.
  if (!(w > 0 && h > 0 && Finite(w) && Finite(h))) return false;
  const UserScale s = ResizeScale(w, h);
  canvas.SetScale(s.left, s.top, s.right, s.bottom);
  return true;
}

PlanePoint AreaToDisplay(double areaWidth, double areaHeight, double xw, double yw) {
  const UserScale s = ResizeScale(areaWidth, areaHeight);
  return {s.left + xw * 1.1, s.top - yw * 1.1};
}

bool FitFor(const SailDesign& d, double areaWidth, double areaHeight, FittedView& fit) {
  const double wPrime = areaWidth - 100, hPrime = areaHeight - 100;

  double spanX = 2.3 * d.ClewX;
  double bulge = std::sin(-d.LuffRake) * d.LuffLength + d.LuffRound;
  if (bulge > 0) {
    spanX += bulge;
  } else {
    bulge = 0;
  }

  double top = std::cos(-d.LuffRake) * d.PeakY + d.ClothWidth / 2.0;
  if (d.LuffRake < 0) top += std::sin(-d.LuffRake) * d.PeakX;

  const double low = std::sin(-d.LuffRake) * d.ClewX + d.ClewY;
  double below = 0, developY = 0;
  if (low < 0) {
    below = -low;
    developY = low;
  }
  if (d.FootRound - d.ClewY / 2 > below) below = d.FootRound - d.ClewY / 2;
  below += d.ClothWidth / 2.0;

  // An empty area or an empty span leaves the scale undefined: keep the view as it was.
  const double spanY = top + below;
  if (!(wPrime > 0 && hPrime > 0 && spanX > 0 && spanY > 0)) return false;
  const double scaleX = wPrime / spanX, scaleY = hPrime / spanY;
  const double s = scaleX < scaleY ? scaleX : scaleY;

  double ox = 0, oy = 0;
  if (below > 0) oy += s * below;
  if (bulge > 0) ox += s * bulge;
  const double developX = (areaWidth - 100) / s - (1.1 * d.ClewX + bulge);
  if (!(s > 0 && Finite(s) && Finite(ox) && Finite(oy) && Finite(developX) && Finite(developY))) return false;

  fit = {ox, oy, s, developX, developY};
  return true;
}

bool FitView(SailDesign& d, double areaWidth, double areaHeight, double& originX, double& originY,
             double& scale) {
  FittedView fit;
  if (!FitFor(d, areaWidth, areaHeight, fit)) return false;
  originX = fit.originX;
  originY = fit.originY;
  scale = fit.scale;
  d.DevelopOriginX = fit.developX;
  d.DevelopOriginY = fit.developY;
  return true;
}

bool FitView(SailDesign& d, const Canvas& canvas) {
  return FitView(d, canvas.Width(), canvas.Height(), d.ViewOriginX, d.ViewOriginY, d.ViewScale);
}

PlanePoint FlatMap(const SailDesign& d, double x, double y) {
  geometry::RotatePoint(0, 0, x, y, -d.LuffRake);
  return {d.ViewOriginX + d.ViewScale * x, d.ViewOriginY + d.ViewScale * y};
}

PlanePoint SeamViewPoint(const SailDesign& d, int i, int j, double azimuth, double elevation) {
  double x = d.SurfX(i, j), y = d.SurfY(i, j);
  const double z = d.SurfZ(i, j);
  geometry::RotatePoint(0, 0, x, y, -d.LuffRake);
  const double cx = d.ClewX / 2, cy = d.LuffLength / 2;
  const double X = (x - cx) * std::cos(azimuth) + z * std::sin(azimuth);
  const double Y = (y - cy) * std::cos(elevation) + z * std::sin(elevation);
  return {(X + cx) * d.ViewScale + d.ViewOriginX, (Y + cy) * d.ViewScale + d.ViewOriginY};
}

void DrawSeamLine(const SailDesign& d, Canvas& canvas, const DrawingView& view, int i, double azimuth,
                  double elevation) {
  if (i < 0 || i > kLastGridLine) return;
  canvas.SetLineStyle(LineStyle::Solid);
  canvas.SetForeColour(kBlack);

  // Caption in the top margin, centred; a bar away from 0 shows its angle in orange-red.
  DisplayPen pen(canvas);
  pen.MoveTo(0.5 * canvas.Width(), canvas.Height() + 100);
  if (pen.AtPoint()) {
    canvas.SetForeColour(view.HScroll1 != 0 ? kCaptionMoved : kBlack);
    canvas.Print("azimuth=" + NumberText(Int(azimuth * kDegPerRad + 90 + 0.5)), false);
    canvas.SetForeColour(view.VScroll1 != 0 ? kCaptionMoved : kBlack);
    canvas.Print("   elevation=" + NumberText(Int(elevation * kDegPerRad + 0.5)), true);
    canvas.SetForeColour(kBlack);
  }

  PlanePoint at;
  auto segmentTo = [&](int line, int j) {
    at = SeamViewPoint(d, line, j, azimuth, elevation);
    pen.LineTo(at.x, at.y, kBlue);
  };
  const int below = LineBelow(d, i);
  if (below < 0) {
    // The foot whole; a radial section's first line only as far as its seam goes, its end part
    // bounding no gore.
    const int last = geometry::IsRadialCut(d) ? 35 : 40;
    at = SeamViewPoint(d, i, 0, azimuth, elevation);
    pen.MoveTo(at.x, at.y);
    for (int j = 0; j <= last; ++j) segmentTo(i, j);
    return;
  }
  // Each panel outline is closed at the luff and at the leech by the line below (in the radial
  // cut at the gore's corner and along the section's far boundary, which so shows the section
  // seams).
  at = SeamViewPoint(d, below, 5, azimuth, elevation);
  pen.MoveTo(at.x, at.y);
  for (int j = 0; j <= 40; ++j) {
    segmentTo(i, j);
    if (j == 2) pen.Circle(at.x, at.y, 30);  // marks the luff end of the seam
  }
  segmentTo(below, 35);
}

void DrawSeamLines(const SailDesign& d, Canvas& canvas, const DrawingView& view, double azimuth,
                   double elevation) {
  if (geometry::IsRadialCut(d)) {
    // Each gore's two lines, every line once, section by section.
    std::set<int> lines;
    for (int k = 0, n = geometry::PanelsOnGrid(d); k < n; ++k) {
      const geometry::PanelLines p = geometry::PanelSeamLines(d, k);
      lines.insert({p.lower, p.upper});
    }
    for (int i : lines) DrawSeamLine(d, canvas, view, i, azimuth, elevation);
    return;
  }
  const int last = std::min<int>(d.PanelCount, kLastGridLine);
  for (int i = 0; i <= last; ++i) DrawSeamLine(d, canvas, view, i, azimuth, elevation);
}

}  // namespace korvane::view
