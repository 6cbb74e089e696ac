// The radial cut: three sections, divided by three section seams that meet at a centre, whose
// gores fan out from the head, the clew and the tack.
//
// The centre lies RadialCentreHeightPct of the luff's length up the luff (held between the clew's
// height and the lower of the throat and the peak) and RadialCentreChordPct of the way from the
// straight luff to the straight leech at that height. One seam runs level through the centre to
// the luff and to the leech; the other runs from the centre to the point of the foot at the same
// per cent of the foot. The head section lies above the level seam and fans from the peak (the
// head of a three-sided sail); below it, the clew section lies aft of the seam to the foot and fans
// from the clew, the tack section forward of it and fans from the tack.
//
// The far boundary of a section (its outline away from its corner) is divided into gores as few
// as let every gore of the section, developed with its seam allowances, lie within the cloth, and
// as even in width as that count allows; the plan gives their widths, and where the development
// finds a gore wider, the gores in its place are cut narrower. The lower sections carry the section seams'
// allowances: the clew and tack sections reach past the level seam by the seam width, and the tack section
// past the seam down to the foot.
//
// The development lays a gore with its upper line to the left of its lower line, looking along
// the lines from point 5 to point 35. The head section's lines run from the corner out; the clew
// and tack sections' run in to their corner, so that every section is numbered from its luff side
// to its leech side.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "geometry/edges.h"
#include "geometry/layout_steps.h"
#include "geometry/layouts.h"
#include "geometry/mould.h"
#include "geometry/mould_memo.h"
#include "geometry/panel_check.h"
#include "geometry/panel_development.h"
#include "geometry/plane_geometry.h"
#include "geometry/seam_lines.h"

namespace korvane::geometry {
namespace {

using Edge = layout_steps::EdgeBatch::Edge;

constexpr int kLastLine = decltype(SailDesign::SurfX)::kHi1;        // 91
constexpr int kLastPanel = decltype(SailDesign::LowerLineX)::kHi1;  // 90
// Passes over one section's gores before a gore too wide is left to the panel check.
constexpr int kFitAttempts = 10;
// How much narrower the widest gore too wide must come out of a pass for the next to be tried, mm.
constexpr double kProgress = 0.5;
// Halvings of the searches along a far boundary (to a tenth of a millimetre on a sail of some
// metres: the development, not the plan, decides whether a gore fits) and of the width that evens
// the gores out (to a few thousandths of a cloth).
constexpr int kSearchSteps = 16;
constexpr int kEvenSteps = 9;

// A point of the layout in plan, and where it lies: inside the sail, or on an edge, put onto the
// rounded edge along the direction dir.
struct LayoutPoint {
  PlanePoint at;
  bool onEdge = false;
  Edge edge = Edge::Luff;
  double dir = 0;
};

LayoutPoint Inside(PlanePoint at) {
  return {at, false, Edge::Luff, 0};
}
LayoutPoint OnEdge(PlanePoint at, Edge edge, double dir) {
  return {at, true, edge, dir};
}

struct Section {
  PlanePoint corner;
  double cornerZ = 0;
  bool fromCorner = true;  // the lines run from the corner (point 5) out to the far boundary (35)
  Edge firstSide = Edge::Luff, lastSide = Edge::Leech;  // the edges lines 0 and n lie on
  double firstDir = 0, lastDir = 0;
  std::vector<LayoutPoint> far;     // the far boundary's corners, from the first side to the last
  std::vector<LayoutPoint> pieces;  // per stretch between two of them: how a point inside it lies
};

// The straight frame: the centre and the section seams' ends on the straight edges.
struct Frame {
  bool valid = false;
  bool gaff = false;  // a gaff of its own: the head section has the gaff for its first side
  PlanePoint centre, luff, leech, foot;
};

bool Finite(PlanePoint p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

Frame RadialFrame(const SailDesign& d) {
  Frame f;
  const double low = std::max(0.0, d.ClewY), high = std::min(d.LuffLength, d.PeakY);
  if (!(high - low > 1) || !(d.ClewX > 1) || !(d.PeakY - d.ClewY > 1)) return f;
  const double margin = 0.05 * (high - low);
  const double yc = std::clamp(d.LuffLength * d.RadialCentreHeightPct / 100.0, low + margin, high - margin);
  const double xr = d.ClewX + (yc - d.ClewY) / (d.PeakY - d.ClewY) * (d.PeakX - d.ClewX);
  if (!(xr > 1)) return f;
  const double c = std::clamp(d.RadialCentreChordPct / 100.0, 0.05, 0.95);
  f.centre = {c * xr, yc};
  f.luff = {0, yc};
  f.leech = {xr, yc};
  f.foot = {c * d.ClewX, c * d.ClewY};
  f.gaff = std::hypot(d.PeakX, d.PeakY - d.LuffLength) > 0.02 * d.LuffLength;
  f.valid = Finite(f.centre) && Finite(f.leech) && Finite(f.foot);
  return f;
}

double Direction(PlanePoint from, PlanePoint to) {
  return std::atan2(to.y - from.y, to.x - from.x);
}

PlanePoint Meet(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint e) {
  return LineIntersection(a.x, a.y, b.x, b.y, c.x, c.y, e.x, e.y);
}

// The three sections of the frame: head, clew, tack.
std::array<Section, 3> Sections(const SailDesign& d, const Frame& f) {
  const double s = d.SeamWidth;
  const PlanePoint tack{0, 0}, clew{d.ClewX, d.ClewY}, peak{d.PeakX, d.PeakY}, throat{0, d.LuffLength};
  const double down = Direction(f.foot, f.centre);  // the seam to the foot, taken upwards
  // The level seam raised by the seam width, and the seam to the foot moved aft by it.
  const PlanePoint raised0{0, f.luff.y + s}, raised1{1, f.luff.y + s};
  const double nx = std::sin(down), ny = -std::cos(down);  // aft of the seam to the foot
  const PlanePoint aft0{f.foot.x + s * nx, f.foot.y + s * ny}, aft1{f.centre.x + s * nx, f.centre.y + s * ny};

  std::array<Section, 3> sections;
  Section& head = sections[0];
  head.corner = peak;
  head.cornerZ = d.PeakZ;
  head.fromCorner = true;
  head.lastSide = Edge::Leech;
  head.lastDir = d.LeechAngle;
  if (f.gaff) {
    head.firstSide = Edge::Gaff;
    head.firstDir = -d.GaffAngle;
    head.far = {OnEdge(throat, Edge::Luff, 0), OnEdge(f.luff, Edge::Luff, 0), Inside(f.centre),
                OnEdge(f.leech, Edge::Leech, 0)};
    head.pieces = {OnEdge({}, Edge::Luff, 0), Inside({}), Inside({})};
  } else {
    head.firstSide = Edge::Luff;
    head.firstDir = 0;
    head.far = {OnEdge(f.luff, Edge::Luff, 0), Inside(f.centre), OnEdge(f.leech, Edge::Leech, 0)};
    head.pieces = {Inside({}), Inside({})};
  }

  Section& aft = sections[1];
  aft.corner = clew;
  aft.cornerZ = d.ClewZ;
  aft.fromCorner = false;
  aft.firstSide = Edge::Foot;
  aft.firstDir = d.FootAngle;
  aft.lastSide = Edge::Leech;
  aft.lastDir = d.LeechAngle;
  aft.far = {OnEdge(f.foot, Edge::Foot, down), Inside(Meet(f.foot, f.centre, raised0, raised1)),
             OnEdge(Meet(clew, peak, raised0, raised1), Edge::Leech, 0)};
  aft.pieces = {Inside({}), Inside({})};

  Section& forward = sections[2];
  forward.corner = tack;
  forward.cornerZ = 0;
  forward.fromCorner = false;
  forward.firstSide = Edge::Luff;
  forward.firstDir = 0;
  forward.lastSide = Edge::Foot;
  forward.lastDir = d.FootAngle;
  forward.far = {OnEdge(raised0, Edge::Luff, 0), Inside(Meet(aft0, aft1, raised0, raised1)),
                 OnEdge(Meet(aft0, aft1, tack, clew), Edge::Foot, down)};
  forward.pieces = {Inside({}), Inside({})};
  return sections;
}

// Where a point of the layout comes to lie: on its rounded edge, or where it is.
PlanePoint Placed(SailDesign& d, const LayoutPoint& p) {
  if (!p.onEdge) return p.at;
  double x = p.at.x, y = p.at.y;
  layout_steps::EdgePoints(d, p.edge, {&x, 1}, {&y, 1}, p.dir);
  return {x, y};
}

// Arc positions along a section's straight far boundary.
class FarBoundary {
 public:
  // A stretch along a section seam runs between its corners where the layout puts them (an end on
  // a rounded edge moves along the seam, so the seam stays straight and only its length changes;
  // laid between the straight edges' points, the stretch would run outside a hollow edge). A
  // stretch along an edge runs between its straight points, which the edge's routine then moves
  // onto the rounded edge point by point.
  FarBoundary(const Section& s, SailDesign& d) : s_(s), d_(d) {
    for (const LayoutPoint& p : s.far) corners_.push_back(Placed(d_, p));
    at_.push_back(0);
    for (std::size_t v = 1; v < s.far.size(); ++v) {
      const auto [a, b] = Ends(v - 1);
      at_.push_back(at_.back() + std::hypot(b.x - a.x, b.y - a.y));
    }
  }
  // The point at arc position t where the layout puts it: on the rounded edge for a point of an
  // edge.
  PlanePoint Where(double t) const {
    for (std::size_t v = 0; v < at_.size(); ++v) {
      if (t == at_[v] || (v == 0 && t < 0) || (v + 1 == at_.size() && t > at_[v])) return corners_[v];
    }
    const LayoutPoint p = At(t);
    return p.onEdge ? Placed(d_, p) : p.at;
  }
  double Length() const { return at_.back(); }
  std::size_t Corners() const { return at_.size(); }
  double CornerAt(std::size_t v) const { return at_[v]; }
  // The point at arc position t, strictly inside a stretch or at one of the corners.
  LayoutPoint At(double t) const {
    if (t <= 0) return s_.far.front();
    if (t >= Length()) return s_.far.back();
    std::size_t v = 1;
    while (v + 1 < at_.size() && at_[v] < t) ++v;
    if (t == at_[v]) return s_.far[v];
    const double u = (t - at_[v - 1]) / (at_[v] - at_[v - 1]);
    const auto [a, b] = Ends(v - 1);
    LayoutPoint p = s_.pieces[v - 1];
    p.at = {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)};
    return p;
  }

 private:
  // The ends of stretch v, from corner v to corner v + 1.
  std::pair<PlanePoint, PlanePoint> Ends(std::size_t v) const {
    if (s_.pieces[v].onEdge) return {s_.far[v].at, s_.far[v + 1].at};
    return {corners_[v], corners_[v + 1]};
  }

  const Section& s_;
  SailDesign& d_;
  std::vector<double> at_;
  std::vector<PlanePoint> corners_;
};

class RadialPass {
 public:
  explicit RadialPass(SailDesign& d) : d_(d) {}

  // Lines base .. base + n of section s, whose n gores end at the far boundary's arc positions
  // cuts[0] = 0 .. cuts[n] = its length.
  void BuildSection(const Section& s, const std::vector<double>& cuts, int base);

 private:
  void Set(int i, int j, PlanePoint p) {
    d_.SurfX(i, j) = p.x;
    d_.SurfY(i, j) = p.y;
    d_.SurfZ(i, j) = 0;
  }
  void Put(int i, int j, const LayoutPoint& p) {
    Set(i, j, p.at);
    if (!p.onEdge) {
      inside_.push_back({i, j});
      return;
    }
    Batch(p.edge, p.dir).Add(i, j);
  }
  layout_steps::EdgeBatch& Batch(Edge edge, double dir) {
    for (EdgeGroup& b : batches_) {
      if (b.edge == edge && b.dir == dir) return b.batch;
    }
    batches_.push_back({edge, dir, layout_steps::EdgeBatch(edge, dir)});
    return batches_.back().batch;
  }

  struct EdgeGroup {
    Edge edge;
    double dir;
    layout_steps::EdgeBatch batch;
  };
  struct GridIndex {
    int i, j;
  };
  SailDesign& d_;
  std::vector<EdgeGroup> batches_;
  std::vector<GridIndex> inside_;
};

void RadialPass::BuildSection(const Section& s, const std::vector<double>& cuts, int base) {
  batches_.clear();
  inside_.clear();
  const FarBoundary far(s, d_);
  const int n = static_cast<int>(cuts.size()) - 1;
  const auto t = [&](int g) { return cuts[g]; };
  const int farEnd = s.fromCorner ? 35 : 5;
  for (int g = 0; g <= n; ++g) {
    const int i = base + g;
    EndFlag(d_, i) = 0;
    for (int m = 0; m <= 5; ++m) {
      const int j = s.fromCorner ? m : 35 + m;
      Set(i, j, s.corner);
      d_.SurfZ(i, j) = s.cornerZ;
    }
    const LayoutPoint q = far.At(t(g));
    Put(i, farEnd, q);

    // The far boundary from this line's end back to the line before: five points, and every
    // corner of the boundary between the two lines among them, so the gore keeps the corner.
    std::array<LayoutPoint, 5> back;
    std::array<double, 5> pos;
    for (int m = 1; m <= 5; ++m) {
      pos[m - 1] = g == 0 ? t(0) : t(g) - (t(g) - t(g - 1)) * m / 6;
      back[m - 1] = far.At(pos[m - 1]);
    }
    if (g > 0) {
      std::array<bool, 5> taken{};
      for (std::size_t v = 1; v + 1 < far.Corners(); ++v) {
        const double cv = far.CornerAt(v);
        if (!(cv > t(g - 1) && cv < t(g))) continue;
        int best = -1;
        for (int m = 0; m < 5; ++m) {
          if (!taken[m] && (best < 0 || std::abs(pos[m] - cv) < std::abs(pos[best] - cv))) best = m;
        }
        if (best < 0) break;
        taken[best] = true;
        back[best] = far.At(cv);
      }
    }
    for (int m = 1; m <= 5; ++m) {
      // From the corner out, points 36..40 run back; in to the corner, points 4..0 do.
      Put(i, s.fromCorner ? 35 + m : 5 - m, back[m - 1]);
    }

    // The sides on the edges.
    if (g == 0 || g == n) {
      const Edge edge = g == 0 ? s.firstSide : s.lastSide;
      const double dir = g == 0 ? s.firstDir : s.lastDir;
      for (int j = 6; j <= 34; ++j) {
        const double u = s.fromCorner ? (j - 5) / 30.0 : (35 - j) / 30.0;
        PlanePoint p{s.corner.x + u * (q.at.x - s.corner.x), s.corner.y + u * (q.at.y - s.corner.y)};
        if (edge == Edge::Luff) p.x = 0;
        Put(i, j, OnEdge(p, edge, dir));
      }
    }
  }
  for (const EdgeGroup& b : batches_) b.batch.Place(d_);
  std::vector<double> x, y, z;
  for (const GridIndex& p : inside_) {
    x.push_back(d_.SurfX(p.i, p.j));
    y.push_back(d_.SurfY(p.i, p.j));
  }
  z.resize(x.size());
  SurfaceDepths(d_, x, y, z);
  for (std::size_t q = 0; q < inside_.size(); ++q) d_.SurfZ(inside_[q].i, inside_[q].j) = z[q];
  for (int g = 1; g < n; ++g) layout_steps::FillStraightSeam(d_, base + g);
}

// The width across the cloth the plan gives the gore between arc positions a and b of the far
// boundary: the largest distance of its far boundary from the line of the seam the development
// lays along the cloth (the upper one for the first gore of a section, the lower one for the
// others), with the seam allowance on top but for the last gore.
double PlanWidth(const Section& s, const FarBoundary& far, double a, double b, bool first, bool last,
                 double seam) {
  const PlanePoint pa = far.Where(a), pb = far.Where(b);
  const PlanePoint along = first ? pb : pa;
  const double dx = along.x - s.corner.x, dy = along.y - s.corner.y, len = std::hypot(dx, dy);
  if (!(len > 0)) return HUGE_VAL;
  const auto across = [&](PlanePoint p) {
    return std::abs(dx * (p.y - s.corner.y) - dy * (p.x - s.corner.x)) / len;
  };
  double widest = across(first ? pa : pb);
  for (std::size_t v = 1; v + 1 < far.Corners(); ++v) {
    const double cv = far.CornerAt(v);
    if (cv > a && cv < b) widest = std::max(widest, across(far.Where(cv)));
  }
  return widest + (last ? 0 : seam);
}

// What the development adds to the width the plan gives a gore (the depth of the sail, the round
// of an edge it lies on): for the first gore of a section, its last and those between.
struct Widening {
  double first = 0, last = 0, between = 0;
  // Where the seams may end for the rounded sides to stay clear of them: a hollow side bends in
  // across a seam ending too near it. The first seam ends no sooner than firstCut along the far
  // boundary, the last no later than lastCut.
  double firstCut = 0, lastCut = HUGE_VAL;
  double Of(int g, int n) const {
    if (g == 0) return n == 1 ? std::max(first, last) : first;
    return g == n - 1 ? last : between;
  }
};

// The far boundary cut into gores each no wider in plan than width less its widening, each as long
// as that allows, from the first side on: the arc positions of the gores' lines, with the count
// they are cut for (n gores, the last one of which is unknown until the boundary is used up, so
// the last gore's widening is taken as that of a gore between others). Empty when even the
// narrowest gore is wider, or more than `most` gores would be needed.
std::vector<double> GreedyCuts(const Section& s, const FarBoundary& far, double width, const Widening& wide,
                               double seam, int most) {
  const double length = far.Length();
  std::vector<double> cuts{0};
  while (cuts.back() < length) {
    if (static_cast<int>(cuts.size()) - 1 >= most) return {};  // `most` gores and more to come
    const double a = cuts.back();
    const bool first = cuts.size() == 1;
    const double lastLimit = width - (first ? std::max(wide.first, wide.last) : wide.last);
    if (PlanWidth(s, far, a, length, first, true, seam) <= lastLimit) {
      cuts.push_back(length);
      break;
    }
    if (a >= wide.lastCut) {
      cuts.push_back(length);  // no seam can end nearer the last side
      break;
    }
    const double limit = width - (first ? wide.first : wide.between);
    double lo = a, hi = length;
    for (int step = 0; step < kSearchSteps; ++step) {
      const double mid = (lo + hi) / 2;
      (PlanWidth(s, far, a, mid, first, false, seam) <= limit ? lo : hi) = mid;
    }
    if (first) lo = std::max(lo, std::min(wide.firstCut, wide.lastCut));
    lo = std::min(lo, wide.lastCut);
    if (!(lo > a + 1e-6 * length)) return {};
    cuts.push_back(lo);
  }
  if (static_cast<int>(cuts.size()) - 1 > most) return {};
  return cuts;
}

// The fewest gores that fit width, as even as they can be: cut again with the narrowest width that
// still needs no more gores.
std::vector<double> EvenCuts(const Section& s, const FarBoundary& far, double width, const Widening& wide,
                             double seam, int most) {
  const std::vector<double> fewest = GreedyCuts(s, far, width, wide, seam, most);
  if (fewest.empty()) return fewest;
  const std::size_t n = fewest.size();
  double lo = 0, hi = width;
  std::vector<double> best = fewest;
  for (int step = 0; step < kEvenSteps; ++step) {
    const double mid = (lo + hi) / 2;
    std::vector<double> cuts = GreedyCuts(s, far, mid, wide, seam, most);
    if (!cuts.empty() && cuts.size() <= n) {
      hi = mid;
      best = std::move(cuts);
    } else {
      lo = mid;
    }
  }
  return best;
}

// The width of developed panel k's cutting outline across the cloth, from 0 (infinite for a point
// that is not finite).
double DevelopedWidth(const SailDesign& d, int k) {
  double high = 0;
  for (const PlanePoint& p : CuttingOutline(d, k)) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return HUGE_VAL;
    high = std::max(high, p.y);
  }
  return high;
}

// The rounded side of a section (its first or last) in plan, as the layout puts it on its edge:
// 29 points between the corner and the far boundary.
std::vector<PlanePoint> SideCurve(SailDesign& d, const Section& s, bool last) {
  const PlanePoint end = last ? s.far.back().at : s.far.front().at;
  const Edge edge = last ? s.lastSide : s.firstSide;
  const double dir = last ? s.lastDir : s.firstDir;
  std::vector<double> x(29), y(29);
  for (int m = 1; m <= 29; ++m) {
    x[m - 1] = edge == Edge::Luff ? 0 : s.corner.x + (end.x - s.corner.x) * m / 30;
    y[m - 1] = s.corner.y + (end.y - s.corner.y) * m / 30;
  }
  layout_steps::EdgePoints(d, edge, x, y, dir);
  std::vector<PlanePoint> curve;
  for (int m = 0; m < 29; ++m) curve.push_back({x[m], y[m]});
  return curve;
}

// How near the far boundary's ends the seams may end for the sides to stay clear of them by
// kSideClearance. Looking along the lines, the first side lies to the right of every seam and the
// last to the left.
constexpr double kSideClearance = 2;  // mm

void ClearOfTheSides(SailDesign& d, const Section& s, const FarBoundary& far, Widening& wide) {
  const auto clear = [&](double t, const std::vector<PlanePoint>& side, double sense) {
    const PlanePoint q = far.At(t).at;
    if (!s.fromCorner) sense = -sense;  // the lines run in to the corner
    const double dx = q.x - s.corner.x, dy = q.y - s.corner.y, len = std::hypot(dx, dy);
    if (!(len > 0)) return false;
    for (const PlanePoint& p : side) {
      if (sense * (dx * (p.y - s.corner.y) - dy * (p.x - s.corner.x)) / len < kSideClearance) return false;
    }
    return true;
  };
  const std::vector<PlanePoint> first = SideCurve(d, s, false), last = SideCurve(d, s, true);
  double lo = 0, hi = far.Length();
  if (!clear(lo, first, -1)) {
    for (int step = 0; step < kSearchSteps; ++step) {
      const double mid = (lo + hi) / 2;
      (clear(mid, first, -1) ? hi : lo) = mid;
    }
    wide.firstCut = hi;
  }
  lo = 0;
  hi = far.Length();
  if (!clear(hi, last, 1)) {
    for (int step = 0; step < kSearchSteps; ++step) {
      const double mid = (lo + hi) / 2;
      (clear(mid, last, 1) ? lo : hi) = mid;
    }
    wide.lastCut = lo;
  }
}

// How many of the developed panels first .. first + n - 1 reach beyond the cloth, as the panel
// check finds it, and how far at most: 0 when they all lie within it, infinite for a point that
// is not finite.
struct Beyond {
  int panels = 0;
  double most = 0;
};
Beyond GoresBeyondCloth(const SailDesign& d, int first, int n) {
  Beyond beyond;
  for (int k = first; k < first + n; ++k) {
    const double over = BeyondCloth(CuttingOutline(d, k), d.ClothWidth);
    if (!std::isfinite(over)) return {n, HUGE_VAL};
    if (over > kClothTolerance) {
      ++beyond.panels;
      beyond.most = std::max(beyond.most, over);
    }
  }
  return beyond;
}

// A layout whose gores would need more lines than the grid has: no panel, no gore in any section.
LayoutResult RanOutOfLines(SailDesign& d) {
  d.PanelCount = 0;
  d.RadialGores.Fill(0);
  d.RadialSeamPoints.Fill(0);
  return {kLastLine + 1};
}

}  // namespace

LayoutResult LayoutRadialCut(SailDesign& d, const PassStarted& passStarted) {
  layout_steps::ClearGridAndDevelopment(d);
  d.PanelTaper.Fill(0);
  d.RadialGores.Fill(0);
  d.RadialSeamPoints.Fill(0);
  d.PanelCount = 0;
  const Frame frame = RadialFrame(d);
  if (!frame.valid || d.ClothWidth <= 0) return {};
  const MouldMemo memo;  // the trials take the same angles and many of the same sections
  const std::array<Section, 3> sections = Sections(d, frame);
  for (const Section& s : sections) {
    for (const LayoutPoint& p : s.far) {
      if (!Finite(p.at)) return {};
    }
  }

  int pass = 0, first = 0;
  RadialPass layout(d);
  for (int s = 0; s <= 2; ++s) {
    const Section& section = sections[s];
    const FarBoundary far(section, d);
    const int base = first + s;
    const int most = std::min(kLastLine - base, kLastPanel + 1 - first);
    if (most < 1) return RanOutOfLines(d);
    // The gores as wide as the plan allows; where the development finds a gore wider than the
    // plan, the gores in its place are cut narrower by the difference, until every gore fits or
    // the passes run out.
    Widening wide;
    ClearOfTheSides(d, section, far, wide);
    Beyond before{std::numeric_limits<int>::max(), HUGE_VAL};
    for (int attempt = 0;; ++attempt) {
      const std::vector<double> cuts = EvenCuts(section, far, d.ClothWidth, wide, d.SeamWidth, most);
      if (cuts.empty()) return RanOutOfLines(d);
      const int n = static_cast<int>(cuts.size()) - 1;
      if (passStarted) passStarted(pass);
      ++pass;
      d.RadialGores(s) = static_cast<int16>(n);
      for (int later = s + 1; later <= 2; ++later) d.RadialGores(later) = 0;
      d.PanelCount = static_cast<int16>(first + n);
      layout.BuildSection(section, cuts, base);
      DevelopPanels(d, first, n);
      const Beyond beyond = GoresBeyondCloth(d, first, n);
      // Done when every gore fits; and when narrowing made neither fewer gores too wide nor the
      // widest of them narrower (a side leaves the gore beside it no room), or the passes run out.
      const bool better = beyond.panels < before.panels || beyond.most < before.most - kProgress;
      if (beyond.panels == 0 || !better || attempt == kFitAttempts - 1 || !std::isfinite(beyond.most)) {
        first += n;
        break;
      }
      before = beyond;
      bool narrower = false;
      for (int g = 0; g < n; ++g) {
        const double plan = PlanWidth(section, far, cuts[g], cuts[g + 1], g == 0, g == n - 1, d.SeamWidth);
        const double more = DevelopedWidth(d, first + g) - plan + 2 * kClothTolerance;
        double& widening = g == 0 ? wide.first : g == n - 1 ? wide.last : wide.between;
        if (std::isfinite(more) && more > widening) {
          widening = more;
          narrower = true;
        }
      }
      if (!narrower) {  // the gore too wide can be cut no narrower: a side leaves it no room
        first += n;
        break;
      }
    }
  }
  d.PanelCount = static_cast<int16>(first);
  // The section seams as the head section's far boundary and the clew section's first side end.
  const PlanePoint luff = Placed(d, OnEdge(frame.luff, Edge::Luff, 0)),
                   leech = Placed(d, OnEdge(frame.leech, Edge::Leech, 0)),
                   foot = Placed(d, sections[1].far.front());
  const double seams[] = {frame.centre.x, frame.centre.y, luff.x, luff.y, leech.x, leech.y, foot.x, foot.y};
  for (int q = 0; q <= 7; ++q) d.RadialSeamPoints(q) = seams[q];
  // Nothing of a trial with more gores is left past the last line and panel.
  for (int i = LastSeamLine(d) + 1; i <= kLastLine; ++i) {
    for (int j = -1; j <= 42; ++j) d.SurfX(i, j) = 0;
    for (int j = 0; j <= 42; ++j) d.SurfY(i, j) = d.SurfZ(i, j) = 0;
  }
  for (int k = d.PanelCount; k <= kLastPanel; ++k) {
    for (int j = 0; j <= 42; ++j) {
      d.LowerLineX(k, j) = d.LowerLineY(k, j) = d.GuideLineX(k, j) = d.GuideLineY(k, j) = 0;
      d.UpperLineX(k, j) = d.UpperLineY(k, j) = 0;
    }
    d.StraighteningArea(k) = 0;
  }
  return {};
}

std::vector<std::vector<PlanePoint>> RadialSectionSeams(const SailDesign& d) {
  if (!IsRadialCut(d) || d.PanelCount <= 0) return {};
  const auto& p = d.RadialSeamPoints;
  const PlanePoint centre{p(0), p(1)};
  return {{centre, {p(2), p(3)}}, {centre, {p(4), p(5)}}, {centre, {p(6), p(7)}}};
}

}  // namespace korvane::geometry
