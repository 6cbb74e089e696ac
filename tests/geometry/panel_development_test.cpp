// Tests of the plane-geometry helpers and of the development of grid strips into flat panels.
#include "geometry/panel_development.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/edges.h"
#include "geometry/mould.h"
#include "geometry/plane_geometry.h"

namespace korvane::geometry {
namespace {

// ---------------------------------------------------------------------------------------------
// Plane geometry

TEST(PolarAngleTest, AxesAndQuadrantsUseTheShortConstants) {
  struct Case {
    double x2, y2, angle;
  };
  const Case cases[] = {
      {0, 1, 1.570796326795},
      {0, 0, 0},
      {0, -1, 4.712388980385},
      {1, 0, 0},
      {-1, 0, 3.14159265359},
      {1, 1, std::atan(1.0)},
      {-1, 1, std::atan(-1.0) + 3.14159265359},
      {-1, -1, std::atan(1.0) + 3.14159265359},
      {1, -1, std::atan(-1.0) + 6.28318530718},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PolarAngle(2, 3, 2 + c.x2, 3 + c.y2), c.angle) << c.x2 << ", " << c.y2;
  }
}

TEST(LineIntersectionTest, CrossingsVerticalsAndParallels) {
  struct Case {
    double p[8], x, y;
  };
  const Case cases[] = {
      {{0, 0, 2, 2, 0, 2, 2, 0}, 1, 1},            // ordinary crossing
      {{0, 1, 4, 3, 3, -5, 3, 7}, 3, 2.5},         // second line vertical
      {{2, 0, 2, 9, 0, 1, 4, 3}, 2, 2},            // first line vertical
      {{1, 0, 1, 4, 3, 2, 3, 6}, 2, 3},            // both vertical: the middle
      {{0, 0, 2, 2, 0, 1, 4, 5}, 1.5, 2},          // parallel: mean of the four points
      {{0, 5, 10, 5, 4, 0, 4.000001, 1e6}, 4, 5},  // nearly upright second line
  };
  for (const Case& c : cases) {
    const PlanePoint at = LineIntersection(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7]);
    EXPECT_NEAR(at.x, c.x, 1e-6) << c.p[0] << " " << c.p[1] << " " << c.p[2] << " " << c.p[3];
    EXPECT_NEAR(at.y, c.y, 1e-6) << c.p[0] << " " << c.p[1] << " " << c.p[2] << " " << c.p[3];
  }
}

TEST(RotatePointTest, TurnsAboutTheCentre) {
  double x = 5, y = 3;
  RotatePoint(2, 3, x, y, kPi / 2);  // (3, 0) from the centre, a quarter turn counter-clockwise
  EXPECT_NEAR(x, 2, 1e-12);
  EXPECT_NEAR(y, 6, 1e-12);

  x = 2, y = 7;  // straight above the centre: starts from a quarter turn
  RotatePoint(2, 3, x, y, -kPi / 2);
  EXPECT_NEAR(x, 6, 1e-12);
  EXPECT_NEAR(y, 3, 1e-12);
  x = 2, y = -1;  // straight below
  RotatePoint(2, 3, x, y, kPi / 2);
  EXPECT_NEAR(x, 6, 1e-12);
  EXPECT_NEAR(y, 3, 1e-12);

  x = 2, y = 3;  // the centre itself stays
  RotatePoint(2, 3, x, y, 1.234);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 3);

  // Any quadrant: the distance to the centre is kept and the turn undoes.
  for (const double a : {0.3, 2.0, -2.5, 4.0}) {
    for (const auto& p : {std::pair{-4.0, 1.0}, std::pair{-1.0, -6.0}, std::pair{3.0, -2.0}}) {
      x = p.first, y = p.second;
      RotatePoint(1, 1, x, y, a);
      EXPECT_NEAR(std::hypot(x - 1, y - 1), std::hypot(p.first - 1, p.second - 1), 1e-12);
      const double turned = std::atan2(y - 1, x - 1) - std::atan2(p.second - 1, p.first - 1);
      EXPECT_NEAR(std::remainder(turned - a, 2 * kPi), 0, 1e-12);
      RotatePoint(1, 1, x, y, -a);
      EXPECT_NEAR(x, p.first, 1e-12);
      EXPECT_NEAR(y, p.second, 1e-12);
    }
  }
}

TEST(OffsetPointTest, MovesToTheLeftOfTheDirection) {
  double x = 4, y = 0;
  OffsetPoint(1, 0, x, y, 2);
  EXPECT_NEAR(x, 4, 1e-12);
  EXPECT_NEAR(y, 2, 1e-12);
  x = 3, y = 4;  // direction (3, 4) from the origin; a negative distance goes to the right
  OffsetPoint(0, 0, x, y, -5);
  EXPECT_NEAR(x, 7, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  x = 1, y = 2;  // coincident points: straight up from the first point
  OffsetPoint(1, 2, x, y, 3);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 5);
}

TEST(AtanRatioTest, LevelAndUprightDirectionsTakeTheLimit) {
  EXPECT_EQ(AtanRatio(1, 2), std::atan(0.5));
  EXPECT_EQ(AtanRatio(-3, -1), std::atan(3.0));  // the principal value, whatever the signs
  EXPECT_EQ(AtanRatio(5, 0), kPi / 2);
  EXPECT_EQ(AtanRatio(-5, 0), -kPi / 2);
  EXPECT_EQ(AtanRatio(5, -0.0), kPi / 2);
  EXPECT_EQ(AtanRatio(0, 0), 0);
  EXPECT_EQ(AtanRatio(-0.0, -0.0), 0);
  EXPECT_NEAR(AtanRatio(1e300, 1e-300), kPi / 2, 1e-14);  // overflowing ratio is still a quarter turn
}

TEST(DirectionAngleTest, KeepsTheDirectionOfTheVector) {
  struct Case {
    double num, den;
  };
  const Case cases[] = {{1, 2},   {-3, 1}, {0, 4},     {5, 0},       {-5, 0},       {3, -1},
                        {-3, -1}, {0, -5}, {-0.0, -2}, {1e-300, -1}, {-7, -1e-300}, {1e300, -1e-300}};
  for (const Case& c : cases) {
    const double a = DirectionAngle(c.num, c.den), r = std::hypot(c.num, c.den);
    EXPECT_NEAR(std::sin(a), c.num / r, 1e-14) << c.num << ", " << c.den;
    EXPECT_NEAR(std::cos(a), c.den / r, 1e-14) << c.num << ", " << c.den;
    // Where the plain arctangent is already right, the same bits: nothing laid that way moves.
    if (!(c.den < 0)) {
      EXPECT_EQ(a, AtanRatio(c.num, c.den)) << c.num << ", " << c.den;
    }
  }
  EXPECT_EQ(DirectionAngle(0, 0), 0);  // no direction: as the plain arctangent
}

// ---------------------------------------------------------------------------------------------
// Grids

struct Vec3 {
  double x, y, z;
};
double Dist(Vec3 a, Vec3 b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// A surface by (u along the seam, 0 .. 1; v across the panels).
using Surface = std::function<Vec3(double u, double v)>;

void SetPoint(SailDesign& d, int i, int j, Vec3 p) {
  d.SurfX(i, j) = p.x;
  d.SurfY(i, j) = p.y;
  d.SurfZ(i, j) = p.z;
}
Vec3 GridPoint(const SailDesign& d, int i, int j) {
  return {d.SurfX(i, j), d.SurfY(i, j), d.SurfZ(i, j)};
}

// Lines 0 .. n at across values v as the layouts lay them: seam points 5 .. 35 evenly along the line,
// the start part along the edge u = 0 from the previous line's start, the end part along u = 1 from
// this line's end back towards the previous line's end (five sixths of the way).
void BuildGrid(SailDesign& d, const Surface& f, const std::vector<double>& v) {
  const int n = static_cast<int>(v.size()) - 1;
  for (int i = 0; i <= n; ++i) {
    for (int j = 5; j <= 35; ++j) SetPoint(d, i, j, f((j - 5) / 30.0, v[i]));
    for (int j = 0; j <= 4; ++j) {
      SetPoint(d, i, j, i == 0 ? f(0, v[0]) : f(0, v[i - 1] + (v[i] - v[i - 1]) * (j + 1) / 6));
    }
    for (int m = 1; m <= 5; ++m) {
      SetPoint(d, i, 35 + m, i == 0 ? f(1, v[0]) : f(1, v[i] - (v[i] - v[i - 1]) * m / 6));
    }
  }
  d.PanelCount = static_cast<int16>(n);
}

std::unique_ptr<SailDesign> FlatRecord() {
  auto d = std::make_unique<SailDesign>();
  d->CutType = "CROSSCUT";
  d->LeechAngle = 0;
  d->SeamWidth = 20;
  return d;
}

void DevelopAll(SailDesign& d) {
  for (int k = 0; k < d.PanelCount; ++k) {
    DevelopPanel(d, k);
  }
}

Surface Plane(std::function<std::pair<double, double>(double, double)> plan) {
  return [plan](double u, double v) {
    const auto [x, y] = plan(u, v);
    return Vec3{x, y, 0};
  };
}

// Straight seams fanning out between a luff leaning forward and a leech leaning aft.
const Surface kFan = Plane([](double u, double v) {
  const double sx = -0.15 * v, sy = v, ex = 3000 - 0.25 * v, ey = 150 + 1.1 * v;
  return std::pair{sx + u * (ex - sx), sy + u * (ey - sy)};
});
const std::vector<double> kFanLines = {0, 800, 1600, 2400, 3200};

// The default sail between the foot and the throat, seams parallel to the foot from the straight
// luff to the straight leech, every point at the depth of the mould.
std::unique_ptr<SailDesign> SailLikeGrid(int panels) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  ComputeCorners(*d);
  d->CutType = "CROSSCUT";
  SailDesign& s = *d;
  const Surface f = [&s](double u, double v) {
    const double tanFoot = std::tan(s.FootAngle), la = s.LeechAngle;
    const double along = (v + tanFoot * s.ClewX - s.ClewY) / (std::cos(la) + tanFoot * std::sin(la));
    const double ex = s.ClewX - along * std::sin(la), ey = s.ClewY + along * std::cos(la);
    const double x = u * ex, y = v + u * (ey - v);
    return Vec3{x, y, SurfaceDepth(s, x, y)};
  };
  std::vector<double> v;
  for (int i = 0; i <= panels; ++i) v.push_back(s.LuffLength * i / panels);
  BuildGrid(s, f, v);
  return d;
}

// ---------------------------------------------------------------------------------------------
// Checks

struct Flat {
  double x, y;
};
double Dist(Flat a, Flat b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}
Flat Lower(const SailDesign& d, int k, int j) {
  return {d.LowerLineX(k, j), d.LowerLineY(k, j)};
}
Flat Guide(const SailDesign& d, int k, int j) {
  return {d.GuideLineX(k, j), d.GuideLineY(k, j)};
}
Flat Upper(const SailDesign& d, int k, int j) {
  return {d.UpperLineX(k, j), d.UpperLineY(k, j)};
}
Flat WorkLower(const SailDesign& d, int j) {
  return {d.WorkLowerX(j), d.WorkLowerY(j)};
}
Flat WorkUpper(const SailDesign& d, int j) {
  return {d.WorkUpperX(j), d.WorkUpperY(j)};
}

// Panel k against its strip of the grid: every distance between two of its points (lower line
// 5 .. 35, guide line 0 .. 40) as in the grid, and the outline turning the same way.
void ExpectCongruent(const SailDesign& d, int k, double tol) {
  std::vector<Flat> dev;
  std::vector<Vec3> plan;
  for (int j = 5; j <= 35; ++j) {
    dev.push_back(Lower(d, k, j));
    plan.push_back(GridPoint(d, k, j));
  }
  for (int j = 40; j >= 0; --j) {
    dev.push_back(Guide(d, k, j));
    plan.push_back(GridPoint(d, k + 1, j));
  }
  int bad = 0;
  for (size_t a = 0; a < dev.size(); ++a) {
    for (size_t b = a + 1; b < dev.size(); ++b) {
      if (std::abs(Dist(dev[a], dev[b]) - Dist(plan[a], plan[b])) > tol && ++bad <= 3) {
        ADD_FAILURE() << "panel " << k << " points " << a << ", " << b << ": developed "
                      << Dist(dev[a], dev[b]) << ", grid " << Dist(plan[a], plan[b]);
      }
    }
  }
  EXPECT_EQ(bad, 0) << "panel " << k;
  double areaDev = 0, areaPlan = 0;
  for (size_t a = 0; a < dev.size(); ++a) {
    const size_t b = (a + 1) % dev.size();
    areaDev += dev[a].x * dev[b].y - dev[b].x * dev[a].y;
    areaPlan += plan[a].x * plan[b].y - plan[b].x * plan[a].y;
  }
  EXPECT_GT(areaPlan, 0) << "panel " << k;
  EXPECT_NEAR(areaDev, areaPlan, 1e-9 * std::abs(areaPlan)) << "panel " << k;
}

// The work arrays of the panel just developed keep the 3D length of every side of every triangle.
void ExpectTrianglesKeepTheirLengths(const SailDesign& d, int k, double tol) {
  const auto P = [&](int i, int j) { return GridPoint(d, i, j); };
  const auto L = [&](int j) { return WorkLower(d, j); };
  const auto U = [&](int j) { return WorkUpper(d, j); };
  for (int j = 6; j <= 35; ++j)
    EXPECT_NEAR(Dist(U(j), L(j)), Dist(P(k + 1, j), P(k, j)), tol) << "rung " << j;
  for (int j = 6; j <= 34; ++j) {
    EXPECT_NEAR(Dist(U(j + 1), U(j)), Dist(P(k + 1, j + 1), P(k + 1, j)), tol) << "upper step " << j;
    EXPECT_NEAR(Dist(L(j + 1), L(j)), Dist(P(k, j + 1), P(k, j)), tol) << "lower step " << j;
    EXPECT_NEAR(Dist(U(j + 1), L(j)), Dist(P(k + 1, j + 1), P(k, j)), tol) << "diagonal " << j;
  }
  for (int j = 36; j <= 40; ++j) {
    EXPECT_NEAR(Dist(U(j), L(34)), Dist(P(k + 1, j), P(k, 34)), tol) << "end part " << j;
    EXPECT_NEAR(Dist(U(j), U(34)), Dist(P(k + 1, j), P(k + 1, 34)), tol) << "end part " << j;
  }
  for (int j = 0; j <= 5; ++j) {
    EXPECT_NEAR(Dist(U(j), L(6)), Dist(P(k + 1, j), P(k, 6)), tol) << "start part " << j;
    EXPECT_NEAR(Dist(U(j), U(6)), Dist(P(k + 1, j), P(k + 1, 6)), tol) << "start part " << j;
  }
  EXPECT_NEAR(Dist(L(5), L(6)), Dist(P(k, 5), P(k, 6)), tol);
  EXPECT_NEAR(Dist(L(5), U(6)), Dist(P(k, 5), P(k + 1, 6)), tol);
}

bool AllFinite(const SailDesign& d, int k) {
  for (int j = 0; j <= 40; ++j) {
    for (double v :
         {d.LowerLineX(k, j), d.LowerLineY(k, j), d.GuideLineX(k, j), d.GuideLineY(k, j), d.UpperLineX(k, j),
          d.UpperLineY(k, j), d.WorkLowerX(j), d.WorkLowerY(j), d.WorkUpperX(j), d.WorkUpperY(j)}) {
      if (!std::isfinite(v)) return false;
    }
  }
  return true;
}

// What every developed sail must show, whatever its grid.
void ExpectSoundPanels(const SailDesign& d, double tol) {
  const int last = d.PanelCount - 1;
  const double s = d.SeamWidth;
  for (int k = 0; k <= last; ++k) {
    SCOPED_TRACE(testing::Message() << "panel " << k);
    ASSERT_TRUE(AllFinite(d, k));
    for (int j = 0; j <= 40; ++j) {
      EXPECT_GE(d.LowerLineX(k, j), 0) << j;
      EXPECT_GE(d.GuideLineX(k, j), 0) << j;
      EXPECT_GE(d.UpperLineX(k, j), 0) << j;
    }
    if (k == 0) {
      // The foot keeps its curve, lowest point on Y = 0; the panel lies on the chord of its top.
      double lowest = std::numeric_limits<double>::max();
      for (int j = 0; j <= 40; ++j) lowest = std::min(lowest, d.LowerLineY(0, j));
      EXPECT_EQ(lowest, 0);
      EXPECT_NEAR(d.GuideLineY(0, 5), d.GuideLineY(0, 35), tol);
    } else {
      for (int j = 0; j <= 35; ++j) EXPECT_EQ(d.LowerLineY(k, j), 0) << j;
      for (int j = 36; j <= 40; ++j) EXPECT_NEAR(d.LowerLineY(k, j), 0, tol) << j;
    }
    if (k == last) {
      for (int j = 0; j <= 40; ++j) {
        EXPECT_EQ(d.UpperLineX(k, j), d.GuideLineX(k, j)) << j;
        EXPECT_EQ(d.UpperLineY(k, j), d.GuideLineY(k, j)) << j;
      }
      continue;
    }
    const Flat c4 = Upper(d, k, 4), c36 = Upper(d, k, 36);
    int between = 0;
    for (int j = 0; j <= 40; ++j) {
      const Flat u = Upper(d, k, j), g = Guide(d, k, j);
      if (j >= 5 && j <= 35 && g.x > c4.x && g.x < c36.x) {
        ++between;
        EXPECT_EQ(u.x, g.x) << j;
        EXPECT_NEAR(u.y - g.y, s, 1e-9) << j;
      } else {
        const Flat c = (j <= 4 || (j <= 35 && g.x <= c4.x)) ? c4 : c36;
        EXPECT_EQ(u.x, c.x) << j;
        EXPECT_EQ(u.y, c.y) << j;
      }
    }
    EXPECT_GE(between, 25);
  }
}

// ---------------------------------------------------------------------------------------------
// Development

TEST(DevelopPanelTest, FlatGridsDevelopIntoTheirPlan) {
  struct Grid {
    const char* name;
    Surface f;
    std::vector<double> v;
  };
  const Grid grids[] = {
      {"rectangle",
       Plane([](double u, double v) {
         return std::pair{3000 * u, v};
       }),
       {0, 850, 1700, 2550}},
      {"fan", kFan, kFanLines},
  };
  for (const Grid& g : grids) {
    SCOPED_TRACE(g.name);
    auto d = FlatRecord();
    BuildGrid(*d, g.f, g.v);
    DevelopAll(*d);
    for (int k = 0; k < d->PanelCount; ++k) ExpectCongruent(*d, k, 1e-7);
    ExpectSoundPanels(*d, 1e-7);
  }
}

TEST(DevelopPanelTest, RectangleGetsItsSeamAllowanceOnTop) {
  auto d = FlatRecord();
  BuildGrid(*d, Plane([](double u, double v) { return std::pair{3000 * u, v}; }), {0, 850, 1700});
  DevelopAll(*d);
  // Lower panel: 3000 by 850, the cutting line 20 above its top, square corners over the ends.
  EXPECT_NEAR(d->LowerLineX(0, 5), 0, 1e-9);
  EXPECT_NEAR(d->LowerLineX(0, 35), 3000, 1e-9);
  EXPECT_NEAR(d->GuideLineY(0, 20), 850, 1e-9);
  EXPECT_NEAR(d->UpperLineX(0, 4), 0, 1e-9);
  EXPECT_NEAR(d->UpperLineY(0, 4), 870, 1e-9);
  EXPECT_NEAR(d->UpperLineX(0, 36), 3000, 1e-9);
  EXPECT_NEAR(d->UpperLineY(0, 36), 870, 1e-9);
  EXPECT_NEAR(d->UpperLineY(0, 20), 870, 1e-9);
  // Its start and end parts run down the short edges.
  EXPECT_NEAR(d->GuideLineY(0, 0), 850.0 / 6, 1e-9);
  EXPECT_NEAR(d->GuideLineX(0, 40), 3000, 1e-9);
  EXPECT_NEAR(d->GuideLineY(0, 40), 850.0 / 6, 1e-9);
}

// An end part that runs back almost along the seam (a panel folded by an extreme mould) would meet
// the raised seam kilometres away; the corner stays at the seam's end, raised by the seam width.
TEST(DevelopPanelTest, ASeamAllowanceCornerNeverLiesFarOutsideThePanel) {
  auto d = FlatRecord();
  BuildGrid(*d, Plane([](double u, double v) { return std::pair{3000 * u, v}; }), {0, 850, 1700});
  for (int m = 1; m <= 5; ++m) SetPoint(*d, 1, 35 + m, {3000.0 - 100 * m, 850 + 1e-7 * m, 0});
  DevelopAll(*d);
  EXPECT_NEAR(d->UpperLineX(0, 36), d->GuideLineX(0, 35), 1e-6);
  EXPECT_NEAR(d->UpperLineY(0, 36), d->GuideLineY(0, 35) + 20, 1e-6);
  for (int j = 0; j <= 40; ++j) {
    EXPECT_LT(std::fabs(d->UpperLineX(0, j)), 3100) << j;
    EXPECT_LT(std::fabs(d->LowerLineX(0, j)), 3100) << j;
  }
  // The start corner of the same panel is an ordinary one.
  EXPECT_NEAR(d->UpperLineY(0, 4), 870, 1e-9);
}

TEST(DevelopPanelTest, CylinderStripsDevelopIntoRectanglesOfTheirArcLength) {
  // z = 300 sin(pi x / 3000), seams across the generators: each panel unrolls into a rectangle.
  auto d = FlatRecord();
  const Surface f = [](double u, double v) { return Vec3{3000 * u, v, 300 * std::sin(kPi * u)}; };
  BuildGrid(*d, f, {0, 700, 1500, 2200});
  double length = 0;
  for (int j = 5; j < 35; ++j) length += Dist(f((j - 5) / 30.0, 0), f((j - 4) / 30.0, 0));
  DevelopAll(*d);
  ExpectSoundPanels(*d, 1e-7);
  const double width[] = {700, 800, 700};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(testing::Message() << "panel " << k);
    for (int j = 5; j <= 35; ++j) {
      EXPECT_NEAR(d->LowerLineY(k, j), 0, 1e-7) << j;
      EXPECT_NEAR(d->GuideLineY(k, j), width[k], 1e-7) << j;
      EXPECT_NEAR(d->GuideLineX(k, j), d->LowerLineX(k, j), 1e-7) << j;
    }
    EXPECT_NEAR(d->LowerLineX(k, 5), 0, 1e-7);
    EXPECT_NEAR(d->LowerLineX(k, 35), length, 1e-7);
    for (int j = 0; j <= 4; ++j) {
      EXPECT_NEAR(d->GuideLineX(k, j), 0, 1e-7);
      EXPECT_NEAR(d->GuideLineY(k, j), width[k] * (j + 1) / 6, 1e-7);
      EXPECT_NEAR(d->GuideLineX(k, 40 - j), length, 1e-7);
      EXPECT_NEAR(d->GuideLineY(k, 40 - j), width[k] * (j + 1) / 6, 1e-7);
    }
  }
}

TEST(DevelopPanelTest, SailSurfaceTrianglesKeepTheirLengths) {
  auto d = SailLikeGrid(6);
  for (int k = 0; k < d->PanelCount; ++k) {
    SCOPED_TRACE(testing::Message() << "panel " << k);
    DevelopPanel(*d, k);
    ExpectTrianglesKeepTheirLengths(*d, k, 1e-7);
    for (int j = 5; j < 35; ++j) {
      EXPECT_GT(d->WorkLowerX(j + 1), d->WorkLowerX(j)) << j;
      EXPECT_GT(d->WorkUpperX(j + 1), d->WorkUpperX(j)) << j;
    }
  }
  // Panel 0 is stored as developed (its foot is not straightened), so it is the same as the work.
  auto again = SailLikeGrid(6);
  DevelopPanel(*again, 0);
  for (int j = 0; j <= 40; ++j) {
    EXPECT_NEAR(d->LowerLineX(0, j) - d->LowerLineX(0, 5), again->WorkLowerX(j) - again->WorkLowerX(5), 1e-9);
    EXPECT_EQ(d->LowerLineY(0, j), again->WorkLowerY(j));
  }
  ExpectSoundPanels(*d, 1e-7);
}

TEST(DevelopPanelTest, PanelZeroLiesOnItsUpperChordTheOthersOnTheirLowerChord) {
  auto d = FlatRecord();
  BuildGrid(*d, kFan, kFanLines);
  DevelopAll(*d);
  // In the fan the foot and the first seam are not parallel, so the foot slopes across the panel.
  EXPECT_NEAR(d->GuideLineY(0, 5), d->GuideLineY(0, 35), 1e-9);
  EXPECT_EQ(std::min(d->LowerLineY(0, 5), d->LowerLineY(0, 35)), 0);
  EXPECT_GT(std::abs(d->LowerLineY(0, 35) - d->LowerLineY(0, 5)), 50);
  for (int k = 1; k < d->PanelCount; ++k) {
    EXPECT_EQ(d->LowerLineY(k, 5), 0);
    EXPECT_EQ(d->LowerLineY(k, 35), 0);
    EXPECT_GT(std::abs(d->GuideLineY(k, 35) - d->GuideLineY(k, 5)), 50) << k;
  }
}

TEST(DevelopPanelTest, StraightLowerEdgeHandsItsCurveToThePanelBelow) {
  // Flat seams bowed 200 mm: every panel above the first has a curved lower line to straighten.
  auto d = FlatRecord();
  BuildGrid(*d, Plane([](double u, double v) {
    return std::pair{3000 * u, v + 200 * std::sin(kPi * u)};
  }),
            {0, 800, 1600, 2400});
  DevelopPanel(*d, 0);
  for (int k = 1; k < d->PanelCount; ++k) {
    SCOPED_TRACE(testing::Message() << "panel " << k);
    double below[41];
    for (int j = 0; j <= 40; ++j) below[j] = d->GuideLineY(k - 1, j);
    DevelopPanel(*d, k);
    const double base = d->WorkLowerY(5);
    double handed = 0;
    for (int j = 0; j <= 40; ++j) {
      EXPECT_EQ(d->LowerLineX(k, j), d->WorkLowerX(j));
      EXPECT_EQ(d->GuideLineX(k, j), d->WorkUpperX(j));
      EXPECT_NEAR(d->GuideLineY(k, j), d->WorkUpperY(j) - base, 1e-9) << j;
      const double expected = (j >= 5 && j <= 35) ? base - d->WorkLowerY(j) : 0;
      EXPECT_NEAR(d->GuideLineY(k - 1, j) - below[j], expected, 1e-9) << j;
      handed = std::max(handed, std::abs(expected));
    }
    EXPECT_GT(handed, 100);
  }
  ExpectSoundPanels(*d, 1e-7);
}

TEST(DevelopPanelTest, SeamAllowanceCornersMeetTheShortEdges) {
  // The fan's luff leans forward, so the raised start corner comes out ahead of the panel and the
  // panel is moved back onto X >= 0.
  auto d = FlatRecord();
  BuildGrid(*d, kFan, kFanLines);
  DevelopAll(*d);
  const double s = d->SeamWidth;
  for (int k = 0; k + 1 < d->PanelCount; ++k) {
    SCOPED_TRACE(testing::Message() << "panel " << k);
    const auto G = [&](int j) { return Guide(*d, k, j); };
    const auto cross = [](Flat a, Flat b, Flat c) {
      return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    const Flat c4 = Upper(*d, k, 4), c36 = Upper(*d, k, 36);
    // On the short edge through guide points 4 and 5, and on the guide line raised by the seam width.
    EXPECT_NEAR(cross(G(4), G(5), c4) / Dist(G(4), G(5)), 0, 1e-6);
    EXPECT_NEAR(cross({G(5).x, G(5).y + s}, {G(6).x, G(6).y + s}, c4) / Dist(G(5), G(6)), 0, 1e-6);
    EXPECT_NEAR(cross(G(36), G(35), c36) / Dist(G(36), G(35)), 0, 1e-6);
    EXPECT_NEAR(cross({G(35).x, G(35).y + s}, {G(34).x, G(34).y + s}, c36) / Dist(G(35), G(34)), 0, 1e-6);
    EXPECT_EQ(d->UpperLineX(k, 0), 0);
    EXPECT_LT(c4.x, G(5).x);
  }
  ExpectSoundPanels(*d, 1e-7);
}

TEST(DevelopPanelTest, RepeatedPointsDevelopAsZeroSteps) {
  auto d = FlatRecord();
  BuildGrid(*d, Plane([](double u, double v) { return std::pair{3000 * u, v}; }), {0, 850, 1700});
  SetPoint(*d, 1, 20, GridPoint(*d, 1, 19));  // a repeated point on the seam between the panels
  SetPoint(*d, 0, 12, GridPoint(*d, 0, 11));  // and on the foot
  SetPoint(*d, 1, 5, GridPoint(*d, 1, 6));    // the second seam's start collapsed onto its next point
  for (int j = 0; j <= 4; ++j) SetPoint(*d, 2, j, GridPoint(*d, 2, 5));  // and the top line's start part
  DevelopAll(*d);
  EXPECT_EQ(d->GuideLineX(0, 20), d->GuideLineX(0, 19));
  EXPECT_EQ(d->LowerLineX(1, 20), d->LowerLineX(1, 19));
  EXPECT_EQ(d->LowerLineX(0, 12), d->LowerLineX(0, 11));
  EXPECT_EQ(d->LowerLineY(0, 12), d->LowerLineY(0, 11));
  for (int j = 0; j <= 5; ++j) {
    EXPECT_EQ(d->LowerLineX(1, j), d->LowerLineX(1, 6)) << j;
    EXPECT_EQ(d->GuideLineX(1, j), d->GuideLineX(1, 5)) << j;
    EXPECT_EQ(d->GuideLineY(1, j), d->GuideLineY(1, 5)) << j;
  }
  for (int k = 0; k < 2; ++k) ExpectCongruent(*d, k, 1e-7);
  ExpectSoundPanels(*d, 1e-7);
}

TEST(DevelopPanelTest, AfterACopiedPointTheDevelopedSideStandsIn) {
  // Points that repeat a plan position but not its depth (a fold): the next triangle must be built
  // on the developed side that is really there, or the panel tears.
  auto d = FlatRecord();
  BuildGrid(*d, Plane([](double u, double v) { return std::pair{3000 * u, v}; }), {0, 300});
  Vec3 p = GridPoint(*d, 1, 19);
  SetPoint(*d, 1, 20, {p.x, p.y, 50});
  p = GridPoint(*d, 0, 24);
  SetPoint(*d, 0, 25, {p.x, p.y, 40});
  DevelopPanel(*d, 0);
  const auto P = [&](int i, int j) { return GridPoint(*d, i, j); };
  const auto L = [&](int j) { return WorkLower(*d, j); };
  const auto U = [&](int j) { return WorkUpper(*d, j); };
  EXPECT_EQ(U(20).x, U(19).x);
  EXPECT_EQ(U(20).y, U(19).y);
  EXPECT_NEAR(Dist(L(20), U(20)), Dist(P(0, 20), P(1, 20)), 1e-9);
  EXPECT_NEAR(Dist(L(20), L(19)), Dist(P(0, 20), P(0, 19)), 1e-9);
  EXPECT_EQ(L(25).x, L(24).x);
  EXPECT_EQ(L(25).y, L(24).y);
  EXPECT_NEAR(Dist(U(26), L(25)), Dist(P(1, 26), P(0, 25)), 1e-9);
  EXPECT_NEAR(Dist(U(26), U(25)), Dist(P(1, 26), P(1, 25)), 1e-9);
}

TEST(DevelopPanelTest, VerticalCutStartsAQuarterTurnFurtherRound) {
  // Vertical-cut seams run up from the foot, each further forward, and lean so that the rungs turn
  // from 0.28 above to 0.46 below the aft direction. A quarter turn more at the start puts every
  // rung of the strip upright enough to be developed.
  auto d = FlatRecord();
  d->CutType = "VERTICALCUT";
  d->LeechAngle = 0;
  const Surface f = Plane([](double u, double v) {
    const double sx = 2000 - v, sy = 0.3 * v, ex = 2000 - 0.6 * v, ey = 3000 - 0.3 * v;
    return std::pair{sx + u * (ex - sx), sy + u * (ey - sy)};
  });
  BuildGrid(*d, f, {0, 700, 1400});
  DevelopAll(*d);
  for (int k = 0; k < 2; ++k) ExpectCongruent(*d, k, 1e-7);
  ExpectSoundPanels(*d, 1e-7);
}

TEST(DevelopPanelTest, StartAngleAbove314IsTakenAs3) {
  // Rungs pointing 3.5 rad round: as they stand the upper line would start below the lower one.
  auto d = FlatRecord();
  const double across = 3.5, along = across - kPi / 2;
  const Surface f = Plane([&](double u, double v) {
    return std::pair{5000 + 2500 * u * std::cos(along) + v * std::cos(across),
                     5000 + 2500 * u * std::sin(along) + v * std::sin(across)};
  });
  BuildGrid(*d, f, {0, 600, 1200});
  DevelopAll(*d);
  for (int k = 0; k < 2; ++k) ExpectCongruent(*d, k, 1e-7);
  ExpectSoundPanels(*d, 1e-7);
}

// The first rung is turned by the leech angle, which only lines the strip up when its rungs run
// along the leech. The fan of a twist foot, whose rungs near the luff lean well off the leech, and
// a foot panel cut off by the first seam start the strip pointing down, or back along the frame,
// and the rungs of a fan turn further as the strip goes on. A flat strip must still develop into
// its own plan, the right way up, whichever way its first rung points.
TEST(DevelopPanelTest, AStripDevelopsIntoItsPlanWhicheverWayItsFirstRungPoints) {
  struct Strip {
    const char* name;
    double toLuff, fromLuff;  // the upper line's start and end, as fractions of the lower line's
  };
  // Parallel seams; a fan narrowing towards the leech, its rungs turning 0.9 rad along the strip;
  // and one widening towards it.
  const Strip strips[] = {{"rectangle", 0, 1}, {"narrowing fan", 0, 0.4}, {"widening fan", 0.3, 1.3}};
  for (const char* cut : {"CROSSCUT", "VERTICALCUT"}) {
    for (const Strip& strip : strips) {
      for (int turn = 0; turn < 16; ++turn) {
        const double along = turn * kPi / 8, across = along + kPi / 2;
        SCOPED_TRACE(testing::Message() << cut << ", " << strip.name << ", seams at " << along << " rad");
        auto d = FlatRecord();
        d->CutType = cut;
        d->LeechAngle = 0.29;
        const Surface f = Plane([&](double u, double v) {
          // Line v: v mm across at the luff, its ends moved in proportion to v.
          const double w = v / 1200;
          const double start = strip.toLuff * w * 3000, end = 3000 + (strip.fromLuff - 1) * w * 3000;
          const double s = start + u * (end - start), t = v * (1 - u) + (v + 250 * w) * u;
          return std::pair{4000 + s * std::cos(along) + t * std::cos(across),
                           4000 + s * std::sin(along) + t * std::sin(across)};
        });
        BuildGrid(*d, f, {0, 600, 1200});
        DevelopAll(*d);
        for (int k = 0; k < 2; ++k) ExpectCongruent(*d, k, 1e-6);
        ExpectSoundPanels(*d, 1e-6);
      }
    }
  }
}

TEST(DevelopPanelTest, FansAroundASinglePointStayFinite) {
  // Line 1 is one point: panel 0 has no upper chord and panel 1 no lower chord (0 / 0 both).
  auto d = FlatRecord();
  BuildGrid(*d, Plane([](double u, double v) {
    return std::pair{(-800 + 1600 * u) * std::abs(v - 1), 1000 * (v - 1)};
  }),
            {0, 1, 2});
  DevelopAll(*d);
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(AllFinite(*d, k)) << k;
    ExpectCongruent(*d, k, 1e-7);
  }
  // The pointed top of panel 0 leaves no room for an allowance: the cutting line is the point.
  for (int j = 0; j <= 40; ++j) {
    EXPECT_NEAR(d->UpperLineX(0, j), d->GuideLineX(0, 20), 1e-9);
    EXPECT_NEAR(d->UpperLineY(0, j), d->GuideLineY(0, 20), 1e-9);
  }
}

TEST(DevelopPanelTest, LevelFirstRungIsDevelopedExactly) {
  // A rung lying exactly along the leech direction develops level (both points at Y = 0); the
  // triangles built on it keep their lengths.
  auto d = FlatRecord();
  BuildGrid(*d, Plane([](double u, double v) { return std::pair{v, -1000 * u}; }), {0, 100});
  DevelopPanel(*d, 0);
  ASSERT_TRUE(AllFinite(*d, 0));
  const auto P = [&](int i, int j) { return GridPoint(*d, i, j); };
  const auto L = [&](int j) { return WorkLower(*d, j); };
  const auto U = [&](int j) { return WorkUpper(*d, j); };
  EXPECT_NEAR(Dist(U(7), U(6)), Dist(P(1, 7), P(1, 6)), 1e-9);
  EXPECT_NEAR(Dist(U(7), L(6)), Dist(P(1, 7), P(0, 6)), 1e-9);
  for (int j = 0; j <= 5; ++j) {
    EXPECT_NEAR(Dist(U(j), L(6)), Dist(P(1, j), P(0, 6)), 1e-9) << j;
    EXPECT_NEAR(Dist(U(j), U(6)), Dist(P(1, j), P(1, 6)), 1e-9) << j;
  }
  EXPECT_NEAR(Dist(L(5), L(6)), Dist(P(0, 5), P(0, 6)), 1e-9);
  EXPECT_NEAR(Dist(L(5), U(6)), Dist(P(0, 5), P(1, 6)), 1e-9);
}

TEST(DevelopPanelTest, DegenerateStripsGiveFiniteNumbers) {
  {
    SCOPED_TRACE("every point in one place");
    auto d = FlatRecord();
    BuildGrid(*d, [](double, double) { return Vec3{500, 700, 30}; }, {0, 1, 2});
    DevelopAll(*d);
    for (int k = 0; k < 2; ++k) {
      ASSERT_TRUE(AllFinite(*d, k));
      for (int j = 0; j <= 40; ++j) {
        EXPECT_EQ(d->LowerLineX(k, j), 0);
        EXPECT_EQ(d->GuideLineY(k, j), 0);
      }
    }
  }
  {
    // A strip without width has no shape of its own; its steps keep their lengths.
    SCOPED_TRACE("two seams on top of each other");
    auto d = FlatRecord();
    const Surface f = [](double u, double v) {
      return Vec3{3000 * u, v < 1.5 ? 0.0 : 900.0, 100 * std::sin(kPi * u)};
    };
    BuildGrid(*d, f, {0, 1, 2});  // lines 0 and 1 coincide
    DevelopPanel(*d, 0);
    for (int j = 6; j < 35; ++j) {
      const double step = Dist(f((j - 4) / 30.0, 0), f((j - 5) / 30.0, 0));
      EXPECT_NEAR(Dist(WorkLower(*d, j + 1), WorkLower(*d, j)), step, 1e-6) << j;
      EXPECT_NEAR(Dist(WorkUpper(*d, j + 1), WorkUpper(*d, j)), step, 1e-6) << j;
    }
    DevelopPanel(*d, 1);
    for (int k = 0; k < 2; ++k) EXPECT_TRUE(AllFinite(*d, k)) << k;
  }
}

TEST(DevelopPanelTest, PanelNumbersOutsideTheArraysChangeNothing) {
  auto d = FlatRecord();
  BuildGrid(*d, kFan, kFanLines);
  DevelopAll(*d);
  const double before = d->UpperLineY(90, 10) + d->GuideLineX(0, 10) + d->WorkUpperY(10);
  for (int k : {-1, 91, 32000, 100000}) {
    DevelopPanel(*d, k);
  }
  EXPECT_EQ(d->UpperLineY(90, 10) + d->GuideLineX(0, 10) + d->WorkUpperY(10), before);
}

TEST(DevelopPanelsTest, ManyPanelsAtOnceDevelopAsOneAfterAnother) {
  // Panels are laid out in groups: a group cut short, one whole group, and several.
  for (const int panels : {1, 3, 4, 5, 8, 11}) {
    SCOPED_TRACE(testing::Message() << panels << " panels");
    auto one = SailLikeGrid(panels);
    auto many = SailLikeGrid(panels);
    DevelopAll(*one);
    DevelopPanels(*many, panels);
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int k = 0; k <= 90; ++k) {
      for (int j = 0; j <= 42; ++j) {
        ASSERT_TRUE(same(one->LowerLineX(k, j), many->LowerLineX(k, j))) << k << ", " << j;
        ASSERT_TRUE(same(one->LowerLineY(k, j), many->LowerLineY(k, j))) << k << ", " << j;
        ASSERT_TRUE(same(one->GuideLineX(k, j), many->GuideLineX(k, j))) << k << ", " << j;
        ASSERT_TRUE(same(one->GuideLineY(k, j), many->GuideLineY(k, j))) << k << ", " << j;
        ASSERT_TRUE(same(one->UpperLineX(k, j), many->UpperLineX(k, j))) << k << ", " << j;
        ASSERT_TRUE(same(one->UpperLineY(k, j), many->UpperLineY(k, j))) << k << ", " << j;
      }
      ASSERT_TRUE(same(one->StraighteningArea(k), many->StraighteningArea(k))) << k;
    }
    // The work lines are left holding the last panel.
    for (int j = 0; j <= 42; ++j) {
      ASSERT_TRUE(same(one->WorkLowerX(j), many->WorkLowerX(j))) << j;
      ASSERT_TRUE(same(one->WorkLowerY(j), many->WorkLowerY(j))) << j;
      ASSERT_TRUE(same(one->WorkUpperX(j), many->WorkUpperX(j))) << j;
      ASSERT_TRUE(same(one->WorkUpperY(j), many->WorkUpperY(j))) << j;
    }
  }
}

}  // namespace
}  // namespace korvane::geometry
