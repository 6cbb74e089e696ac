// Panels cut into triangles in plan, and the seam segments.
#include "geometry/panel_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>

#include "geometry/panel_check.h"
#include "geometry/seam_lines.h"

namespace korvane::geometry {
namespace {

using Plan = std::pair<double, double>;

Plan PlanOf(const SailDesign& d, const GridRef& r) {
  return {d.SurfX(r.first, r.second), d.SurfY(r.first, r.second)};
}

// The ring's signed area in plan, positive counter-clockwise.
double RingArea(const std::vector<Plan>& at) {
  std::vector<PlanePoint> ring;
  for (const Plan& p : at) ring.push_back({p.first, p.second});
  return SignedArea(ring);
}

// (b - a) x (c - a) in plan: positive when a, b, c turn counter-clockwise.
double Turn(const Plan& a, const Plan& b, const Plan& c) {
  return (b.first - a.first) * (c.second - a.second) - (c.first - a.first) * (b.second - a.second);
}

double Distance(const Plan& a, const Plan& b) {
  return std::hypot(b.first - a.first, b.second - a.second);
}

// The panel between lines lo and up as a pattern of triangles: the quads between L(j) and U(j) for
// j = 5..35, a fan from L5 over U0..U5 and one from L35 over U35..U40. For an outline that crosses
// itself, which has no ears to cut.
std::vector<GridTriangle> PatternTriangles(int lo, int up) {
  std::vector<GridTriangle> t;
  auto lower = [lo](int j) { return GridRef{lo, j}; };
  auto upper = [up](int j) { return GridRef{up, j}; };
  for (int j = 0; j < 5; ++j) t.push_back({lower(5), upper(j + 1), upper(j)});
  for (int j = 5; j < 35; ++j) {
    t.push_back({lower(j), lower(j + 1), upper(j + 1)});
    t.push_back({lower(j), upper(j + 1), upper(j)});
  }
  for (int j = 35; j < 40; ++j) t.push_back({lower(35), upper(j + 1), upper(j)});
  return t;
}

}  // namespace

int PanelsOnGrid(const SailDesign& d) {
  int n = 0;
  while (n < d.PanelCount && PanelSeamLines(d, n).upper <= decltype(SailDesign::SurfX)::kHi1) ++n;
  return n;
}

// The ear with the shortest cut goes first, which keeps the triangles between points close
// together on the two seam lines. A point where the ring runs straight on (or turns back on
// itself) is dropped without a triangle, as is a point repeated.
//
// A gore of the radial cut whose ring runs clockwise (its lower line on the left seen from its
// corner) is cut as the ring the other way round, so that its triangles too turn counter-clockwise.
std::vector<GridTriangle> PanelTriangles(const SailDesign& d, int i, bool keepEveryPoint) {
  const PanelLines lines = PanelSeamLines(d, i);
  std::vector<GridRef> ring;
  for (int j = 5; j <= 35; ++j) ring.push_back({lines.lower, j});
  for (int j = 40; j >= 0; --j) ring.push_back({lines.upper, j});
  std::vector<Plan> at;
  for (const GridRef& r : ring) at.push_back(PlanOf(d, r));
  const bool reversed = IsRadialCut(d) && RingArea(at) < 0;
  if (reversed) {
    std::reverse(ring.begin(), ring.end());
    std::reverse(at.begin(), at.end());
  }
  std::vector<GridTriangle> t;
  while (ring.size() >= 3) {
    const std::size_t n = ring.size();
    std::size_t best = n;
    double shortest = 0;
    bool dropped = false;
    for (std::size_t k = 0; k < n && !dropped; ++k) {
      const std::size_t before = (k + n - 1) % n, after = (k + 1) % n;
      const Plan &a = at[before], &b = at[k], &c = at[after];
      const double turn = Turn(a, b, c);
      if (std::abs(turn) <= 1e-9 * Distance(a, b) * Distance(b, c)) {
        // Kept, a point on a straight run is no ear (its triangle has no area), but a point
        // repeated or where the ring turns back still goes.
        const bool straightOn =
            (b.first - a.first) * (c.first - b.first) + (b.second - a.second) * (c.second - b.second) > 0;
        if (keepEveryPoint && straightOn) continue;
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
        at.erase(at.begin() + static_cast<std::ptrdiff_t>(k));
        dropped = true;
        break;
      }
      if (turn < 0) continue;  // a reflex point: no ear
      const double cut = Distance(a, c);
      if (best < n && cut >= shortest) continue;
      bool empty = true;
      for (std::size_t m = 0; m < n && empty; ++m) {
        const Plan& p = at[m];
        if (m == before || m == k || m == after || p == a || p == b || p == c) continue;
        if (keepEveryPoint) {
          // A point kept on a straight run may lie on the cut, within rounding: it is in the way.
          auto on = [&p](const Plan& e, const Plan& f) {
            return Turn(e, f, p) >= -1e-9 * Distance(e, f) * Distance(e, p);
          };
          empty = !(on(a, b) && on(b, c) && on(c, a));
        } else {
          empty = !(Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0);
        }
      }
      if (!empty) continue;
      best = k;
      shortest = cut;
    }
    if (dropped) continue;
    if (best == n) {
      t = PatternTriangles(lines.lower, lines.upper);
      if (reversed)
        for (GridTriangle& g : t) std::swap(g[1], g[2]);
      return t;
    }
    t.push_back({ring[(best + n - 1) % n], ring[best], ring[(best + 1) % n]});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(best));
    at.erase(at.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return t;
}

std::vector<std::pair<GridRef, GridRef>> SeamSegments(const SailDesign& d, int count) {
  std::vector<std::pair<GridRef, GridRef>> segments;
  if (count <= 0) return segments;
  std::vector<PanelLines> panels;
  std::set<int> lines;
  for (int i = 0; i < count; ++i) {
    const PanelLines p = PanelSeamLines(d, i);
    panels.push_back(p);
    lines.insert({p.lower, p.upper});
  }
  for (int k : lines) {
    for (int j = 5; j < 35; ++j) segments.push_back({{k, j}, {k, j + 1}});
  }
  for (const auto& [lo, up] : panels) {
    segments.push_back({{lo, 5}, {up, 0}});
    for (int j = 0; j < 5; ++j) segments.push_back({{up, j}, {up, j + 1}});
    for (int j = 35; j < 40; ++j) segments.push_back({{up, j}, {up, j + 1}});
    segments.push_back({{up, 40}, {lo, 35}});
  }
  return segments;
}

}  // namespace korvane::geometry
