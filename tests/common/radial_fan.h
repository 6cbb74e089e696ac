// A small radial-cut sail filled by hand, for the tests of what draws and writes the grid: the
// three-sided sail tack (0, 0), head (0, 1000), clew (1000, 0), its centre C (250, 500), the
// section seams C to the luff at A (0, 500), C to the leech at B (500, 500) and C down to the foot
// at F (250, 0). Two gores in the head section (H-A-C, H-C-B), two in the clew section (K-F-C,
// K-C-B), one in the tack section (T-A-C-F), on grid lines 0..2, 3..5 and 6..7, as the layout lays
// them: the head section's lines run out from the corner (point 5) to the far boundary (point 35,
// then 36..40 back along it), the clew and tack sections' in from the far boundary (point 5, after
// 0..4 along it) to their corner (point 35).
#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/seam_lines.h"
#include "model/plane_point.h"
#include "model/sail_design.h"

namespace korvane::fixtures {

struct RadialFanLine {
  PlanePoint corner;                  // points 0..5, or 35..40 for a line that runs in
  PlanePoint far;                     // point 35, or 5; points 5..35 evenly between
  std::array<PlanePoint, 6> endPart;  // points 35..40, or 0..5: along the far boundary
  bool in = false;                    // the line runs in to the corner
};

inline std::array<RadialFanLine, 8> RadialFanLines() {
  const PlanePoint H{0, 1000}, K{1000, 0}, T{0, 0}, A{0, 500}, B{500, 500}, C{250, 500}, F{250, 0};
  auto along = [](PlanePoint a, PlanePoint b) {
    std::array<PlanePoint, 6> p{};
    for (int n = 0; n <= 5; ++n) p[n] = {a.x + (b.x - a.x) * n / 5, a.y + (b.y - a.y) * n / 5};
    return p;
  };
  auto at = [](PlanePoint a) {
    std::array<PlanePoint, 6> p{};
    p.fill(a);
    return p;
  };
  // A line running in: its points 0..4 along the far boundary from the line before, 5 its end.
  auto in = [](PlanePoint corner, PlanePoint far, std::array<PlanePoint, 6> alongTo) {
    return RadialFanLine{corner, far, alongTo, true};
  };
  return {{
      {H, A, at(A)},          // 0: the luff; a section's first line bounds no gore below it
      {H, C, along(C, A)},    // 1
      {H, B, along(B, C)},    // 2: the leech
      in(K, F, at(F)),        // 3: the foot
      in(K, C, along(F, C)),  // 4
      in(K, B, along(C, B)),  // 5: the leech
      in(T, A, at(A)),        // 6: the luff
      in(T, F, {{{125, 500}, C, {250, 375}, {250, 250}, {250, 125}, F}}),  // 7: the foot, from A round C
  }};
}

// The gores' areas in plan (mm2), panel by panel; together the sail's, 500000.
inline constexpr std::array<double, 5> kRadialFanGoreAreas = {62500, 62500, 187500, 62500, 125000};

// The depth at (x, y): none on the luff and the foot, some camber inside.
inline double RadialFanDepth(double depth, double x, double y) {
  return depth * (x / 1000) * (y / 1000);
}

// The sail with its grid (depth as RadialFanDepth) and its gores developed as if the sail were
// flat: each gore's outline in plan, turned so that the chord of the line it is aligned on (its
// upper line for a section's first gore, its lower line for every other) runs along +X, and moved
// to X >= 0, its lower line to Y >= 0.
inline std::unique_ptr<SailDesign> RadialFan(double depth = 40) {
  auto d = std::make_unique<SailDesign>();
  d->SailName = "FAN";
  d->CutType = geometry::kRadialCutName;
  d->LuffLength = 1000;
  d->FootLength = 1000;
  d->DiagLength = std::hypot(1000, 1000);
  d->LeechLength = d->DiagLength;
  d->GaffLength = 5;
  d->ClewX = 1000;
  d->ClewY = 0;
  d->PeakX = 0;
  d->PeakY = 1000;
  d->LuffRoundPos = 50;
  d->LeechRoundPos = 50;
  d->FootRoundPos = 50;
  d->GaffRoundPos = 50;
  d->ClothWidth = 900;
  d->SeamWidth = 20;
  d->Language = 1;
  d->RadialGores(0) = 2;
  d->RadialGores(1) = 2;
  d->RadialGores(2) = 1;
  // The section seams: C, then A on the luff, B on the leech and F on the foot.
  const double seams[] = {250, 500, 0, 500, 500, 500, 250, 0};
  for (int q = 0; q <= 7; ++q) d->RadialSeamPoints(q) = seams[q];
  d->PanelCount = 5;
  d->ViewOriginX = 400;
  d->ViewOriginY = 300;
  d->ViewScale = 0.8;
  d->DevelopOriginX = 1200;
  d->DevelopOriginY = 0;

  const auto lines = RadialFanLines();
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const RadialFanLine& l = lines[static_cast<std::size_t>(i)];
    for (int j = 0; j <= 40; ++j) {
      PlanePoint p = l.corner;
      if (j >= 5 && j <= 35) {
        const double t = l.in ? (35 - j) / 30.0 : (j - 5) / 30.0;
        p = {l.corner.x + t * (l.far.x - l.corner.x), l.corner.y + t * (l.far.y - l.corner.y)};
      }
      if (!l.in && j > 35) p = l.endPart[static_cast<std::size_t>(j - 35)];
      if (l.in && j < 5) p = l.endPart[static_cast<std::size_t>(j)];
      d->SurfX(i, j) = p.x;
      d->SurfY(i, j) = p.y;
      d->SurfZ(i, j) = RadialFanDepth(depth, p.x, p.y);
    }
  }

  for (int k = 0; k < d->PanelCount; ++k) {
    const geometry::PanelLines pl = geometry::PanelSeamLines(*d, k);
    const bool first = k == 0 || geometry::RadialSection(*d, k - 1) != geometry::RadialSection(*d, k);
    const int on = first ? pl.upper : pl.lower;
    const double t = -std::atan2(d->SurfY(on, 35) - d->SurfY(on, 5), d->SurfX(on, 35) - d->SurfX(on, 5));
    auto turned = [&](int line, int j) {
      const double x = d->SurfX(line, j), y = d->SurfY(line, j);
      return PlanePoint{x * std::cos(t) - y * std::sin(t), x * std::sin(t) + y * std::cos(t)};
    };
    double minX = 1e300, minY = 1e300;
    for (int j = 0; j <= 40; ++j) {
      const PlanePoint lo = turned(pl.lower, j <= 35 ? j : 35), up = turned(pl.upper, j);
      minX = std::min({minX, lo.x, up.x});
      minY = std::min(minY, lo.y);
    }
    for (int j = 0; j <= 40; ++j) {
      const PlanePoint lo = turned(pl.lower, j <= 35 ? j : 35), up = turned(pl.upper, j);
      d->LowerLineX(k, j) = lo.x - minX;
      d->LowerLineY(k, j) = lo.y - minY;
      d->GuideLineX(k, j) = up.x - minX;
      d->GuideLineY(k, j) = up.y - minY;
    }
  }
  return d;
}

}  // namespace korvane::fixtures
