// The check of every developed panel against what can be cut.
#include "geometry/panel_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "geometry/seam_lines.h"

namespace korvane::geometry {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the direction from o to
// a. Divided by the length of oa it is the signed distance of b from that line, which the segment
// test below relies on.
double Cross(const PlanePoint& o, const PlanePoint& a, const PlanePoint& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether segments ab and cd cross, each end at least kCrossingMargin off the other's line: a
// crossing finer than that is rounding (a collapsed panel's lines laid onto each other), and
// touching or overlapping does not count.
bool Cross(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c, const PlanePoint& d) {
  // Segments whose bounding boxes lie apart cannot cross, which spares most pairs the square
  // roots.
  if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
      std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y))
    return false;
  const double ab = std::hypot(b.x - a.x, b.y - a.y), cd = std::hypot(d.x - c.x, d.y - c.y);
  // Written as a negation so that a NaN length is turned away along with a zero one, before either
  // divides.
  if (!(ab > 0) || !(cd > 0)) return false;
  const double m = kCrossingMargin;
  // With a (0,0), b (10,0), c (5,-1) and d (5,1), d1 and d2 are -1 and 1, d3 and d4 are 5 and -5:
  // the signs differ in both pairs, so the segments cross if the margin is below 1.
  const double d1 = Cross(a, b, c) / ab, d2 = Cross(a, b, d) / ab, d3 = Cross(c, d, a) / cd,
               d4 = Cross(c, d, b) / cd;
  return ((d1 > m && d2 < -m) || (d1 < -m && d2 > m)) && ((d3 > m && d4 < -m) || (d3 < -m && d4 > m));
}

// Pairs of segments of the closed outline that cross, neighbours left out.
int CrossingPairs(const std::vector<PlanePoint>& p) {
  const std::size_t n = p.size();
  if (n < 4) return 0;
  int count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Starting two past i takes each pair once and skips the segment that shares an end with
    // segment i.
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the closing segment meets the first one
      if (Cross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) ++count;
    }
  }
  return count;
}

// Half the length of the cross product of two edges from the first corner, so it is never
// negative, whichever way the corners run.
double TriangleArea3(const SailDesign& d, int i1, int j1, int i2, int j2, int i3, int j3) {
  const double ax = d.SurfX(i2, j2) - d.SurfX(i1, j1), ay = d.SurfY(i2, j2) - d.SurfY(i1, j1),
               az = d.SurfZ(i2, j2) - d.SurfZ(i1, j1);
  const double bx = d.SurfX(i3, j3) - d.SurfX(i1, j1), by = d.SurfY(i3, j3) - d.SurfY(i1, j1),
               bz = d.SurfZ(i3, j3) - d.SurfZ(i1, j1);
  const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
  return 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
}

}  // namespace

// Runs out along the lower line and back along the guide line, positive when that loop is
// counterclockwise. The 30 points each way fill the array exactly, so its size must follow any
// change of the j range.
double SeamPartArea(const SailDesign& d, int k) {
  if (k < 0 || k > 90) return 0;
  // Each development takes this twice for its panel and twice for the one below: no allocation.
  std::array<PlanePoint, 60> p;
  std::size_t n = 0;
  for (int j = 6; j <= 35; ++j) p[n++] = {d.LowerLineX(k, j), d.LowerLineY(k, j)};
  for (int j = 35; j >= 6; --j) p[n++] = {d.GuideLineX(k, j), d.GuideLineY(k, j)};
  return SignedArea(p);
}

// The shoelace sum, closed from the last point to the first: (0,0), (2,0), (2,1), (0,1) add up to
// 4 and give 2. Reversing the order flips the sign; an empty polygon gives 0.
double SignedArea(std::span<const PlanePoint> polygon) {
  double twice = 0;
  for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
    const PlanePoint& a = polygon[i];
    const PlanePoint& b = i + 1 < n ? polygon[i + 1] : polygon[0];
    twice += a.x * b.y - b.x * a.y;
  }
  return 0.5 * twice;
}

double SurfaceSeamPartArea(const SailDesign& d, int k) {
  if (k < 0 || k > 90) return 0;
  const auto [lo, up] = PanelSeamLines(d, k);
  if (up > decltype(SailDesign::SurfX)::kHi1) return 0;
  double area = 0;
  // Each cell between the two seams is split into two triangles. The last cell ends at j + 1 = 35,
  // so the span matches the one SeamPartArea measures.
  for (int j = 6; j <= 34; ++j) {
    area += TriangleArea3(d, lo, j, up, j, up, j + 1);
    area += TriangleArea3(d, lo, j, up, j + 1, lo, j + 1);
  }
  return area;
}

// Goes round the panel once, skipping a point exactly equal to the one before. NaN equals nothing,
// so such points stay in for BeyondCloth to find.
std::vector<PlanePoint> CuttingOutline(const SailDesign& d, int k) {
  std::vector<PlanePoint> p;
  const auto add = [&p](double x, double y) {
    if (p.empty() || p.back().x != x || p.back().y != y) p.push_back({x, y});
  };
  add(d.LowerLineX(k, 5), d.LowerLineY(k, 5));
  for (int j = 0; j <= 5; ++j) add(d.GuideLineX(k, j), d.GuideLineY(k, j));
  for (int j = 5; j <= 35; ++j) add(d.UpperLineX(k, j), d.UpperLineY(k, j));
  for (int j = 35; j <= 40; ++j) add(d.GuideLineX(k, j), d.GuideLineY(k, j));
  for (int j = 35; j >= 5; --j) add(d.LowerLineX(k, j), d.LowerLineY(k, j));
  while (p.size() > 1 && p.back().x == p.front().x && p.back().y == p.front().y) p.pop_back();
  return p;
}

double BeyondCloth(std::span<const PlanePoint> outline, double clothWidth) {
  // Both extremes start at 0, so the result is never below zero. For a width of 900 and y from -2
  // to 905 it is 5, the larger overhang and not the sum.
  double low = 0, high = 0;
  for (const PlanePoint& q : outline) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return HUGE_VAL;
    low = std::min(low, q.y);
    high = std::max(high, q.y);
  }
  return std::max(-low, high - clothWidth);
}

std::vector<PanelProblem> CheckPanels(const SailDesign& d) {
  std::vector<PanelProblem> problems;
  const int count = std::clamp<int>(d.PanelCount, 0, 90);
  for (int k = 0; k < count; ++k) {
    const std::vector<PlanePoint> outline = CuttingOutline(d, k);

    const double beyond = BeyondCloth(outline, d.ClothWidth);
    // A point that is not finite makes the other measures meaningless, so the panel gets this one
    // problem only.
    if (!std::isfinite(beyond)) {
      problems.push_back({k, PanelProblemKind::OutsideCloth, HUGE_VAL});
      continue;
    }
    if (beyond > kClothTolerance) problems.push_back({k, PanelProblemKind::OutsideCloth, beyond});

    const int crossings = CrossingPairs(outline);
    if (crossings > 0) problems.push_back({k, PanelProblemKind::Crossing, static_cast<double>(crossings)});

    // The area as the triangles laid it: the straightening of the seams moves area between
    // neighbouring panels, which the record keeps.
    const double laid = SeamPartArea(d, k) - d.StraighteningArea(k);
    const double surface = SurfaceSeamPartArea(d, k);
    const double difference = laid - surface;
    // Both limits must be passed, so tiny panels are not reported for a large percentage of very
    // little. With no surface area the floor alone decides, and the amount is infinite because no
    // percentage exists; otherwise 103 laid on 100 gives 3, negative when too little was laid.
    if (std::abs(difference) > kAreaFloor && std::abs(difference) > kAreaTolerancePercent / 100 * surface) {
      problems.push_back(
          {k, PanelProblemKind::AreaMismatch, surface > 0 ? 100 * difference / surface : HUGE_VAL});
    }
  }
  return problems;
}

std::string ProblemKindName(PanelProblemKind kind) {
  switch (kind) {
    case PanelProblemKind::OutsideCloth:
      return "width";
    case PanelProblemKind::Crossing:
      return "crossing";
    case PanelProblemKind::AreaMismatch:
      return "area";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

}  // namespace korvane::geometry
