#include "geometry/nesting.h"

#include <algorithm>
#include <array>
#include <clipper.hpp>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <numeric>
#include <thread>

namespace korvane::geometry {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Clipper works on integers: micrometres.
constexpr double kClipperScale = 1000;
// How far the rounded corners of the grown outline may cut inside the true clearance, and what
// is added to the half clearance to cover it and the rounding to micrometres, mm.
constexpr double kArcTolerance = 0.002;
constexpr double kClearanceMargin = 0.005;
// A place or a length counts as better only by more than this, mm: ties keep the panel as it is.
constexpr double kBetter = 0.01;
// Heights tried across the strip for an outline narrower than it: this many steps over the width.
constexpr int kHeightSteps = 24;

// The outline's extreme X on each horizontal line between two heights, where it is linear: the
// leftmost point runs from left0 at y0 to left1 at y1, the rightmost from right0 to right1.
struct Slab {
  double y0, y1;
  double left0, left1, right0, right1;
};

// One direction of an outline, moved so that its smallest X and Y are 0.
struct Shape {
  double length = 0, height = 0;  // extents of the outline itself
  double shiftX = 0, shiftY = 0;  // the direction's point s * p, less these, is the local point
  std::vector<Slab> slabs;        // of the outline grown by half the clearance, bottom to top
  double low = 0, high = 0;       // the grown outline's extent across, local
  double meanRight = 0;           // the grown outline's far side, averaged across it, local
};

struct Piece {
  const Shape* shape;
  double x, y;  // where the local origin lies on the strip
};

// Both extreme profiles of the polygons' edges between successive heights of their vertices.
std::vector<Slab> Profile(const ClipperLib::Paths& paths) {
  struct Edge {
    double ax, ay, bx, by;
  };
  std::vector<Edge> edges;
  std::vector<double> levels;
  for (const ClipperLib::Path& path : paths) {
    for (std::size_t i = 0; i < path.size(); ++i) {
      const ClipperLib::IntPoint& a = path[i];
      const ClipperLib::IntPoint& b = path[(i + 1) % path.size()];
      levels.push_back(a.Y / kClipperScale);
      if (a.Y != b.Y)
        edges.push_back({a.X / kClipperScale, a.Y / kClipperScale, b.X / kClipperScale, b.Y / kClipperScale});
    }
  }
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  std::vector<Slab> slabs;
  for (std::size_t j = 0; j + 1 < levels.size(); ++j) {
    const double y0 = levels[j], y1 = levels[j + 1], mid = (y0 + y1) / 2;
    const Edge *leftmost = nullptr, *rightmost = nullptr;
    double leftX = kInf, rightX = -kInf;
    for (const Edge& e : edges) {
      if ((e.ay < mid) == (e.by < mid)) continue;
      const double x = e.ax + (e.bx - e.ax) * (mid - e.ay) / (e.by - e.ay);
      if (x < leftX) leftX = x, leftmost = &e;
      if (x > rightX) rightX = x, rightmost = &e;
    }
    if (!leftmost) continue;
    auto at = [](const Edge& e, double y) { return e.ax + (e.bx - e.ax) * (y - e.ay) / (e.by - e.ay); };
    slabs.push_back({y0, y1, at(*leftmost, y0), at(*leftmost, y1), at(*rightmost, y0), at(*rightmost, y1)});
  }
  return slabs;
}

Shape MakeShape(const std::vector<PlanePoint>& outline, double sign, double grow) {
  Shape s;
  double minX = kInf, minY = kInf, maxX = -kInf, maxY = -kInf;
  for (const PlanePoint& p : outline) {
    minX = std::min(minX, sign * p.x);
    maxX = std::max(maxX, sign * p.x);
    minY = std::min(minY, sign * p.y);
    maxY = std::max(maxY, sign * p.y);
  }
  s.shiftX = minX;
  s.shiftY = minY;
  s.length = maxX - minX;
  s.height = maxY - minY;
  ClipperLib::Path path;
  for (const PlanePoint& p : outline)
    path.push_back({static_cast<ClipperLib::cInt>(std::llround((sign * p.x - minX) * kClipperScale)),
                    static_cast<ClipperLib::cInt>(std::llround((sign * p.y - minY) * kClipperScale))});
  ClipperLib::ClipperOffset offset(2.0, kArcTolerance * kClipperScale);
  offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
  ClipperLib::Paths grown;
  offset.Execute(grown, grow * kClipperScale);
  s.slabs = Profile(grown);
  if (!s.slabs.empty()) {
    s.low = s.slabs.front().y0;
    s.high = s.slabs.back().y1;
    double sum = 0;
    for (const Slab& slab : s.slabs) sum += (slab.right0 + slab.right1) / 2 * (slab.y1 - slab.y0);
    s.meanRight = sum / (s.high - s.low);
  }
  return s;
}

double Lerp(double y0, double y1, double v0, double v1, double y) {
  return y1 == y0 ? v0 : v0 + (v1 - v0) * (y - y0) / (y1 - y0);
}

// The positions along X where a piece of shape c at height y overlaps the placed piece o: none left
// of `lo` (c wholly before o) nor right of `hi` (c wholly past o), on the lines both cross.
// False when they share no line.
bool Blocked(const Shape& c, double y, const Piece& o, double& lo, double& hi) {
  const Shape& s = *o.shape;
  const double from = std::max(c.low + y, s.low + o.y), to = std::min(c.high + y, s.high + o.y);
  if (!(from < to)) return false;
  lo = kInf;
  hi = -kInf;
  // Walk both profiles through the shared heights; between the breaks of either both are linear.
  std::size_t i = 0, j = 0;
  while (i < c.slabs.size() && c.slabs[i].y1 + y <= from) ++i;
  while (j < s.slabs.size() && s.slabs[j].y1 + o.y <= from) ++j;
  double u = from;
  while (i < c.slabs.size() && j < s.slabs.size() && u < to) {
    const Slab& a = c.slabs[i];
    const Slab& b = s.slabs[j];
    const double v = std::min({a.y1 + y, b.y1 + o.y, to});
    for (double h : {u, v}) {
      const double cl = Lerp(a.y0 + y, a.y1 + y, a.left0, a.left1, h);
      const double cr = Lerp(a.y0 + y, a.y1 + y, a.right0, a.right1, h);
      const double ol = o.x + Lerp(b.y0 + o.y, b.y1 + o.y, b.left0, b.left1, h);
      const double orr = o.x + Lerp(b.y0 + o.y, b.y1 + o.y, b.right0, b.right1, h);
      hi = std::max(hi, orr - cl);
      lo = std::min(lo, ol - cr);
    }
    u = v;
    if (a.y1 + y <= v) ++i;
    if (b.y1 + o.y <= v) ++j;
  }
  return lo < hi;
}

// The smallest X from `start` on where a piece of shape c at height y overlaps no placed piece.
double FirstFree(const Shape& c, double y, double start, const std::vector<Piece>& placed,
                 std::vector<std::pair<double, double>>& blocked) {
  blocked.clear();
  for (const Piece& o : placed) {
    double lo, hi;
    if (Blocked(c, y, o, lo, hi) && hi > start) blocked.push_back({lo, hi});
  }
  std::sort(blocked.begin(), blocked.end());
  double x = start;
  for (const auto& [lo, hi] : blocked)
    if (lo < x && x < hi) x = hi;
  return x;
}

struct Laid {
  std::vector<int> turn;  // per outline: 0 as given, 1 turned
  std::vector<double> x, y;
  double end = 0;  // far end of the last outline
};

// What a laying keeps least for each outline, first then second: where its far end lies (End), or
// where its far side lies on average (Side), the other breaking ties.
enum class Aim { End, Side };

// Lays the outlines in the given order, each where it ends nearest the strip's start.
Laid LayInOrder(Aim aim, const std::vector<int>& order, const std::vector<std::array<Shape, 2>>& shapes,
                const std::vector<bool>& fits, const std::vector<double>& developedY, const StripOptions& o) {
  const std::size_t n = shapes.size();
  Laid laid;
  laid.turn.assign(n, 0);
  laid.x.assign(n, o.margin);
  laid.y.assign(n, 0);
  laid.end = 0;
  std::vector<Piece> placed;
  std::vector<double> heights;
  std::vector<std::pair<double, double>> blocked;
  for (int k : order) {
    if (shapes[k][0].slabs.empty()) continue;
    double bestFirst = kInf, bestSecond = kInf, bestEnd = 0, bestX = 0, bestY = 0;
    int bestTurn = 0;
    for (int turn = 0; turn < (fits[k] ? 2 : 1); ++turn) {
      const Shape& c = shapes[k][turn];
      heights.clear();
      if (!fits[k]) {
        heights.push_back(developedY[k]);
      } else {
        const double top = std::max(0.0, o.width - c.height);
        for (int step = 0; step <= kHeightSteps; ++step) {
          const double h = o.width * step / kHeightSteps;
          if (h < top) heights.push_back(h);
        }
        heights.push_back(top);
        // Just clear of a laid outline, above it or below it.
        for (const Piece& p : placed) {
          const double above = p.y + p.shape->height + o.gap, below = p.y - o.gap - c.height;
          if (above > 0 && above < top) heights.push_back(above);
          if (below > 0 && below < top) heights.push_back(below);
        }
      }
      for (double y : heights) {
        const double x = FirstFree(c, y, o.margin, placed, blocked);
        const double end = x + c.length, side = x + c.meanRight;
        const double first = aim == Aim::End ? end : side, second = aim == Aim::End ? side : end;
        if (first < bestFirst - kBetter || (first < bestFirst + kBetter && second < bestSecond - kBetter)) {
          bestFirst = first, bestSecond = second, bestEnd = end, bestX = x, bestY = y, bestTurn = turn;
        }
      }
    }
    laid.turn[k] = bestTurn;
    laid.x[k] = bestX;
    laid.y[k] = bestY;
    laid.end = std::max(laid.end, bestEnd);
    placed.push_back({&shapes[k][bestTurn], bestX, bestY});
  }
  return laid;
}

// Beyond this a coordinate is no sail's (a development that went wrong): Clipper's integers would
// overflow on it, so such an outline is not nested.
constexpr double kLargestCoordinate = 1e9;

bool Nestable(const std::vector<PlanePoint>& outline) {
  return std::all_of(outline.begin(), outline.end(), [](const PlanePoint& p) {
    return std::fabs(p.x) <= kLargestCoordinate && std::fabs(p.y) <= kLargestCoordinate;  // false for NaN
  });
}

}  // namespace

std::vector<StripPlacement> NestOnStrip(const std::vector<std::vector<PlanePoint>>& given,
                                        const StripOptions& options) {
  // An outline with a point that is not finite, or far beyond any sail, is laid as given and takes
  // no room, as one of fewer than three points; it does not fit.
  std::vector<std::vector<PlanePoint>> outlines = given;
  std::vector<bool> unusable(given.size(), false);
  for (std::size_t k = 0; k < given.size(); ++k) {
    if (Nestable(given[k])) continue;
    unusable[k] = true;
    outlines[k].clear();
  }
  StripOptions o = options;
  o.gap = std::max(0.0, o.gap);
  const std::size_t n = outlines.size();
  std::vector<std::array<Shape, 2>> shapes(n);
  std::vector<bool> fits(n, true);
  std::vector<double> developedY(n, 0), area(n, 0);
  for (std::size_t k = 0; k < n; ++k) {
    if (outlines[k].size() < 3) continue;
    for (int turn = 0; turn < 2; ++turn)
      shapes[k][turn] = MakeShape(outlines[k], turn ? -1.0 : 1.0, o.gap / 2 + kClearanceMargin);
    fits[k] = shapes[k][0].height <= o.width + o.tolerance;
    developedY[k] = shapes[k][0].shiftY;
    area[k] = shapes[k][0].length * shapes[k][0].height;
  }

  // The orders tried: as numbered, the reverse, and the largest first (by their boxes).
  std::vector<std::vector<int>> orders(3, std::vector<int>(n));
  std::iota(orders[0].begin(), orders[0].end(), 0);
  std::reverse_copy(orders[0].begin(), orders[0].end(), orders[1].begin());
  orders[2] = orders[0];
  std::stable_sort(orders[2].begin(), orders[2].end(), [&area](int a, int b) { return area[a] > area[b]; });

  // The six tries are independent: each runs on a thread of its own where one can be had, and the
  // best is chosen in the same order either way, so the plan does not depend on the threads.
  struct Try {
    Aim aim;
    const std::vector<int>* order;
    Laid laid;
    std::exception_ptr failure;  // memory running out on a thread, rethrown here
  };
  std::vector<Try> tries;
  for (Aim aim : {Aim::End, Aim::Side}) {
    for (const std::vector<int>& order : orders) tries.push_back({aim, &order, {}, {}});
  }
  auto lay = [&](Try& t) {
    try {
      t.laid = LayInOrder(t.aim, *t.order, shapes, fits, developedY, o);
    } catch (...) {
      t.failure = std::current_exception();
    }
  };
  std::vector<std::thread> workers;
  std::vector<Try*> inline_;
  for (std::size_t i = 1; i < tries.size(); ++i) {
    try {
      workers.emplace_back(lay, std::ref(tries[i]));
    } catch (...) {  // no thread to be had: laid here
      inline_.push_back(&tries[i]);
    }
  }
  lay(tries[0]);
  for (Try* t : inline_) lay(*t);
  for (std::thread& w : workers) w.join();
  for (const Try& t : tries) {
    if (t.failure) std::rethrow_exception(t.failure);
  }
  Laid best;
  best.end = kInf;
  for (Try& t : tries) {
    if (t.laid.end < best.end - kBetter) best = std::move(t.laid);
  }

  std::vector<StripPlacement> placements(n);
  for (std::size_t k = 0; k < n; ++k) {
    StripPlacement& p = placements[k];
    p.fits = fits[k] && !unusable[k];
    if (outlines[k].size() < 3) {
      p.offsetX = o.margin;
      continue;
    }
    const Shape& s = shapes[k][best.turn[k]];
    p.turned = best.turn[k] == 1;
    p.offsetX = best.x[k] - s.shiftX;
    p.offsetY = best.y[k] - s.shiftY;
  }
  return placements;
}

}  // namespace korvane::geometry
