// The steps both panel layouts share: the taper table, clearing a pass, the straight part of a
// seam, developing the panels and the fit check; and the width of a developed panel on the cloth.
#include "geometry/layout_steps.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/edges.h"
#include "geometry/layouts.h"
#include "geometry/mould.h"
#include "geometry/panel_check.h"
#include "geometry/panel_development.h"
#include "model/vb_numerics.h"

namespace korvane::geometry {

double PanelCuttingWidth(const SailDesign& d, int k) {
  double m = 0;
  for (int j = 5; j <= 35; ++j) {
    const double y = d.UpperLineY(k, j);
    if (std::isfinite(y) && y > m) m = y;
  }
  return m;
}

std::vector<PanelExcess> PanelsWiderThanCloth(const SailDesign& d) {
  std::vector<PanelExcess> wide;
  for (const PanelProblem& p : CheckPanels(d)) {
    if (p.kind == PanelProblemKind::OutsideCloth) wide.push_back({p.panel, p.amount});
  }
  return wide;
}

namespace layout_steps {

void BuildTaperTable(SailDesign& d, double panelEstimate) {
  d.PanelTaper.Fill(0);
  // A leech (or foot) shorter than half a cloth would give n = 0, and more than 91 panels would run
  // past the table; the layout stops at 71 panels anyway, so the limits change nothing that is cut.
  double n = std::isfinite(panelEstimate) ? RoundHalfEven(panelEstimate) : 91;
  n = std::clamp(n, 1.0, 91.0);
  const int last = static_cast<int>(n);
  for (int i = 0; i <= last; ++i) d.PanelTaper(i) = (1 - i / n) * (d.ClothWidth * 0.02);
}

void ClearGridAndDevelopment(SailDesign& d) {
  d.SurfX.Fill(0);
  d.SurfY.Fill(0);
  d.SurfZ.Fill(0);
  d.LowerLineX.Fill(0);
  d.LowerLineY.Fill(0);
  d.GuideLineX.Fill(0);
  d.GuideLineY.Fill(0);
  d.StraighteningArea.Fill(0);
}

void FillStraightSeam(SailDesign& d, int i) {
  const double x5 = d.SurfX(i, 5), y5 = d.SurfY(i, 5);
  const double dx = d.SurfX(i, 35) - x5, dy = d.SurfY(i, 35) - y5;
  std::array<double, 29> x, y, z;
  for (int j = 6; j <= 34; ++j) {
    x[j - 6] = x5 + dx * (j - 5) / 30;
    y[j - 6] = y5 + dy * (j - 5) / 30;
    d.SurfX(i, j) = x[j - 6];
    d.SurfY(i, j) = y[j - 6];
  }
  SurfaceDepths(d, x, y, z);
  for (int j = 6; j <= 34; ++j) d.SurfZ(i, j) = z[j - 6];
}

void DevelopAllPanels(SailDesign& d) {
  DevelopPanels(d, d.PanelCount);
}

double FitCheck(SailDesign& d) {
  const double cw = d.ClothWidth;
  double excess = 0;
  for (int k = 0; k < d.PanelCount; ++k) {
    const double over = PanelCuttingWidth(d, k) - cw;
    if (over > 0) {
      excess = over + 1;
      d.PanelTaper(k) += 0.8 * excess;
    } else if (over < -2) {
      d.PanelTaper(k) += 0.8 * over;
    }
  }
  d.PanelTaper(d.PanelCount) = 0;
  d.PanelTaper(d.PanelCount + 1) = 0;
  return excess;
}

void EdgePoints(SailDesign& d, EdgeBatch::Edge edge, std::span<double> x, std::span<double> y, double dir) {
  switch (edge) {
    case EdgeBatch::Edge::Luff:
      LuffEdgePoints(d, x, y, dir);
      break;
    case EdgeBatch::Edge::Foot:
      FootEdgePoints(d, x, y, dir);
      break;
    case EdgeBatch::Edge::Leech:
      LeechEdgePoints(d, x, y, dir);
      break;
    case EdgeBatch::Edge::Gaff:
      GaffEdgePoints(d, x, y, dir);
      break;
  }
}

void EdgeBatch::Place(SailDesign& d) const {
  std::vector<double> x(points_.size()), y(points_.size());
  for (std::size_t q = 0; q < points_.size(); ++q) {
    x[q] = d.SurfX(points_[q].i, points_[q].j);
    y[q] = d.SurfY(points_[q].i, points_[q].j);
  }
  EdgePoints(d, edge_, x, y, dir_);
  for (std::size_t q = 0; q < points_.size(); ++q) {
    const int i = points_[q].i, j = points_[q].j;
    d.SurfX(i, j) = x[q];
    d.SurfY(i, j) = y[q];
    switch (edge_) {
      case Edge::Luff:
        d.SurfZ(i, j) = 0;
        break;
      case Edge::Foot:
        d.SurfZ(i, j) = FootDepth(d, x[q]);
        break;
      case Edge::Leech:
        d.SurfZ(i, j) = LeechTwistDepth(d, x[q], y[q]);
        break;
      case Edge::Gaff:
        d.SurfZ(i, j) = GaffTwistDepth(d, x[q], y[q]);
        break;
    }
  }
}

}  // namespace layout_steps
}  // namespace korvane::geometry
