// The record after a layout: finite numbers, the sail's triangle, the dialog's positions and
// depths, developed panels no larger than their grid, a panel count, end flags and widths a layout
// gives; and the patch corners.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/design_checks.h"
#include "model/sail_design.h"
#include "model/vb_numerics.h"

namespace korvane::checks {
namespace {

template <typename A>
void CheckFinite1(const A& a, const char* name, Findings& f) {
  for (int i = A::kLo; i <= A::kHi; ++i) {
    if (!std::isfinite(a(i))) {
      f.Add(std::string(name) + "(" + std::to_string(i) + ") is not finite");
      return;
    }
  }
}

template <typename A>
void CheckFinite2(const A& a, const char* name, Findings& f) {
  for (int j = A::kLo2; j <= A::kHi2; ++j) {
    for (int i = A::kLo1; i <= A::kHi1; ++i) {
      if (!std::isfinite(a(i, j))) {
        f.Add(std::string(name) + "(" + std::to_string(i) + ", " + std::to_string(j) + ") is not finite");
        return;
      }
    }
  }
}

// A developed panel is laid out from the true lengths of its grid: every developed point is
// reached from the first one along developed edges as long as the grid's, so no coordinate lies
// further out than the lengths of the panel and of the one above it (whose lower edge's curve it
// takes), plus the seam allowance. A coordinate beyond that is a numerical blow-up, not cloth.
double GridChain(const SailDesign& d, int k) {
  auto dist = [&](int i1, int j1, int i2, int j2) {
    return std::hypot(d.SurfX(i1, j1) - d.SurfX(i2, j2), d.SurfY(i1, j1) - d.SurfY(i2, j2),
                      d.SurfZ(i1, j1) - d.SurfZ(i2, j2));
  };
  double sum = dist(k + 1, 6, k, 6) + dist(k + 1, 34, k, 34);
  for (int j = 0; j < 40; ++j) sum += dist(k, j, k, j + 1) + dist(k + 1, j, k + 1, j + 1);
  return sum;
}

void CheckDevelopedSize(const SailDesign& d, Findings& f) {
  const int panels = std::clamp<int>(d.PanelCount, 0, 90);
  for (int k = 0; k < panels; ++k) {
    const double bound =
        2 * (GridChain(d, k) + (k + 1 < panels ? GridChain(d, k + 1) : 0)) + 2 * d.SeamWidth + 1;
    for (int j = 0; j <= 40; ++j) {
      const double v[] = {d.LowerLineX(k, j), d.LowerLineY(k, j), d.GuideLineX(k, j),
                          d.GuideLineY(k, j), d.UpperLineX(k, j), d.UpperLineY(k, j)};
      for (double c : v) {
        if (std::fabs(c) > bound) {
          f.Add("panel " + std::to_string(k + 1) + " point " + std::to_string(j) + " at " + NumberText(c) +
                " lies beyond the panel's size " + NumberText(bound));
          return;
        }
      }
    }
  }
}

}  // namespace

void CheckRecord(const SailDesign& d, Findings& f) {
  const struct {
    const char* name;
    double v;
  } scalars[] = {{"LuffLength", d.LuffLength},
                 {"LuffRake", d.LuffRake},
                 {"FootLength", d.FootLength},
                 {"DiagLength", d.DiagLength},
                 {"GaffLength", d.GaffLength},
                 {"GaffAngle", d.GaffAngle},
                 {"Twist", d.Twist},
                 {"ClewX", d.ClewX},
                 {"ClewY", d.ClewY},
                 {"PeakX", d.PeakX},
                 {"PeakY", d.PeakY},
                 {"PeakZ", d.PeakZ},
                 {"LeechLength", d.LeechLength},
                 {"LeechAngle", d.LeechAngle},
                 {"FootAngle", d.FootAngle},
                 {"SailArea", d.SailArea},
                 {"LuffRound", d.LuffRound},
                 {"LeechRound", d.LeechRound},
                 {"FootRound", d.FootRound},
                 {"DepthPos", d.DepthPos},
                 {"ViewOriginX", d.ViewOriginX},
                 {"ViewOriginY", d.ViewOriginY},
                 {"ViewScale", d.ViewScale},
                 {"DevelopOriginX", d.DevelopOriginX},
                 {"DevelopOriginY", d.DevelopOriginY}};
  for (const auto& s : scalars) {
    if (!std::isfinite(s.v)) f.Add(std::string(s.name) + " is not finite");
  }
  CheckFinite1(d.Depth, "Depth", f);
  CheckFinite1(d.LuffShape, "LuffShape", f);
  CheckFinite1(d.LeechShape, "LeechShape", f);
  CheckFinite1(d.PanelTaper, "PanelTaper", f);
  CheckFinite2(d.SurfX, "SurfX", f);
  CheckFinite2(d.SurfY, "SurfY", f);
  CheckFinite2(d.SurfZ, "SurfZ", f);
  CheckFinite2(d.LowerLineX, "LowerLineX", f);
  CheckFinite2(d.LowerLineY, "LowerLineY", f);
  CheckFinite2(d.GuideLineX, "GuideLineX", f);
  CheckFinite2(d.GuideLineY, "GuideLineY", f);
  CheckFinite2(d.UpperLineX, "UpperLineX", f);
  CheckFinite2(d.UpperLineY, "UpperLineY", f);
  // The sail the corners were placed from: sides at least their minimums, making a real triangle.
  const double l = d.LuffLength, ft = d.FootLength, dg = d.DiagLength, s = (l + ft + dg) / 2;
  if (l < 200 || ft < 100 || dg < 100 || s - l <= 1e-7 * s || s - ft <= 1e-7 * s || s - dg <= 1e-7 * s) {
    f.Add("luff " + NumberText(l) + ", foot " + NumberText(ft) + ", diagonal " + NumberText(dg) +
          " do not make the sail's triangle");
  }
  // What the dimensions dialog holds, whatever a design file brought: the round positions and the
  // depths the mould is made from.
  if (d.LuffRoundPos < 35 || d.LuffRoundPos > 65 || d.LeechRoundPos < 35 || d.LeechRoundPos > 65) {
    f.Add("round positions " + std::to_string(d.LuffRoundPos) + ", " + std::to_string(d.LeechRoundPos));
  }
  if (d.Depth(1) < 5 || d.Depth(2) > d.Depth(1)) {
    f.Add("depths " + NumberText(d.Depth(0)) + ", " + NumberText(d.Depth(1)) + ", " + NumberText(d.Depth(2)));
  }
  if (d.PanelCount < 0 || d.PanelCount > 71) f.Add("PanelCount " + std::to_string(d.PanelCount));
  CheckDevelopedSize(d, f);
  for (int i = 0; i <= std::clamp<int>(d.PanelCount, 0, 91); ++i) {
    const double flag = EndFlag(d, i);
    if (flag != 0 && flag != 1 && flag != 2)
      f.Add("EndFlag(" + std::to_string(i) + ") = " + NumberText(flag));
  }
  // The cloth and seam limits of a laid-out sail: a cloth of at least a fiftieth of the diagonal,
  // a seam of at most a tenth of the cloth (which rounds to 0 on the narrowest cloth). Too many
  // panels leave no panel and the cloth at a fiftieth of the peak's height, whatever that is.
  if (d.PanelCount > 0 && (d.ClothWidth <= 0 || d.SeamWidth < 0 || d.SeamWidth >= d.ClothWidth)) {
    f.Add("cloth " + std::to_string(d.ClothWidth) + ", seam " + std::to_string(d.SeamWidth));
  }
}

void CheckPatches(const SailDesign& d, Findings& f) {
  for (int l = 0; l <= 1; ++l) {
    for (int c = 0; c <= 3; ++c) {
      for (int p = 0; p <= 6; ++p) {
        if (!std::isfinite(d.PatchX(l, c, p)) || !std::isfinite(d.PatchY(l, c, p)) ||
            d.PatchZ(l, c, p) != 0) {
          f.Add("patch point " + std::to_string(l) + "," + std::to_string(c) + "," + std::to_string(p) +
                " is not a finite flat point");
          return;
        }
      }
    }
  }
  // Heights 4..20; widths 5..20 at the clew and tack, up to 100 at the head and peak, where a
  // short gaff makes the width follow the foot and may take it below 5.
  for (int c = 0; c <= 3; ++c) {
    const int wmin = c < 2 ? 5 : 0, wmax = c < 2 ? 20 : 100;
    if (d.PatchHeightPct(c) < 4 || d.PatchHeightPct(c) > 20 || d.PatchWidthPct(c) < wmin ||
        d.PatchWidthPct(c) > wmax) {
      f.Add("patch per-cents of corner " + std::to_string(c) + ": " + std::to_string(d.PatchHeightPct(c)) +
            ", " + std::to_string(d.PatchWidthPct(c)));
    }
  }
}

}  // namespace korvane::checks
