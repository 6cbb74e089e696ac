// Sail drawing print: the sail in its design frame, luff vertical, tack at the page fit's origin.
#include "print/sail_drawing_print.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "geometry/edges.h"
#include "geometry/panel_mesh.h"
#include "geometry/plane_geometry.h"
#include "geometry/seam_lines.h"
#include "model/vb_numerics.h"
#include "print/sheet_space.h"

namespace korvane::print {

PagePlacement PageFit(const SailDesign& d, const PrintSurface& printer) {
  const double w = static_cast<double>(printer.PageWidth());
  const double h = static_cast<double>(printer.PageHeight());
  const double pw = 0.9 * w - 300;
  const double ph = 0.9 * h - 300;
  const double lr = d.LuffRound > 0 ? d.LuffRound : 0;
  const double sx = pw / (lr + d.LeechLength + d.ClothWidth / 2.0);
  const double top = d.PeakY + d.ClothWidth / 2.0;
  double below = 0;
  if (d.ClewY < 0) below = std::abs(d.ClewY);
  if (d.FootRound - d.ClewY / 2 > below) below = d.FootRound - d.ClewY / 2;
  const double sy = ph / (top + below);
  const double s = sx < sy ? sx : sy;
  return {.originX = (pw - s * (d.ClewX + lr)) / 2 + 100,
          .originY = (ph + s * (top - below)) / 2,
          .s = s,
          .yFactor = -s};
}

int PrintablePanels(const SailDesign& d) {
  return std::clamp(static_cast<int>(d.PanelCount), 0, decltype(d.LowerLineX)::kHi1 + 1);
}

namespace {

struct Mapping {
  double originX, originY, s;
  double X(double x) const { return static_cast<float>(originX + s * x); }
  double Y(double y) const { return static_cast<float>(originY - s * y); }
};

// One edge from (x1, y1) to (x2, y2): a point at the first corner and 21 vertices pushed sideways
// by round(k), k = 0..20.
template <typename Round>
void PrintEdge(PrintSurface& p, SheetSpace& space, const Mapping& m, double x1, double y1, double x2,
               double y2, Round round) {
  p.Point(m.X(x1), m.Y(y1));
  for (int k = 0; k <= 20; ++k) {
    const double t = k / 20.0;
    double vx = x1 + t * (x2 - x1);
    double vy = y1 + t * (y2 - y1);
    geometry::OffsetPoint(x1, y1, vx, vy, round(k, t));
    space.AddLine(p.CurrentX(), p.CurrentY(), m.X(vx), m.Y(vy));
    p.LineTo(m.X(vx), m.Y(vy));
  }
}

using Polygon = std::vector<std::pair<double, double>>;

bool Inside(const Polygon& poly, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const auto& [xi, yi] = poly[i];
    const auto& [xj, yj] = poly[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// Where the number of panel n goes: at (x, y) when nothing printed lies there; otherwise centred
// between the panel's two seam lines, at its middle or as near to it along the panel as a free
// place is (centres are print positions, nearest first; round the last one the search goes
// farther). A number never moves into another panel: outside its own it may only stand off the
// sail. A panel without such a free place keeps (x, y).
void NumberPlace(const PrintSurface& p, const SheetSpace& space, const std::string& text,
                 const std::vector<std::pair<double, double>>& centres, const std::vector<Polygon>& panels,
                 int n, double& x, double& y) {
  const double w = p.TextWidth(text), h = p.TextHeight(text);
  const TextMeasures measures = MeasureText(p, text);
  auto free = [&](double tx, double ty) {
    return space.IsFree(InkAt(measures, tx, ty), std::numeric_limits<std::size_t>::max(), 5);
  };
  auto ownPlace = [&](double tx, double ty) {
    const double cx = tx + w / 2, cy = ty + h / 2;
    if (Inside(panels[static_cast<std::size_t>(n - 1)], cx, cy)) return true;
    for (const Polygon& other : panels) {
      if (Inside(other, cx, cy)) return false;
    }
    return true;
  };
  if (free(x, y)) return;
  constexpr double kStep = 30;
  for (std::size_t c = 0; c < centres.size(); ++c) {
    const double cx = centres[c].first - w / 2, cy = centres[c].second - h / 2;
    const int rings = c + 1 < centres.size() ? 3 : 15;
    for (int ring = 0; ring <= rings; ++ring) {
      for (int i = -ring; i <= ring; ++i) {
        for (int j = -ring; j <= ring; ++j) {
          if (std::max(std::abs(i), std::abs(j)) != ring) continue;  // the ring's border only
          const double tx = cx + i * kStep, ty = cy + j * kStep;
          if (free(tx, ty) && ownPlace(tx, ty)) {
            x = tx;
            y = ty;
            return;
          }
        }
      }
    }
  }
}

// The cubic round of an edge whose largest round lies at the stored position pos (per cent).
struct CubicRound {
  explicit CubicRound(double pos) : p(pos / 100) {
    double q = p;  // the coefficients use the position limited to 0.3 .. 0.7, u does not
    coefficients = geometry::EdgeRoundCoefficients(q);
  }
  double operator()(double t) const {
    const double u = t - p;
    return coefficients.c + coefficients.b * u * u + coefficients.a * u * u * u;
  }
  double p;
  geometry::RoundCoefficients coefficients{};
};

double Parabola(int k) {
  return 1 - (k / 10.0 - 1) * (k / 10.0 - 1);
}

}  // namespace

void PrintSailDrawing(const SailDesign& d, PrintSurface& p) {
  const PagePlacement fit = PageFit(d, p);
  const Mapping m{fit.originX, fit.originY, fit.s};
  const double w = static_cast<double>(p.PageWidth());
  const double h = static_cast<double>(p.PageHeight());

  p.SetCurrentX(0.9 * w - p.TextWidth(std::string(kProgramTitle) + "n"));
  p.SetCurrentY(0.02 * h);
  p.Print(kProgramTitle, true);
  p.SetCurrentX(0.9 * w - p.TextWidth(d.SailName + "n"));
  p.Print(d.SailName, true);

  p.SetLineStyle(LineStyle::Solid);
  p.SetLineWidth(2);
  p.SetCurrentY(p.CurrentY() + 100);

  const bool longBar = 0.8 * w > 1000 * m.s + m.originX;
  const double length = longBar ? 1000 : 200;
  const double xb = 0.9 * w - length * m.s;
  p.SetCurrentX(xb);
  p.Print(longBar ? " 1000 mm" : " 200 mm", true);
  const double y = p.CurrentY();
  p.Box(xb, y + 50, xb + length * m.s, y + 150);

  const CubicRound luff(d.LuffRoundPos), leech(d.LeechRoundPos);
  p.SetLineWidth(4);
  SheetSpace space(w, h);
  PrintEdge(p, space, m, 0, 0, 0, d.LuffLength, [&](int, double t) { return d.LuffRound * luff(t); });
  p.SetLineWidth(2);
  PrintEdge(p, space, m, 0, d.LuffLength, d.PeakX, d.PeakY,
            [&](int k, double) { return d.GaffRound * Parabola(k); });
  PrintEdge(p, space, m, d.ClewX, d.ClewY, d.PeakX, d.PeakY,
            [&](int, double t) { return -d.LeechRound * leech(t); });
  PrintEdge(p, space, m, 0, 0, d.ClewX, d.ClewY, [&](int k, double) { return -d.FootRound * Parabola(k); });

  const int panels = std::min(PrintablePanels(d), geometry::PanelsOnGrid(d));
  const bool radial = geometry::IsRadialCut(d);
  if (panels > 1) {
    p.SetLineWidth(1);
    p.SetLineStyle(LineStyle::Dash);
    const int lastLine = geometry::PanelSeamLines(d, panels - 1).upper;
    for (int i : geometry::InteriorSeamLines(d)) {
      if (i >= lastLine) break;
      p.Point(m.X(d.SurfX(i, 5)), m.Y(d.SurfY(i, 5)));
      space.AddLine(p.CurrentX(), p.CurrentY(), m.X(d.SurfX(i, 35)), m.Y(d.SurfY(i, 35)));
      p.LineTo(m.X(d.SurfX(i, 35)), m.Y(d.SurfY(i, 35)));
    }
    // The radial cut's section seams, from the centre out to the edges.
    for (const std::vector<PlanePoint>& seam : geometry::RadialSectionSeams(d)) {
      for (std::size_t n = 0; n < seam.size(); ++n) {
        const double sx = m.X(seam[n].x), sy = m.Y(seam[n].y);
        if (n == 0) {
          p.Point(sx, sy);
        } else {
          space.AddLine(p.CurrentX(), p.CurrentY(), sx, sy);
          p.LineTo(sx, sy);
        }
      }
    }
    p.SetLineStyle(LineStyle::Solid);
    // Each panel as the polygon of its two bounding lines, in print positions; a radial gore as its
    // ring, the start part of its lower line bounding nothing.
    std::vector<Polygon> outlines(static_cast<std::size_t>(panels));
    for (int n = 1; n <= panels; ++n) {
      const auto [lo, up] = geometry::PanelSeamLines(d, n - 1);
      Polygon& poly = outlines[static_cast<std::size_t>(n - 1)];
      for (int j = radial ? 5 : 0; j <= (radial ? 35 : 40); ++j)
        poly.emplace_back(m.X(d.SurfX(lo, j)), m.Y(d.SurfY(lo, j)));
      for (int j = 40; j >= 0; --j) poly.emplace_back(m.X(d.SurfX(up, j)), m.Y(d.SurfY(up, j)));
    }
    for (int n = 1; n <= panels; ++n) {
      const geometry::PanelLines lines = geometry::PanelSeamLines(d, n - 1);
      const int lo = lines.lower, up = lines.upper;
      const std::string text = FormatPattern(n, "0");
      auto between = [&](int j) {
        return std::pair{m.X((d.SurfX(lo, j) + d.SurfX(up, j)) / 2),
                         m.Y((d.SurfY(lo, j) + d.SurfY(up, j)) / 2)};
      };
      double nx = m.X((d.SurfX(lo, 30) + d.SurfX(up, 10)) / 2);
      double ny = m.Y((d.SurfY(up, 30) + d.SurfY(lo, 15)) / 2);
      std::vector<std::pair<double, double>> centres;
      if (radial) {
        // A gore is widest at its far end: its number starts two thirds of the way out, centred.
        const auto [cx, cy] = between(geometry::FromCorner(d, n - 1, 25));
        nx = cx - p.TextWidth(text) / 2;
        ny = cy - p.TextHeight(text) / 2;
        for (int j : {25, 22, 28, 19, 31, 16, 33, 13, 25})
          centres.push_back(between(geometry::FromCorner(d, n - 1, j)));
      } else {
        for (int j : {20, 17, 23, 14, 26, 11, 29, 8, 32, 20}) centres.push_back(between(j));
      }
      NumberPlace(p, space, text, centres, outlines, n, nx, ny);
      space.AddText(TextInk(p, text, nx, ny));
      p.Point(nx, ny);
      p.Print(text, true);
    }
  }
  p.EndDoc();
}

}  // namespace korvane::print
