// Tests of the mould: depth law, shape factors, section profile, twist and the depth of the surface.
#include "geometry/mould.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/edges.h"
#include "geometry/mould_memo.h"
#include "geometry_test_support.h"

namespace korvane::geometry {
namespace {

using testing::DefaultSail;

TEST(DepthAtTest, DefaultMouldTable) {
  auto d = DefaultSail();
  struct Case {
    double h, depth;
  };
  const Case cases[] = {{0, 0.03},       {0.2, 0.0825}, {0.4, 0.10},   {0.7, 0.0875},  {0.99, 0.0516528},
                        {0.995, 0.0075}, {1, 0.0075},   {-0.1, 0.018}, {-0.3, 0.0075}, {-5, 0.0075}};
  for (const Case& c : cases) {
    EXPECT_NEAR(DepthAt(*d, c.h), c.depth, 5e-8) << "h = " << c.h;  // to the digits given
  }
}

TEST(SectionProfileTest, ZeroAtAndBeyondTheEnds) {
  const double shapes[][3] = {{0, 0, 8}, {3, 0.06, 33.5911}, {6, 0.08, 65.963}, {1.5, 0.16, 20}};
  for (const auto& s : shapes) {
    for (double x : {-0.5, 0.0, 1.0, 1.5}) {
      EXPECT_EQ(SectionProfile(s[0], s[1], s[2], x), 0) << s[0] << " " << s[1] << " x " << x;
    }
    // The closed form also vanishes as x approaches the ends, so the profile is continuous.
    EXPECT_NEAR(SectionProfile(s[0], s[1], s[2], 1e-9), 0, 1e-6);
    EXPECT_NEAR(SectionProfile(s[0], s[1], s[2], 1 - 1e-9), 0, 1e-6);
  }
}

TEST(SectionProfileTest, ParabolaAndCurvature) {
  for (double x : {0.1, 0.25, 0.5, 0.8}) {
    EXPECT_NEAR(SectionProfile(0, 0, 3, x), 3 * x * (1 - x) / 2, 1e-12);
  }
  // Curvature -S ((1 - x)^L + K x): L pulls the fullness forward, K adds curvature aft.
  const double shapes[][3] = {{3, 0.06, 1}, {6, 0.08, 2}, {1.5, 0.16, 0.5}};
  const double e = 1e-4;
  for (const auto& s : shapes) {
    for (double x : {0.2, 0.5, 0.75}) {
      const double second =
          (SectionProfile(s[0], s[1], s[2], x + e) - 2 * SectionProfile(s[0], s[1], s[2], x) +
           SectionProfile(s[0], s[1], s[2], x - e)) /
          (e * e);
      EXPECT_NEAR(second, -s[2] * (std::pow(1 - x, s[0]) + s[1] * x), 1e-5)
          << s[0] << " " << s[1] << " x " << x;
    }
  }
}

// A negative luff factor (only a design file holds one) keeps the profile wherever it is defined,
// down to -2: zero at the luff with the slope S (1 / (L + 2) + K / 6), the curvature
// -S ((1 - x)^L + K x), and at -1, where the closed form divides 0 by 0, its limit, reached
// without a jump from either side.
TEST(SectionProfileTest, ANegativeLuffFactorKeepsTheProfileDownToMinusTwo) {
  const double K = 0.06, S = 2;
  const double near = std::nextafter(-1.0, 0.0);  // where the closed form loses every digit
  for (double L : {-0.5, -0.9, -1 + 1e-9, near, -1.0, -1 - 1e-9, -1.5, -1.9}) {
    SCOPED_TRACE(::testing::Message() << "L = " << L);
    const double e = 1e-7;
    EXPECT_NEAR(SectionProfile(L, K, S, e) / e, S * (1 / (L + 2) + K / 6), 1e-5);
    const double h = 1e-4;
    for (double x : {0.2, 0.5, 0.75}) {
      const double second =
          (SectionProfile(L, K, S, x + h) - 2 * SectionProfile(L, K, S, x) + SectionProfile(L, K, S, x - h)) /
          (h * h);
      EXPECT_NEAR(second, -S * (std::pow(1 - x, L) + K * x), 1e-5 * std::fabs(second)) << "x " << x;
    }
  }
  for (double x : {0.01, 0.3, 0.5, 0.9, 0.999}) {
    const double limit = SectionProfile(-1, K, S, x);
    EXPECT_NEAR(limit, S * (-(1 - x) * std::log(1 - x) + K * (x - x * x * x) / 6), 1e-15) << x;
    for (double L : {-1 - 1e-9, near, -1 + 1e-9}) EXPECT_NEAR(SectionProfile(L, K, S, x), limit, 1e-8) << L;
    // Nor a jump at 0, where the closed form takes over.
    EXPECT_NEAR(SectionProfile(-1e-12, K, S, x), SectionProfile(0, K, S, x), 1e-11) << x;
  }
  // The foot factor of a file at -0.5 changes the foot's depth: it is no longer taken as 0.
  EXPECT_GT(std::fabs(SectionProfile(-0.5, 0, 1, 0.2) - SectionProfile(0, 0, 1, 0.2)), 0.01);
}

// At -2 the profile divides by zero, below it grows without bound towards the leech instead of
// closing there: those factors, and one that is not a number, are the parabola's.
TEST(SectionProfileTest, ALuffFactorOfMinusTwoOrBelowIsTakenAsZero) {
  for (double L : {-2.0, -2.5, -100.0, std::nan("")}) {
    for (double x : {0.01, 0.5, 0.99, 1 - 1e-9}) {
      EXPECT_EQ(SectionProfile(L, 0.06, 2, x), SectionProfile(0, 0.06, 2, x)) << L << " x " << x;
    }
    EXPECT_EQ(ProfileScale(L, 0.06), ProfileScale(0, 0.06)) << L;
  }
}

TEST(ProfileScaleTest, KnownScalesMakeTheLargestSampleOne) {
  struct Case {
    double L, K, scale, peak;
  };
  const Case cases[] = {{0, 0, 8, 0.5}, {3, 0.06, 33.5911, 0.35}, {6, 0.08, 65.9630, 0.33}};
  for (const Case& c : cases) {
    const double s = ProfileScale(c.L, c.K);
    EXPECT_NEAR(s, c.scale, 5e-5) << c.L << " " << c.K;
    EXPECT_NEAR(SectionProfile(c.L, c.K, s, c.peak), 1, 1e-9) << c.L << " " << c.K;
    EXPECT_LT(SectionProfile(c.L, c.K, s, c.peak + 0.01), 1);
  }
  EXPECT_DOUBLE_EQ(ProfileScale(0, 0), 8);
}

TEST(ShapeAtTest, InterpolatesAndClampsTheHeightInPlace) {
  auto d = DefaultSail();  // luff shapes 0, 3, 6; leech shapes 0, 0.06, 0.08; greatest depth at 0.4
  struct Case {
    double h, hAfter, luff, leech;
  };
  const Case cases[] = {{1.7, 1, 6, 0.08},   {-0.2, 0, 0, 0},       {0, 0, 0, 0},
                        {0.4, 0.4, 3, 0.06}, {0.2, 0.2, 1.5, 0.03}, {0.7, 0.7, 4.5, 0.07}};
  for (const Case& c : cases) {
    double h = c.h;
    EXPECT_NEAR(LuffShapeAt(*d, h), c.luff, 1e-12) << "h = " << c.h;
    EXPECT_EQ(h, c.hAfter);
    h = c.h;
    EXPECT_NEAR(LeechShapeAt(*d, h), c.leech, 1e-12) << "h = " << c.h;
    EXPECT_EQ(h, c.hAfter);
  }
}

TEST(ShapeAtTest, GreatestDepthAtTheFootGivesTheFootFactor) {
  // A design file may carry a depth position of 0; the foot section must not become 0/0.
  auto d = DefaultSail();
  d->DepthPos = 0;
  double h = -0.3;
  EXPECT_EQ(LuffShapeAt(*d, h), d->LuffShape(0));
  h = 0.5;
  EXPECT_NEAR(LeechShapeAt(*d, h), 0.06 + 0.5 * 0.02, 1e-12);
  EXPECT_TRUE(std::isfinite(SurfaceDepth(*d, d->ClewX / 2, -50)));
  EXPECT_TRUE(std::isfinite(FootDepth(*d, d->ClewX / 3)));
}

TEST(TwistTest, ZeroAtTheClewFullAtThePeak) {
  auto d = DefaultSail();
  const double full = d->GaffLength * std::sin(d->GaffAngle) * std::sin(d->Twist);
  EXPECT_NEAR(full, d->PeakZ, 1e-9);
  EXPECT_EQ(LeechTwistDepth(*d, d->ClewX, d->ClewY), 0);
  EXPECT_EQ(LeechTwistDepth(*d, d->ClewX, d->ClewY - 100), 0);
  for (double x : {0.0, 1000.0, d->PeakX}) {
    EXPECT_NEAR(LeechTwistDepth(*d, x, d->PeakY), full, 1e-9);
    EXPECT_NEAR(LeechTwistDepth(*d, x, d->PeakY + 500), full, 1e-9);
  }
  const double midY = (d->ClewY + d->PeakY) / 2;
  EXPECT_NEAR(LeechTwistDepth(*d, 2000, midY), 2000 * std::sin(d->Twist / 2), 1e-9);

  EXPECT_EQ(GaffTwistDepth(*d, 0, d->LuffLength), 0);
  EXPECT_EQ(GaffTwistDepth(*d, -40, 0), 0);
  EXPECT_NEAR(GaffTwistDepth(*d, d->PeakX, d->PeakY), full, 1e-9);
  EXPECT_NEAR(GaffTwistDepth(*d, 2 * d->PeakX, 0), full, 1e-9);
  EXPECT_NEAR(GaffTwistDepth(*d, d->PeakX / 4, 0), full / 4, 1e-9);

  // A gaff angle of 0 (a design file whose angle no rule has held yet) puts the peak on the luff.
  d->GaffAngle = 0;
  ComputeCorners(*d);
  ASSERT_EQ(d->PeakX, 0);
  EXPECT_EQ(GaffTwistDepth(*d, 0, d->LuffLength), 0);
}

TEST(FootDepthTest, CamberOfTheLowestSection) {
  auto d = DefaultSail();
  for (double x : {-10.0, 0.0, d->ClewX, d->ClewX + 10}) EXPECT_EQ(FootDepth(*d, x), 0) << x;
  // Parabolic foot section (shapes 0, 0): the greatest depth, 3 % of the foot, lies in the middle.
  EXPECT_NEAR(FootDepth(*d, d->ClewX / 2), 0.03 * d->FootLength, 1e-9);
  EXPECT_NEAR(FootDepth(*d, d->ClewX / 4), 0.03 * d->FootLength * 0.75, 1e-9);
}

TEST(ChordEndTest, LuffEndOfAStraightLuffIsThePointItself) {
  auto d = DefaultSail();
  d->LuffRound = 0;
  for (double y : {1.0, 1500.0, d->LuffLength}) {
    const ChordEnd e = ChordLuffEnd(*d, 0, y);
    EXPECT_NEAR(e.x, 0, 1e-12);
    EXPECT_NEAR(e.y, y, 1e-9);
    EXPECT_EQ(e.z, 0);
    EXPECT_NEAR(e.param, y, 1e-12);
    EXPECT_NEAR(SurfaceDepth(*d, 0, y), 0, 1e-12) << y;
  }
}

TEST(ChordEndTest, StraightLeechAndGaffEndsLieOnTheSection) {
  auto d = DefaultSail();
  d->LeechRound = 0;
  d->GaffRound = 0;
  const double tanFoot = std::tan(d->FootAngle);
  // A point high enough for its section to meet the gaff, and one whose section meets the luff.
  for (const double y0 : {5200.0, 2000.0}) {
    const double x = 800, y = y0 + tanFoot * x;
    const ChordEnd leech = ChordLeechEnd(*d, x, y);
    EXPECT_NEAR(leech.y - tanFoot * leech.x, y0, 1e-6);
    EXPECT_NEAR(std::hypot(leech.x - d->ClewX, leech.y - d->ClewY), leech.param, 1e-6);
    // On the straight leech, clew to peak (the leech angle carries a 0.00001 mm guard, hence 1e-4).
    const double cross =
        (d->PeakX - d->ClewX) * (leech.y - d->ClewY) - (d->PeakY - d->ClewY) * (leech.x - d->ClewX);
    EXPECT_NEAR(cross / d->LeechLength, 0, 1e-4);
    EXPECT_NEAR(leech.z, LeechTwistDepth(*d, leech.x, leech.y), 1e-12);
  }
  const double x = 800, y = 5200 + tanFoot * x;
  const ChordEnd gaff = ChordLuffEnd(*d, x, y);
  EXPECT_GT(gaff.x, 0);
  EXPECT_NEAR(gaff.y - tanFoot * gaff.x, 5200, 1e-6);
  EXPECT_NEAR(gaff.y, d->LuffLength + gaff.x / std::tan(d->GaffAngle), 1e-6);
  EXPECT_NEAR(gaff.z, GaffTwistDepth(*d, gaff.x, gaff.y), 1e-12);
  EXPECT_GT(gaff.z, 0);
}

TEST(ChordEndTest, SectionsBelowTheFootLineEndOnTheFootRound) {
  auto d = DefaultSail();
  d->FootRoundPos = 35;  // the foot search works with the middle position and says so
  const double tanFoot = std::tan(d->FootAngle);
  const double x = d->ClewX / 2, y0 = -60, y = y0 + tanFoot * x;
  const ChordEnd luff = ChordLuffEnd(*d, x, y);
  EXPECT_EQ(d->FootRoundPos, 50);
  d->FootRoundPos = 35;
  const ChordEnd leech = ChordLeechEnd(*d, x, y);
  EXPECT_EQ(d->FootRoundPos, 50);
  EXPECT_LT(leech.param, 0);
  EXPECT_NEAR(luff.param, y0, 1e-12);
  // The section runs 60 cos(FootAngle) below the foot line; the parabolic round 4 R f (1 - f) is
  // that deep at two foot fractions f and 1 - f.
  const double q = 60 * std::cos(d->FootAngle) / (4 * d->FootRound);
  const double f = (1 - std::sqrt(1 - 4 * q)) / 2;
  const double halving = d->ClewX / 1024;  // ten halvings of at most the whole foot
  EXPECT_NEAR(luff.x, f * d->ClewX + tanFoot * y0, halving);
  EXPECT_NEAR(leech.x, (1 - f) * d->ClewX + tanFoot * y0, halving);
  EXPECT_NEAR(luff.y - tanFoot * luff.x, y0, 1e-9);
  EXPECT_NEAR(leech.y - tanFoot * leech.x, y0, 1e-9);
  EXPECT_GT(luff.z, 0);
  EXPECT_GT(leech.z, 0);
}

// Points of one section (the line parallel to the foot with intercept y0), luff end to leech end.
struct Section {
  ChordEnd luff, leech;
  double chord;
};
Section SectionAt(SailDesign& d, double y0) {
  Section s{ChordLuffEnd(d, 1, y0 + std::tan(d.FootAngle)), ChordLeechEnd(d, 1, y0 + std::tan(d.FootAngle)),
            0};
  s.chord = std::hypot(s.leech.x - s.luff.x, s.leech.y - s.luff.y) + 0.01;
  return s;
}

TEST(SurfaceDepthTest, WithoutTwistTheDeepestPointIsTheDepthOfTheChord) {
  auto d = DefaultSail();
  d->Twist = 0;
  const double tanFoot = std::tan(d->FootAngle);
  for (const double y0 : {300.0, 1800.0, 3500.0, 5000.0, 6000.0}) {
    const Section s = SectionAt(*d, y0);
    EXPECT_EQ(s.luff.z, 0);
    EXPECT_EQ(s.leech.z, 0);
    const double below = d->FootRound / std::cos(d->FootAngle);
    const double depth = DepthAt(*d, (below + y0) / (below + d->PeakY));
    double deepest = 0;
    for (int i = 0; i <= 2000; ++i) {
      const double x = s.luff.x + (s.leech.x - s.luff.x) * i / 2000;
      deepest = std::max(deepest, SurfaceDepth(*d, x, y0 + tanFoot * x));
    }
    // The scale is found on a 0.01 grid, so the true top of the profile may lie a little above 1.
    EXPECT_NEAR(deepest / (depth * s.chord), 1, 2e-3) << "y0 = " << y0;
  }
}

TEST(SurfaceDepthTest, TwistRunsFromTheLuffEndToTheLeechEnd) {
  auto d = DefaultSail();
  const double tanFoot = std::tan(d->FootAngle);
  const double y0 = 3000;
  const Section s = SectionAt(*d, y0);
  EXPECT_EQ(s.luff.z, 0);
  EXPECT_GT(s.leech.z, 0);
  // Near each end the camber vanishes and the twist of that end remains.
  const auto pointAt = [&](double u) {
    const double x = s.luff.x + (s.leech.x - s.luff.x) * u;
    return std::pair{x, y0 + tanFoot * x};
  };
  const auto at = [&](double u) {
    const auto [x, y] = pointAt(u);
    return SurfaceDepth(*d, x, y);
  };
  EXPECT_NEAR(at(0), 0, 0.1);
  EXPECT_NEAR(at(1), s.leech.z, 0.5);
  // Without twist the same section is lower by exactly the twist interpolated along the chord.
  const double withTwist = at(0.5);
  const auto [x, y] = pointAt(0.5);
  const double u = std::hypot(x - s.luff.x, y - s.luff.y) / s.chord;
  d->Twist = 0;
  EXPECT_NEAR(withTwist - at(0.5), s.leech.z * u, 1e-9);
}

// The scale as the search has always found it: every sample from 0.21 on, one after the other.
double SampleBySampleScale(double L, double K) {
  double x = 0.2, previous = 0, current = 0.0001;
  while (!(current < previous) && !(x >= 0.6)) {
    x = x + 0.01;
    previous = current;
    current = SectionProfile(L, K, 1, x);
  }
  return 1 / previous;
}

TEST(ProfileScaleTest, StopsAtTheSameSampleAsTheSearchSampleBySample) {
  // The factors of the dialogs and of files, fine steps of L that move the top across samples,
  // the ends of the range where samples are skipped, and factors outside it.
  std::vector<std::pair<double, double>> factors;
  for (int i = 0; i <= 1200; ++i) {
    for (const double K : {0.0, 0.03, 0.06, 0.08, 0.5, 2.0}) factors.push_back({i / 100.0, K});
  }
  for (int i = 0; i <= 200; ++i) factors.push_back({0.9 + i * 1e-5, 0.06});
  const double nan = std::nan(""), inf = HUGE_VAL;
  for (const double L : {0.0, 1e-300, 49.9, 50.0, 50.5, 200.0, -0.5, -1.0, -1.5, -2.0, -7.0, nan, inf}) {
    for (const double K : {0.0, 0.06, 50.0, 60.0, -0.06, -3.0, nan}) factors.push_back({L, K});
  }
  for (const auto& [L, K] : factors) {
    const double expected = SampleBySampleScale(L, K), scale = ProfileScale(L, K);
    EXPECT_EQ(std::memcmp(&expected, &scale, sizeof scale), 0) << "L " << L << " K " << K << ": " << scale;
  }
  // Within a layout the scales are kept; kept or not, they are the same.
  const MouldMemo memo;
  for (const auto& [L, K] : factors) {
    const double first = ProfileScale(L, K), again = ProfileScale(L, K), expected = SampleBySampleScale(L, K);
    EXPECT_EQ(std::memcmp(&expected, &first, sizeof first), 0) << "L " << L << " K " << K;
    EXPECT_EQ(std::memcmp(&expected, &again, sizeof again), 0) << "L " << L << " K " << K;
  }
}

TEST(SurfaceDepthTest, ManyPointsAtOnceGiveTheDepthsOfEachPoint) {
  // Plan points over the whole sail and beyond it: sections ending on the luff, the gaff, the
  // leech and the foot round; a gaff sail and a three-sided one, with and without a layout's memo.
  auto gaff = DefaultSail();
  auto triangle = DefaultSail();
  triangle->GaffLength = 0;
  triangle->LeechRound = 80;
  ComputeCorners(*triangle);
  for (SailDesign* d : {gaff.get(), triangle.get()}) {
    std::vector<double> x, y;
    for (int i = -2; i <= 40; ++i) {
      for (int j = -3; j <= 50; ++j) {
        x.push_back(d->ClewX * i / 36);
        y.push_back(d->PeakY * j / 45);
      }
    }
    for (const bool withMemo : {false, true}) {
      SCOPED_TRACE(withMemo ? "with a memo" : "without a memo");
      std::optional<MouldMemo> memo;
      if (withMemo) memo.emplace();
      d->FootRoundPos = 50;
      d->GaffRoundPos = 50;
      std::vector<double> z(x.size());
      SurfaceDepths(*d, x, y, z);
      for (std::size_t i = 0; i < x.size(); ++i) {
        const double one = SurfaceDepth(*d, x[i], y[i]);
        ASSERT_EQ(std::memcmp(&one, &z[i], sizeof one), 0)
            << x[i] << ", " << y[i] << ": " << one << " " << z[i];
      }
    }
  }
}

}  // namespace
}  // namespace korvane::geometry
