// Develops the strip of surface between two seam lines into a flat cloth panel.
//
// The strip is unrolled triangle by triangle (rung, diagonal, next rung), each triangle keeping its
// three 3D side lengths. The panel is then turned onto a chord, its lower edge straightened along
// the cloth (the curvature goes to the top edge of the panel below) and the panel below gets its
// seam allowance.
#include "geometry/panel_development.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "geometry/edges.h"
#include "geometry/panel_check.h"
#include "geometry/plane_geometry.h"
#include "geometry/seam_lines.h"

namespace korvane::geometry {
namespace {

constexpr int kLast = 40;  // points 0..40 of a line are used

struct Point3 {
  double x, y, z;
};

// The lines of a panel as they are laid out: the record's work lines, or a panel's own.
struct WorkLines {
  Array1<double, 0, 42>*lowerX, *lowerY, *upperX, *upperY;
};

class Developer {
 public:
  Developer(SailDesign& d, int k, WorkLines w)
      : d_(d),
        k_(k),
        w_(w),
        lines_(PanelSeamLines(d, k)),
        radial_(IsRadialCut(d)),
        // The first panel of a chain has no panel below it to share its lower seam with: panel 0,
        // and in the radial cut the first gore of each section.
        chainStart_(k == 0 || (radial_ && RadialSection(d, k) != RadialSection(d, k - 1))) {}

  void Run() {
    Developer* self = this;
    Lay({&self, 1});
    Finish();
  }

  // Lays panels out flat in their work lines, each from its own two grid lines alone. Each
  // step of a panel waits on the one before it; the same step of several panels at once keeps
  // the processor busy.
  static void Lay(std::span<Developer*> panels) {
    for (Developer* p : panels) p->BeginLaying();
    for (int j = 6; j <= 34; ++j) {
      for (Developer* p : panels) p->UpperTriangle(j);
      for (Developer* p : panels) p->PlaceTriangle(p->Ux(j + 1), p->Uy(j + 1), p->Ux(j), p->Uy(j), -1);
      for (Developer* p : panels) p->LowerTriangle(j);
      for (Developer* p : panels) p->PlaceTriangle(p->Lx(j + 1), p->Ly(j + 1), p->Lx(j), p->Ly(j), 1);
    }
    for (Developer* p : panels) {
      p->LayEnds();
      p->RotateAndNormalise();
    }
  }

  // Stores the laid-out panel and finishes the one below it.
  void Finish() {
    d_.StraighteningArea(k_) = 0;
    Store();
    if (!chainStart_) {
      StraightenLowerEdge();
    }
    for (int j = 0; j <= kLast; ++j) {
      d_.UpperLineX(k_, j) = d_.GuideLineX(k_, j);
      d_.UpperLineY(k_, j) = d_.GuideLineY(k_, j);
    }
    if (!chainStart_) {
      SeamAllowanceBelow();
    }
  }

 private:
  Point3 P(int i, int j) const { return {d_.SurfX(i, j), d_.SurfY(i, j), d_.SurfZ(i, j)}; }
  bool SamePlan(int i1, int j1, int i2, int j2) const {
    return d_.SurfX(i1, j1) == d_.SurfX(i2, j2) && d_.SurfY(i1, j1) == d_.SurfY(i2, j2);
  }
  double Dist(int i1, int j1, int i2, int j2) const {
    const Point3 p = P(i1, j1), q = P(i2, j2);
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
  }

  double& Lx(int j) { return (*w_.lowerX)(j); }
  double& Ly(int j) { return (*w_.lowerY)(j); }
  double& Ux(int j) { return (*w_.upperX)(j); }
  double& Uy(int j) { return (*w_.upperY)(j); }

  void CopyLower(int to, int from) {
    Lx(to) = Lx(from);
    Ly(to) = Ly(from);
  }
  void CopyUpper(int to, int from) {
    Ux(to) = Ux(from);
    Uy(to) = Uy(from);
  }

  void BeginLaying() {
    const int lo = lines_.lower, up = lines_.upper;

    // Starting rung, turned so that the panel runs along X. Its angle only chooses the frame the
    // strip is laid out in: a fan's first rung is not parallel to the leech, so the strip may run
    // down the frame, or back along it after the turn to 3.0, and every angle below is taken with
    // its direction (DirectionAngle) so that the triangles are laid the same way in any frame.
    Lx(6) = 0;
    Ly(6) = 0;
    side_ = Dist(up, 6, lo, 6);
    double a = PolarAngle(d_.SurfX(lo, 6), d_.SurfY(lo, 6), d_.SurfX(up, 6), d_.SurfY(up, 6)) - d_.LeechAngle;
    if (d_.CutType == "VERTICALCUT") a -= 1.57079;
    if (a > 3.14) a = 3.0;
    Ux(6) = side_ * std::cos(a);
    Uy(6) = side_ * std::sin(a);
  }

  // The seam at j: the upper point, then the lower point, each from the triangle on the last rung.
  // Each triangle is taken in two halves: its angle and side (or that the point is where the last
  // one is), then the point placed from them.
  void UpperTriangle(int j) {
    const int lo = lines_.lower, up = lines_.upper;
    same_ = SamePlan(up, j + 1, up, j);
    if (same_) return;
    phi_ = DirectionAngle(Lx(j) - Ux(j), Uy(j) - Ly(j));
    const double diagonal = Dist(up, j + 1, lo, j);
    c_ = Dist(up, j + 1, up, j);
    B_ = TriangleAngleB(side_, diagonal, c_);
    side_ = diagonal;
  }
  void LowerTriangle(int j) {
    const int lo = lines_.lower, up = lines_.upper;
    same_ = SamePlan(lo, j + 1, lo, j);
    if (same_) return;
    phi_ = DirectionAngle(Ux(j + 1) - Lx(j), Uy(j + 1) - Ly(j));
    const double rung = Dist(up, j + 1, lo, j + 1);
    c_ = Dist(lo, j + 1, lo, j);
    B_ = TriangleAngleB(side_, rung, c_);
    side_ = rung;
  }
  // The new point x, y from the last one: the upper line runs down the cosine (sign -1), the
  // lower line up it.
  void PlaceTriangle(double& x, double& y, double lastX, double lastY, int sign) const {
    if (same_) {
      x = lastX;
      y = lastY;
      return;
    }
    const double sine = std::sin(phi_ + B_), cosine = std::cos(phi_ + B_);
    x = lastX + c_ * sine;
    y = sign < 0 ? lastY - c_ * cosine : lastY + c_ * cosine;
  }

  void LayEnds() {
    const int lo = lines_.lower, up = lines_.upper;
    // End part: every point from rung 34 directly.
    for (int j = 36; j <= kLast; ++j) CopyLower(j, 35);
    if (radial_) {
      for (int j = 36; j <= kLast; ++j) FanPoint(j, j - 1, 35, -1);
    } else {
      const double phi = DirectionAngle(Ux(34) - Lx(34), Uy(34) - Ly(34));
      const double rung = Dist(up, 34, lo, 34);
      for (int j = 36; j <= kLast; ++j) {
        if (SamePlan(up, j, up, 35)) {
          CopyUpper(j, 35);
          continue;
        }
        const double b = Dist(up, j, up, 34);
        const double c = Dist(up, j, lo, 34);
        const double B = TriangleAngleB(rung, b, c);
        Ux(j) = Lx(34) + c * std::sin(phi + B);
        Uy(j) = Ly(34) + c * std::cos(phi + B);
      }
    }

    // Start part and lower point 5: from rung 6, turned back the other way.
    const double phi = DirectionAngle(Ux(6) - Lx(6), Uy(6) - Ly(6));
    const double rung = std::sqrt((Ux(6) - Lx(6)) * (Ux(6) - Lx(6)) + (Uy(6) - Ly(6)) * (Uy(6) - Ly(6)));
    for (int j = 0; j <= 5; ++j) {
      if (SamePlan(up, j, up, 6)) {
        CopyUpper(j, 6);
        continue;
      }
      const double b = Dist(up, j, lo, 6);
      const double c = Dist(up, j, up, 6);
      const double C = TriangleAngleC(rung, b, c);
      Ux(j) = Lx(6) + b * std::sin(phi - C);
      Uy(j) = Ly(6) + b * std::cos(phi - C);
    }
    if (SamePlan(lo, 5, lo, 6)) {
      CopyLower(5, 6);
    } else {
      const double b = Dist(up, 6, lo, 5);
      const double c = Dist(lo, 6, lo, 5);
      const double B = TriangleAngleB(rung, b, c);
      Lx(5) = Lx(6) + c * std::sin(phi - B);
      Ly(5) = Ly(6) + c * std::cos(phi - B);
    }
    for (int j = 0; j <= 4; ++j) CopyLower(j, 5);
    if (radial_) {
      for (int j = 4; j >= 0; --j) FanPoint(j, j + 1, 5, 1);
    }
  }

  // A gore's short edge reaches across the whole gore where it meets the far boundary: each of its
  // points is laid from the one before it round the lower line's end, the triangle of the three
  // keeping its 3D sides, so that the edge keeps its length and the gore its area. The point turns
  // the way the plan turns it; where the plan runs straight on, outwards (`outward`: the sense of
  // turn, -1 clockwise, that leads out of the gore at this end).
  void FanPoint(int j, int before, int end, int outward) {
    const int lo = lines_.lower, up = lines_.upper;
    if (SamePlan(up, j, up, before)) {
      CopyUpper(j, before);
      return;
    }
    const double ax = Ux(before) - Lx(end), ay = Uy(before) - Ly(end);
    const double a = std::hypot(ax, ay);
    const double r = Dist(up, j, lo, end), e = Dist(up, j, up, before);
    if (!(a > 0) || !(r > 0)) {
      Ux(j) = Lx(end);
      Uy(j) = Ly(end);
      return;
    }
    const double turn = std::acos(std::clamp((a * a + r * r - e * e) / (2 * a * r), -1.0, 1.0));
    const double px = d_.SurfX(up, before) - d_.SurfX(lo, end), py = d_.SurfY(up, before) - d_.SurfY(lo, end);
    const double qx = d_.SurfX(up, j) - d_.SurfX(lo, end), qy = d_.SurfY(up, j) - d_.SurfY(lo, end);
    const double cross = px * qy - py * qx;
    constexpr double kStraightOn = 1e-3;  // sine of the plan's turn below which it runs straight on
    const double sense = std::abs(cross) > kStraightOn * std::hypot(px, py) * std::hypot(qx, qy)
                             ? (cross > 0 ? 1 : -1)
                             : outward;
    const double c = std::cos(sense * turn), sn = std::sin(sense * turn);
    Ux(j) = Lx(end) + r * (ax * c - ay * sn) / a;
    Uy(j) = Ly(end) + r * (ax * sn + ay * c) / a;
  }

  // The angles of the development are arctangents of a ratio of two developed differences: across
  // over along a rung, or along over across a chord. The plain arctangent only gives the direction
  // while the divisor is positive, that is while the rung points up the frame or the chord forward
  // along it; a divisor that is negative means the vector points the other way, and the angle is
  // turned by pi (DirectionAngle), where the plain arctangent would lay the triangle on the wrong
  // side of its rung and fold the panel, or turn the panel upside down onto its chord. Where the
  // divisor is zero the direction is the exact quarter turn; two coincident points keep 0.

  // Panel 0 lies on the chord of its upper line (its lower line is the curved foot), as does the
  // first gore of each radial section (its lower line is an edge); every other panel on the chord
  // of its lower line, running forward along X; then the panel is moved to
  // X >= 0 and its lower line to Y >= 0.
  void RotateAndNormalise() {
    const double t = chainStart_ ? DirectionAngle(Uy(5) - Uy(35), Ux(35) - Ux(5))
                                 : DirectionAngle(Ly(5) - Ly(35), Lx(35) - Lx(5));
    const double ct = std::cos(t), st = std::sin(t);
    double minX = 999999.9, minY = 999999.9;
    for (int j = 0; j <= kLast; ++j) {
      const double lx = Lx(j), ly = Ly(j), ux = Ux(j), uy = Uy(j);
      Lx(j) = lx * ct - ly * st;
      Ly(j) = ly * ct + lx * st;
      Ux(j) = ux * ct - uy * st;
      Uy(j) = uy * ct + ux * st;
      if (Lx(j) < minX) minX = Lx(j);
      if (Ux(j) < minX) minX = Ux(j);
      if (Ly(j) < minY) minY = Ly(j);
    }
    for (int j = 0; j <= kLast; ++j) {
      Lx(j) -= minX;
      Ux(j) -= minX;
      Ly(j) -= minY;
      Uy(j) -= minY;
    }
  }

  void Store() {
    for (int j = 0; j <= kLast; ++j) {
      d_.LowerLineX(k_, j) = Lx(j);
      d_.LowerLineY(k_, j) = Ly(j);
      d_.GuideLineX(k_, j) = Ux(j);
      d_.GuideLineY(k_, j) = Uy(j);
    }
  }

  // The lower edge runs straight along the cloth; what it loses in curvature the panel below gains
  // on its top edge, so the two still fit along the seam.
  // The area each of the two panels gains by it is kept, so that the panel check can compare the
  // panels with the surface as the triangles laid them.
  void StraightenLowerEdge() {
    const double base = Ly(5);
    const double before = SeamPartArea(d_, k_), belowBefore = SeamPartArea(d_, k_ - 1);
    for (int j = 5; j <= 35; ++j) {
      d_.LowerLineY(k_, j) = base;
      d_.GuideLineY(k_ - 1, j) += base - Ly(j);
    }
    d_.StraighteningArea(k_) = SeamPartArea(d_, k_) - before;
    d_.StraighteningArea(k_ - 1) += SeamPartArea(d_, k_ - 1) - belowBefore;
    for (int j = 0; j <= kLast; ++j) {
      d_.LowerLineY(k_, j) -= base;
      d_.GuideLineY(k_, j) -= base;
    }
  }

  // A short edge nearly parallel to the raised seam line (a panel folded by an extreme mould) meets
  // it far outside the panel; a corner further from the seam's end than the seam is long is no
  // corner of the panel, and the seam's end raised by the seam width takes its place.
  void KeepCornerNear(int j, PlanePoint& c) const {
    const int p = k_ - 1;
    const double ex = d_.GuideLineX(p, j), ey = d_.GuideLineY(p, j);
    const double seam =
        std::hypot(d_.GuideLineX(p, 35) - d_.GuideLineX(p, 5), d_.GuideLineY(p, 35) - d_.GuideLineY(p, 5));
    if (std::isfinite(c.x) && std::isfinite(c.y) && std::hypot(c.x - ex, c.y - ey) <= seam + d_.SeamWidth)
      return;
    c = {ex, ey + d_.SeamWidth};
  }

  // Whether the short edge at end j of the panel below is a radial gore's point at its corner: the
  // two seams meet there, and the raised seam line ends straight above the point, the tip cut
  // square across the seam allowance.
  bool AtCorner(double qx, double qy, int j) const {
    constexpr double kCornerGap = 0.001;  // mm: the two seams' ends laid apart by rounding only
    const int p = k_ - 1;
    return radial_ && std::hypot(qx - d_.GuideLineX(p, j), qy - d_.GuideLineY(p, j)) < kCornerGap;
  }

  // Cutting line of the top edge of the panel below: its guide line raised by the seam width,
  // ended at the two corners where the raised line meets the panel's short edges.
  void SeamAllowanceBelow() {
    const int p = k_ - 1;
    const double s = d_.SeamWidth;
    const auto gx = [&](int j) { return d_.GuideLineX(p, j); };
    const auto gy = [&](int j) { return d_.GuideLineY(p, j); };

    double qx = gx(4), qy = gy(4);
    if (gx(4) == gx(5) || gy(4) == gy(5)) {
      qx = d_.LowerLineX(p, 5);
      qy = d_.LowerLineY(p, 5);
    }
    PlanePoint c4 = LineIntersection(qx, qy, gx(5), gy(5), gx(5), gy(5) + s, gx(6), gy(6) + s);
    KeepCornerNear(5, c4);
    if (AtCorner(qx, qy, 5)) c4 = {gx(5), gy(5) + s};

    qx = gx(36);
    qy = gy(36);
    if (gx(36) == gx(35) || gy(36) == gy(35)) {
      qx = d_.LowerLineX(p, 35);
      qy = d_.LowerLineY(p, 35);
    }
    PlanePoint c36 = LineIntersection(qx, qy, gx(35), gy(35), gx(35), gy(35) + s, gx(34), gy(34) + s);
    KeepCornerNear(35, c36);
    if (AtCorner(qx, qy, 35)) c36 = {gx(35), gy(35) + s};

    const auto set = [&](int j, PlanePoint at) {
      d_.UpperLineX(p, j) = at.x;
      d_.UpperLineY(p, j) = at.y;
    };
    set(4, c4);
    set(36, c36);
    for (int j = 5; j <= 35; ++j) {
      if (gx(j) <= c4.x) {
        set(j, c4);
      } else if (gx(j) >= c36.x) {
        set(j, c36);
      } else {
        set(j, {gx(j), gy(j) + s});
      }
    }
    for (int j = 0; j <= 3; ++j) set(j, c4);
    for (int j = 37; j <= kLast; ++j) set(j, c36);

    const double shift = d_.UpperLineX(p, 0);
    if (shift < 0) {
      for (int j = 0; j <= kLast; ++j) {
        d_.LowerLineX(p, j) -= shift;
        d_.GuideLineX(p, j) -= shift;
        d_.UpperLineX(p, j) -= shift;
      }
    }
  }

  SailDesign& d_;
  const int k_;
  const WorkLines w_;
  const PanelLines lines_;
  const bool radial_;
  const bool chainStart_;
  double side_ = 0;    // the distance last computed: side a of the next triangle
  bool same_ = false;  // the triangle being laid: none, its point where the last one is
  double phi_ = 0, B_ = 0, c_ = 0;
};

}  // namespace

void DevelopPanel(SailDesign& d, int k) {
  // Panel k needs grid lines k and k + 1 and its own developed row; outside that there is no panel.
  if (k < 0 || k > 90) return;
  Developer(d, k, {&d.WorkLowerX, &d.WorkLowerY, &d.WorkUpperX, &d.WorkUpperY}).Run();
}

void DevelopPanels(SailDesign& d, int count) {
  DevelopPanels(d, 0, count);
}

void DevelopPanels(SailDesign& d, int firstPanel, int count) {
  // Each panel of a group is laid out in lines of its own, the group together, and the panels
  // are then finished in ascending order; the record's work lines end as DevelopPanel leaves
  // them, holding the last panel.
  constexpr int kGroup = 4;
  struct Own {
    Array1<double, 0, 42> lowerX, lowerY, upperX, upperY;
  };
  std::array<Own, kGroup> own;
  own.fill({d.WorkLowerX, d.WorkLowerY, d.WorkUpperX, d.WorkUpperY});
  const int end = std::min(firstPanel + count, 91);
  int lastLines = -1;
  for (int first = std::max(firstPanel, 0); first < end; first += kGroup) {
    const int n = std::min(kGroup, end - first);
    std::array<Developer, kGroup> panels{
        Developer(d, first, {&own[0].lowerX, &own[0].lowerY, &own[0].upperX, &own[0].upperY}),
        Developer(d, first + 1, {&own[1].lowerX, &own[1].lowerY, &own[1].upperX, &own[1].upperY}),
        Developer(d, first + 2, {&own[2].lowerX, &own[2].lowerY, &own[2].upperX, &own[2].upperY}),
        Developer(d, first + 3, {&own[3].lowerX, &own[3].lowerY, &own[3].upperX, &own[3].upperY})};
    std::array<Developer*, kGroup> group{&panels[0], &panels[1], &panels[2], &panels[3]};
    Developer::Lay({group.data(), static_cast<std::size_t>(n)});
    for (int q = 0; q < n; ++q) panels[q].Finish();
    lastLines = n - 1;
  }
  if (lastLines < 0) return;
  d.WorkLowerX = own[lastLines].lowerX;
  d.WorkLowerY = own[lastLines].lowerY;
  d.WorkUpperX = own[lastLines].upperX;
  d.WorkUpperY = own[lastLines].upperY;
}

}  // namespace korvane::geometry
