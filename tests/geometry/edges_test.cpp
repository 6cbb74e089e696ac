// Corners of the flat sail and the points of its rounded edges.
#include "geometry/edges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace korvane::geometry {
namespace {

// The default sail with its angles as the dimensions dialog reads them back: whole degrees.
std::unique_ptr<SailDesign> DefaultSail() {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  d->LuffRake = 3 / kDegPerRad;
  d->GaffAngle = 40 / kDegPerRad;
  d->Twist = 12 / kDegPerRad;
  ComputeCorners(*d);
  return d;
}

TEST(TriangleAngles, ProperFlatAndEmptyTriangles) {
  const TriangleAngleSet t = TriangleAngles(3, 4, 5);
  EXPECT_NEAR(t.A, 0.6435011087932844, 1e-12);
  EXPECT_NEAR(t.B, 0.9272952180016122, 1e-12);
  EXPECT_NEAR(t.C, std::acos(-1.0) / 2, 1e-12);

  const struct {
    double a, b, c, A, B, C;
  } flat[] = {
      {1, 2, 3, 0, 0, kPi},  // c is the sum of the others
      {3, 1, 2, kPi, 0, 0},  // the first test that holds decides
      {1, 5, 2, 0, kPi, 0},  // impossible: b longer than a + c
      {0, 0, 0, kPi / 3, kPi / 3, kPi / 3},
  };
  for (const auto& f : flat) {
    const TriangleAngleSet r = TriangleAngles(f.a, f.b, f.c);
    EXPECT_EQ(r.A, f.A) << f.a << " " << f.b << " " << f.c;
    EXPECT_EQ(r.B, f.B) << f.a << " " << f.b << " " << f.c;
    EXPECT_EQ(r.C, f.C) << f.a << " " << f.b << " " << f.c;
  }
}

TEST(TriangleAngles, AnglesMatchTheLawOfCosines) {
  const double sides[][3] = {{4550, 5750, 3600}, {2600, 5750, 4200}, {1, 1, 1.9}, {7, 7, 0.01}};
  for (const auto& s : sides) {
    const TriangleAngleSet t = TriangleAngles(s[0], s[1], s[2]);
    EXPECT_NEAR(t.A + t.B + t.C, std::acos(-1.0), 1e-12);
    const double cosA = (s[1] * s[1] + s[2] * s[2] - s[0] * s[0]) / (2 * s[1] * s[2]);
    EXPECT_NEAR(std::cos(t.A), cosA, 1e-12);
  }
}

TEST(ComputeCorners, DefaultSail) {
  auto d = DefaultSail();
  const TriangleAngleSet t = TriangleAngles(4550, 5750, 3600);
  EXPECT_NEAR(t.B, 1.55248, 5e-6);
  EXPECT_DOUBLE_EQ(d->ClewX, std::sin(t.B) * 3600);
  EXPECT_LT(d->ClewX, 3600);
  EXPECT_GT(d->ClewX, 3599);
  EXPECT_NEAR(d->ClewY, 65.93, 0.005);
  EXPECT_EQ(d->ClewZ, 0);
  EXPECT_NEAR(d->FootAngle, 0.018316, 5e-7);
  EXPECT_NEAR(d->PeakZ, 347.47, 0.005);
  EXPECT_NEAR(d->LeechAngle, 0.289389, 5e-7);
  // The corners keep the entered lengths.
  EXPECT_NEAR(std::hypot(d->ClewX, d->ClewY), 3600, 1e-9);
  EXPECT_NEAR(std::hypot(d->ClewX, d->ClewY - 4550), 5750, 1e-9);
  EXPECT_NEAR(std::hypot(d->PeakX, d->PeakY - 4550), 2600, 1e-9);
  EXPECT_NEAR(std::hypot(d->PeakX - d->ClewX, d->PeakY - d->ClewY), d->LeechLength, 1e-9);
  EXPECT_EQ(d->GaffLength, 2600);
  EXPECT_EQ(d->GaffRound, 130);
}

TEST(ComputeCorners, ShortGaffBecomesTheDummyOfAThreeSidedSail) {
  auto d = DefaultSail();
  EXPECT_FALSE(ComputeCorners(*d));
  d->GaffLength = 0;
  EXPECT_TRUE(ComputeCorners(*d));
  const double throat = TriangleAngles(4550, 5750, 3600).C;
  EXPECT_EQ(d->GaffLength, 5);
  EXPECT_EQ(d->GaffRound, 0);
  EXPECT_DOUBLE_EQ(d->PeakX, 5 * std::cos(throat));
  EXPECT_DOUBLE_EQ(d->PeakY, 4550 + 9 * std::sin(throat));
  EXPECT_DOUBLE_EQ(d->GaffAngle, kPi / 2 - throat - 0.03);
  EXPECT_NEAR(std::hypot(d->PeakX - d->ClewX, d->PeakY - d->ClewY), d->LeechLength, 1e-9);
  d->GaffLength = 5.9;
  EXPECT_TRUE(ComputeCorners(*d));
  d->GaffLength = 6;
  EXPECT_FALSE(ComputeCorners(*d));
}

TEST(EdgeRoundCoefficients, ClampsThePositionAndShapesTheProfile) {
  double p = 0.5;
  RoundCoefficients k = EdgeRoundCoefficients(p);
  EXPECT_EQ(k.c, 1);
  EXPECT_EQ(k.b, -4);
  EXPECT_EQ(k.a, 0);

  p = 0.2;
  k = EdgeRoundCoefficients(p);
  EXPECT_EQ(p, 0.3);
  EXPECT_NEAR(k.a, 0.4 / 0.0441, 1e-9);
  EXPECT_NEAR(k.b, -0.37 / 0.0441, 1e-9);
  p = 0.9;
  EdgeRoundCoefficients(p);
  EXPECT_EQ(p, 0.7);

  // Within the clamp range the cubic is 0 at both ends, 1 at the position, flat there.
  for (double pos : {0.3, 0.35, 0.5, 0.6, 0.65, 0.7}) {
    double q = pos;
    k = EdgeRoundCoefficients(q);
    auto r = [&](double f) {
      const double u = f - pos;
      return k.a * u * u * u + k.b * u * u + k.c;
    };
    EXPECT_NEAR(r(0), 0, 1e-12) << pos;
    EXPECT_NEAR(r(1), 0, 1e-12) << pos;
    EXPECT_EQ(r(pos), 1);
    EXPECT_NEAR((r(pos + 1e-6) - r(pos - 1e-6)) / 2e-6, 0, 1e-5) << pos;
  }
}

TEST(EdgePoints, CornersOutsideTheEdgeGiveTheEnds) {
  auto d = DefaultSail();
  for (double dir : {0.0, 0.3, kPi / 2, -1.0, 3.0}) {
    double x = 123, y = -1;
    LuffEdgePoint(*d, x, y, dir);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    x = 5, y = 4550;
    LuffEdgePoint(*d, x, y, dir);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 4550);

    x = 0, y = 40;
    FootEdgePoint(*d, x, y, dir);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    x = d->ClewX + 10, y = 0;
    FootEdgePoint(*d, x, y, dir);
    EXPECT_EQ(x, d->ClewX);
    EXPECT_EQ(y, d->ClewY);

    x = 0, y = d->ClewY;
    LeechEdgePoint(*d, x, y, dir);
    EXPECT_EQ(x, d->ClewX);
    EXPECT_EQ(y, d->ClewY);
    x = 0, y = d->PeakY + 1;
    LeechEdgePoint(*d, x, y, dir);
    EXPECT_EQ(x, d->PeakX);
    EXPECT_EQ(y, d->PeakY);

    x = -3, y = 0;
    GaffEdgePoint(*d, x, y, dir);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 4550);
    x = d->PeakX, y = 0;
    GaffEdgePoint(*d, x, y, dir);
    EXPECT_EQ(x, d->PeakX);
    EXPECT_EQ(y, d->PeakY);
  }
}

TEST(EdgePoints, ZeroRoundsLeaveTheStraightEdge) {
  auto d = DefaultSail();
  d->LuffRound = d->FootRound = d->LeechRound = 0;
  d->GaffRound = 0;
  for (double dir : {0.2, 1.0, 2.5}) {
    double x = 0, y = 1000;
    LuffEdgePoint(*d, x, y, dir);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1000);

    const double fx = 1200, fy = 1200 * std::tan(d->FootAngle);
    x = fx, y = fy;
    FootEdgePoint(*d, x, y, dir);
    EXPECT_EQ(x, fx);
    EXPECT_EQ(y, fy);

    const double ly = 3000, lx = d->ClewX - (ly - d->ClewY) * std::tan(d->LeechAngle);
    x = lx, y = ly;
    LeechEdgePoint(*d, x, y, dir);
    EXPECT_EQ(x, lx);
    EXPECT_EQ(y, ly);

    x = 800, y = -99;  // the gaff ignores the y it is given
    GaffEdgePoint(*d, x, y, dir);
    EXPECT_EQ(x, 800);
    EXPECT_NEAR(y, 4550 + 800 / std::tan(d->GaffAngle), 1e-9);
  }
}

TEST(EdgePoints, AlongTheNormalAtThePositionTheEdgeMovesByItsRound) {
  auto d = DefaultSail();
  const double nx = std::sin(d->FootAngle), ny = -std::cos(d->FootAngle);

  // Mid-foot, perpendicular line: 170 mm along the foot normal.
  const double fx = d->ClewX / 2, fy = d->ClewY / 2;
  double x = fx, y = fy;
  d->FootRoundPos = 0;
  FootEdgePoint(*d, x, y, d->FootAngle + kPi / 2);
  EXPECT_EQ(d->FootRoundPos, 50);
  EXPECT_NEAR(x - fx, 170 * nx, 1e-9);
  EXPECT_NEAR(y - fy, 170 * ny, 1e-9);
  // A line sloping below the foot is taken along the normal too.
  x = fx, y = fy;
  FootEdgePoint(*d, x, y, d->FootAngle - 0.4);
  EXPECT_NEAR(x - fx, 170 * nx, 1e-9);
  EXPECT_NEAR(y - fy, 170 * ny, 1e-9);

  // Mid-luff, horizontal line: 100 mm forward.
  x = 0, y = 4550 / 2.0;
  LuffEdgePoint(*d, x, y, 0);
  EXPECT_NEAR(x, -100, 1e-9);
  EXPECT_EQ(y, 4550 / 2.0);

  // Leech at 60 % of its height along its normal: the hollow of -100 mm moves it forward.
  const double ly = d->ClewY + 0.6 * (d->PeakY - d->ClewY);
  const double lx = d->ClewX - (ly - d->ClewY) * std::tan(d->LeechAngle);
  x = lx, y = ly;
  LeechEdgePoint(*d, x, y, d->LeechAngle);
  EXPECT_NEAR(x - lx, -100 * std::cos(d->LeechAngle), 1e-9);
  EXPECT_NEAR(y - ly, -100 * std::sin(d->LeechAngle), 1e-9);

  // Mid-gaff along the gaff normal: 130 mm above the straight gaff.
  d->GaffRoundPos = 7;
  const double gx = d->PeakX / 2, gy = 4550 + gx / std::tan(d->GaffAngle);
  x = gx;
  GaffEdgePoint(*d, x, y, -d->GaffAngle);
  EXPECT_EQ(d->GaffRoundPos, 50);
  EXPECT_NEAR(x - gx, -130 * std::cos(d->GaffAngle), 1e-9);
  EXPECT_NEAR(y - gy, 130 * std::sin(d->GaffAngle), 1e-9);
}

// Distance of (px, py) from the line through (x0, y0) with direction dir.
double OffLine(double x0, double y0, double dir, double px, double py) {
  return std::fabs((px - x0) * std::sin(dir) - (py - y0) * std::cos(dir));
}

TEST(EdgePoints, SlantedLinesEndOnTheLineNearTheRoundedEdge) {
  auto d = DefaultSail();
  d->LeechRound = 300;  // a roach, so the leech point moves well along its line

  // Foot: from 1000 mm along the straight foot, a line 25 degrees off the normal.
  {
    const double fx = 1000, fy = 1000 * std::tan(d->FootAngle);
    const double dir = d->FootAngle + kPi / 2 + 0.436;
    double x = fx, y = fy;
    FootEdgePoint(*d, x, y, dir);
    EXPECT_NEAR(OffLine(fx, fy, dir, x, y), 0, 1e-9);
    // Offset of the result below the straight foot against the round at its own fraction.
    const double along = x * std::cos(d->FootAngle) + y * std::sin(d->FootAngle);
    const double below = x * std::sin(d->FootAngle) - y * std::cos(d->FootAngle);
    const double f = along / std::hypot(d->ClewX, d->ClewY);
    EXPECT_NEAR(below, 170 * 4 * f * (1 - f), 0.5);
    EXPECT_GT(std::hypot(x - fx, y - fy), 170 * 4 * f * (1 - f));
  }
  // Leech and gaff land exactly on their lines; the luff's averaged parameter nearly so.
  {
    const double ly = 2500, lx = d->ClewX - (ly - d->ClewY) * std::tan(d->LeechAngle);
    const double dir = d->LeechAngle + 0.35;
    double x = lx, y = ly;
    LeechEdgePoint(*d, x, y, dir);
    EXPECT_NEAR(OffLine(lx, ly, dir, x, y), 0, 1e-9);
    EXPECT_GT(std::hypot(x - lx, y - ly), 200);
  }
  {
    const double gx = 900, gy = 4550 + gx / std::tan(d->GaffAngle);
    const double dir = kPi / 2 + 0.2;
    double x = gx, y = 0;
    GaffEdgePoint(*d, x, y, dir);
    EXPECT_NEAR(OffLine(gx, gy, dir, x, y), 0, 1e-9);
    EXPECT_GT(y, gy);
  }
  {
    const double dir = 0.3;
    double x = 0, y = 2000;
    LuffEdgePoint(*d, x, y, dir);
    EXPECT_LT(x, -90);
    EXPECT_NEAR(OffLine(0, 2000, dir, x, y), 0, 0.1);
    // dir and dir + pi give the same point.
    double x2 = 0, y2 = 2000;
    LuffEdgePoint(*d, x2, y2, dir + kPi);
    EXPECT_NEAR(x2, x, 1e-9);
    EXPECT_NEAR(y2, y, 1e-9);
  }
}

TEST(EdgePoints, LinesParallelToTheEdgeStayFinite) {
  auto d = DefaultSail();
  double x = 1800, y = 1800 * std::tan(d->FootAngle);
  FootEdgePoint(*d, x, y, d->FootAngle + kPi);  // along the foot, the other way
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  const double ly = 2500, lx = d->ClewX - (ly - d->ClewY) * std::tan(d->LeechAngle);
  x = lx, y = ly;
  LeechEdgePoint(*d, x, y, d->LeechAngle + kPi / 2);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  x = 0, y = 2000;
  LuffEdgePoint(*d, x, y, kPi / 2);
  EXPECT_TRUE(std::isfinite(x));
  EXPECT_GE(y, 0);
  EXPECT_LE(y, 4550);
}

TEST(EdgePoints, ManyPointsAtOnceComeOutAsEachPointAlone) {
  using Batch = void (*)(SailDesign&, std::span<double>, std::span<double>, double);
  using One = void (*)(SailDesign&, double&, double&, double);
  struct Edge {
    const char* name;
    Batch batch;
    One one;
  };
  const Edge edges[] = {
      {"luff",
       [](SailDesign& d, std::span<double> x, std::span<double> y, double dir) {
         LuffEdgePoints(d, x, y, dir);
       },
       [](SailDesign& d, double& x, double& y, double dir) { LuffEdgePoint(d, x, y, dir); }},
      {"foot", FootEdgePoints, FootEdgePoint},
      {"leech",
       [](SailDesign& d, std::span<double> x, std::span<double> y, double dir) {
         LeechEdgePoints(d, x, y, dir);
       },
       [](SailDesign& d, double& x, double& y, double dir) { LeechEdgePoint(d, x, y, dir); }},
      {"gaff", GaffEdgePoints, GaffEdgePoint},
  };
  auto d = DefaultSail();
  // Points along each straight edge and past its ends, more than one batch of them.
  std::vector<double> x, y;
  for (int i = -3; i <= 80; ++i) {
    const double f = i / 75.0;
    x.push_back(0), y.push_back(d->LuffLength * f);
    x.push_back(d->ClewX * f), y.push_back(d->ClewY * f);
    x.push_back(d->ClewX + (d->PeakX - d->ClewX) * f), y.push_back(d->ClewY + (d->PeakY - d->ClewY) * f);
    x.push_back(d->PeakX * f), y.push_back(d->LuffLength + (d->PeakY - d->LuffLength) * f);
  }
  for (const Edge& e : edges) {
    for (double dir : {0.0, d->FootAngle, d->LeechAngle, d->LeechAngle - kPi / 2, 1.57079}) {
      SCOPED_TRACE(testing::Message() << e.name << " along " << dir);
      std::vector<double> bx = x, by = y;
      e.batch(*d, bx, by, dir);
      for (std::size_t i = 0; i < x.size(); ++i) {
        double ox = x[i], oy = y[i];
        e.one(*d, ox, oy, dir);
        ASSERT_EQ(std::memcmp(&ox, &bx[i], sizeof ox), 0) << i;
        ASSERT_EQ(std::memcmp(&oy, &by[i], sizeof oy), 0) << i;
      }
    }
  }
  // The foot and the gaff set their round's position only for a point on the round.
  std::vector<double> outside = {-5, -1}, ys = {0, 0};
  d->FootRoundPos = 40;
  d->GaffRoundPos = 40;
  FootEdgePoints(*d, outside, ys, 0);
  GaffEdgePoints(*d, outside, ys, 0);
  EXPECT_EQ(d->FootRoundPos, 40);
  EXPECT_EQ(d->GaffRoundPos, 40);
  std::vector<double> on = {-5, 300}, ys2 = {0, 0};
  FootEdgePoints(*d, on, ys2, 0);
  EXPECT_EQ(d->FootRoundPos, 50);
}

}  // namespace
}  // namespace korvane::geometry
