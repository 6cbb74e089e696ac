// The panel layouts of the three cuts and ComputeSail: the grid against the rounded edges, the
// developed panels against the cloth and the 3D grid, the busy pointer and the failures.
#include "geometry/layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "geometry/edges.h"
#include "geometry/geometry_test_support.h"
#include "geometry/layout_steps.h"
#include "geometry/mould.h"
#include "geometry/panel_development.h"
#include "geometry/seam_lines.h"
#include "model/vb_numerics.h"
#include "platform/headless/recording_notifier.h"

using namespace korvane::forms;

namespace korvane::geometry {
namespace {

enum Cut { kCrossCut = 0, kTwistFoot = 1, kVertical = 2, kRadial = 3 };
const char* const kCutNames[] = {"CROSSCUT", "TWISTFOOTCUT", "VERTICALCUT", "RADIALCUT"};

using testing::ComputedSail;
using testing::Sail;

// The sizing arrows of the busy pointer, in the order the passes turn it.
constexpr Pointer kTurningPointer[] = {Pointer::SizeNeSw, Pointer::SizeNS, Pointer::SizeNwSe,
                                       Pointer::SizeWE};

// Number of passes a layout ran, read from its busy pointers.
int Passes(const RecordingNotifier& n) {
  int passes = 0;
  for (const auto& p : n.pointers) passes += std::ranges::count(kTurningPointer, p.pointer) > 0 ? 1 : 0;
  return passes;
}

template <typename Array>
bool AllFinite(const Array& a, int lo1, int hi1, int lo2, int hi2) {
  for (int i = lo1; i <= hi1; ++i)
    for (int j = lo2; j <= hi2; ++j)
      if (!std::isfinite(a(i, j))) return false;
  return true;
}

// Every element of the grid, the developed arrays and the taper table is a finite number.
void ExpectAllFinite(const SailDesign& d) {
  EXPECT_TRUE(AllFinite(d.SurfX, 0, 91, -1, 42));
  EXPECT_TRUE(AllFinite(d.SurfY, 0, 91, 0, 42));
  EXPECT_TRUE(AllFinite(d.SurfZ, 0, 91, 0, 42));
  for (const auto* a :
       {&d.LowerLineX, &d.LowerLineY, &d.GuideLineX, &d.GuideLineY, &d.UpperLineX, &d.UpperLineY})
    EXPECT_TRUE(AllFinite(*a, 0, 90, 0, 42));
  for (int i = 0; i <= 91; ++i) EXPECT_TRUE(std::isfinite(d.PanelTaper(i))) << i;
}

struct Pt {
  double x, y;
};

// Where the line through p with direction dir crosses the line through a with direction t.
Pt Cross(Pt p, double dir, Pt a, Pt t) {
  const double ux = std::cos(dir), uy = std::sin(dir);
  const double det = t.x * uy - t.y * ux;
  const double u = ((p.x - a.x) * uy - (p.y - a.y) * ux) / det;
  return {a.x + u * t.x, a.y + u * t.y};
}

enum class Edge { Luff, Foot, Leech, Gaff };

// The height on the straight luff that the luff routine, with direction dir, moves onto p. The
// routine settles its height by averaging, so the point is searched for along the luff.
double StraightLuffHeight(const SailDesign& d, Pt p, double dir) {
  double lo = 0, hi = d.LuffLength;
  for (int step = 0; step < 200; ++step) {
    double x = 0, y = (lo + hi) / 2;
    const double mid = y;
    LuffEdgePoint(d, x, y, dir);
    (y < p.y ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// Distance from grid point (i, j) to the image, under the edge routine with direction dir, of the
// straight-edge point that routine would have been given. The foot, leech and gaff routines move
// a point along the given line, so their straight point is where that line crosses the straight
// edge.
double OffEdge(SailDesign& d, Edge edge, int i, int j, double dir) {
  const Pt p{d.SurfX(i, j), d.SurfY(i, j)};
  Pt q{0, 0};
  switch (edge) {
    case Edge::Luff:
      q.y = StraightLuffHeight(d, p, dir);
      LuffEdgePoint(d, q.x, q.y, dir);
      break;
    case Edge::Foot: {
      const double fa = d.FootAngle;
      const double along = dir > fa + 0.05 ? dir : fa - kPi / 2;  // the routine's own choice
      q = Cross(p, along, {0, 0}, {std::cos(fa), std::sin(fa)});
      FootEdgePoint(d, q.x, q.y, dir);
      break;
    }
    case Edge::Leech:
      q = Cross(p, dir, {d.ClewX, d.ClewY}, {-std::sin(d.LeechAngle), std::cos(d.LeechAngle)});
      LeechEdgePoint(d, q.x, q.y, dir);
      break;
    case Edge::Gaff:
      q = Cross(p, dir, {0, d.LuffLength}, {std::sin(d.GaffAngle), std::cos(d.GaffAngle)});
      GaffEdgePoint(d, q.x, q.y, dir);
      break;
  }
  return std::hypot(q.x - p.x, q.y - p.y);
}

Edge EdgeOfFlag(double flag) {
  return flag == 0 ? Edge::Foot : flag == 1 ? Edge::Luff : Edge::Gaff;
}

// mm; the straight leech of the edge routine, at LeechAngle, passes a few nanometres from the clew.
constexpr double kOnEdge = 1e-4;

// Inner seam points lie on the straight seam between its two ends, in equal steps, with the
// depth of the moulded surface.
void ExpectStraightSeams(SailDesign& d) {
  for (int i = 1; i <= d.PanelCount - 1; ++i) {
    for (int j = 6; j <= 34; ++j) {
      const double f = (j - 5) / 30.0;
      EXPECT_NEAR(d.SurfX(i, j), d.SurfX(i, 5) + (d.SurfX(i, 35) - d.SurfX(i, 5)) * f, 1e-9) << i << "," << j;
      EXPECT_NEAR(d.SurfY(i, j), d.SurfY(i, 5) + (d.SurfY(i, 35) - d.SurfY(i, 5)) * f, 1e-9) << i << "," << j;
      EXPECT_DOUBLE_EQ(d.SurfZ(i, j), SurfaceDepth(d, d.SurfX(i, j), d.SurfY(i, j))) << i << "," << j;
    }
  }
}

void ExpectCrossCutOnEdges(SailDesign& d) {
  const double la = d.LeechAngle;
  const int top = d.PanelCount;
  for (int i = 1; i <= top; ++i)
    for (int j = i < top ? 35 : 36; j <= 40; ++j)
      EXPECT_LT(OffEdge(d, Edge::Leech, i, j, la), kOnEdge) << i << "," << j;
  for (int j = 0; j <= 35; ++j) EXPECT_LT(OffEdge(d, Edge::Foot, 0, j, la), kOnEdge) << j;
  for (int i = 1; i <= top - 1; ++i) EXPECT_LT(OffEdge(d, EdgeOfFlag(EndFlag(d, i)), i, 5, la), kOnEdge) << i;
  const bool topAfterGaff = EndFlag(d, top - 1) == 2;
  for (int j = topAfterGaff ? 0 : 6; j <= 35; ++j)
    EXPECT_LT(OffEdge(d, Edge::Gaff, top, j, topAfterGaff ? 0 : la - kPi / 2), kOnEdge) << j;
  // The top line ends at the peak (on the dummy gaff of a three-sided sail, within its 5 mm).
  EXPECT_LT(std::hypot(d.SurfX(top, 35) - d.PeakX, d.SurfY(top, 35) - d.PeakY), d.GaffLength < 6 ? 5 : 1e-9);
}

void ExpectVerticalCutOnEdges(SailDesign& d) {
  const double la = d.LeechAngle, across = la - 1.57079;
  const int last = d.PanelCount;
  for (int j = 6; j <= 34; ++j) EXPECT_LT(OffEdge(d, Edge::Leech, 0, j, la), kOnEdge) << j;
  for (int i = 1; i <= last; ++i)
    for (int j = 0; j <= 4; ++j)
      EXPECT_LT(OffEdge(d, Edge::Foot, i, j, la + 1.57079), kOnEdge) << i << "," << j;
  for (int i = 1; i <= last - 1; ++i) {
    EXPECT_LT(OffEdge(d, Edge::Foot, i, 5, la + 1.57079), kOnEdge) << i;
    EXPECT_LT(OffEdge(d, EdgeOfFlag(EndFlag(d, i)), i, 35, across), kOnEdge) << i;
  }
  const int luffEnd = EndFlag(d, last - 1) == 2 ? 38 : 40;
  for (int j = 6; j <= luffEnd; ++j) EXPECT_LT(OffEdge(d, Edge::Luff, last, j, across), kOnEdge) << j;
  EXPECT_EQ(d.SurfX(last, 5), 0);  // the tack
  EXPECT_EQ(d.SurfY(last, 5), 0);
}

// Every panel fits the cloth with its seam allowance, except the remainder panel (up to the gaff
// in the cross cuts, up to the luff in the vertical cut) whose width is not fitted; the fitted
// panels also use the cloth, not a narrow strip of it.
void ExpectPanelsFit(const SailDesign& d) {
  const double cw = d.ClothWidth;
  for (int k = 0; k < d.PanelCount - 1; ++k) {
    EXPECT_LE(PanelCuttingWidth(d, k), cw) << "panel " << k;
    EXPECT_GT(PanelCuttingWidth(d, k), 0.95 * cw) << "panel " << k;
  }
}

// Develops every panel again and compares the flat lengths with the 3D lengths of the grid: seam
// steps of both lines, rungs and diagonals.
void ExpectLengthsKept(SailDesign& d) {
  auto dist3 = [&d](int i1, int j1, int i2, int j2) {
    return std::sqrt(std::pow(d.SurfX(i1, j1) - d.SurfX(i2, j2), 2) +
                     std::pow(d.SurfY(i1, j1) - d.SurfY(i2, j2), 2) +
                     std::pow(d.SurfZ(i1, j1) - d.SurfZ(i2, j2), 2));
  };
  auto near = [](double flat, double real) { return std::abs(flat - real) <= 1e-6 * std::max(real, 1.0); };
  for (int k = 0; k < d.PanelCount; ++k) {
    DevelopPanel(d, k);
    auto lower = [&d](int j) { return Pt{d.WorkLowerX(j), d.WorkLowerY(j)}; };
    auto upper = [&d](int j) { return Pt{d.WorkUpperX(j), d.WorkUpperY(j)}; };
    auto dist2 = [](Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); };
    for (int j = 6; j <= 35; ++j)
      EXPECT_TRUE(near(dist2(upper(j), lower(j)), dist3(k + 1, j, k, j))) << "rung " << k << "," << j;
    for (int j = 6; j <= 34; ++j) {
      EXPECT_TRUE(near(dist2(lower(j + 1), lower(j)), dist3(k, j + 1, k, j))) << "lower " << k << "," << j;
      EXPECT_TRUE(near(dist2(upper(j + 1), upper(j)), dist3(k + 1, j + 1, k + 1, j)))
          << "upper " << k << "," << j;
      EXPECT_TRUE(near(dist2(upper(j + 1), lower(j)), dist3(k + 1, j + 1, k, j)))
          << "diagonal " << k << "," << j;
    }
  }
}

std::vector<int> EndFlags(const SailDesign& d) {
  std::vector<int> flags;
  for (int i = 0; i <= d.PanelCount; ++i) flags.push_back(static_cast<int>(EndFlag(d, i)));
  return flags;
}

// The busy pointer of the dimensions dialog turns through the four sizing arrows, one per pass,
// then returns to the default.
void ExpectBusyPointers(const RecordingNotifier& n) {
  ASSERT_GE(n.pointers.size(), 2u);
  for (const auto& p : n.pointers) EXPECT_EQ(p.window, WindowId::DimensionsDialog);
  for (std::size_t i = 0; i + 1 < n.pointers.size(); ++i)
    EXPECT_EQ(n.pointers[i].pointer, kTurningPointer[i % 4]);
  EXPECT_EQ(n.pointers.back().pointer, Pointer::Default);
  EXPECT_LE(Passes(n), 10);
}

// The default sail in each cut, with the panel count and end flags its dimensions give: the
// perpendicular first seam of the cross cut meets the foot 75 mm below the tack, the twist foot
// lifts it onto the luff, and both reach the gaff with their last seam; the vertical seams meet
// the gaff until the third, which reaches the luff.
struct DefaultCase {
  int cut;
  int panels;
  std::vector<int> flags;
};

class DefaultSailLayout : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultSailLayout, PanelsFitAndSeamsEndOnTheRoundedEdges) {
  const DefaultCase& c = GetParam();
  auto s = ComputedSail(c.cut);
  SailDesign& d = s->d;
  ASSERT_EQ(d.CutType, kCutNames[c.cut]);
  EXPECT_TRUE(s->notifier.messages.empty());
  EXPECT_EQ(d.PanelCount, c.panels);
  EXPECT_EQ(EndFlags(d), c.flags);
  ExpectBusyPointers(s->notifier);
  ExpectAllFinite(d);
  ExpectPanelsFit(d);
  EXPECT_TRUE(PanelsWiderThanCloth(d).empty());
  ExpectStraightSeams(d);
  if (c.cut == kVertical) {
    ExpectVerticalCutOnEdges(d);
  } else {
    ExpectCrossCutOnEdges(d);
  }
  // The remainder's fit correction is not carried on, nor anything above it.
  EXPECT_EQ(d.PanelTaper(d.PanelCount - 1), 0);
  EXPECT_EQ(d.PanelTaper(d.PanelCount), 0);
  EXPECT_EQ(d.PanelTaper(d.PanelCount + 1), 0);
  ExpectLengthsKept(d);
}

INSTANTIATE_TEST_SUITE_P(AllCuts, DefaultSailLayout,
                         ::testing::Values(DefaultCase{kCrossCut, 8, {0, 0, 1, 1, 1, 1, 1, 2, 2}},
                                           DefaultCase{kTwistFoot, 8, {0, 1, 1, 1, 1, 1, 1, 2, 2}},
                                           DefaultCase{kVertical, 5, {2, 2, 2, 1, 1, 1}}),
                         [](const auto& tested) { return std::string(kCutNames[tested.param.cut]); });

// Luff intercept of seam i of a cross cut: the straight-luff point its start was moved from.
double LuffIntercept(const SailDesign& d, int i) {
  return StraightLuffHeight(d, {d.SurfX(i, 5), d.SurfY(i, 5)}, d.LeechAngle);
}

// On the three-sided sail the leech leans far forward and the lowest seams of the cross cut meet
// the foot; the twist foot puts them on the luff instead.
TEST(TwistFootLayout, LowestSeamsFanOutAlongTheLuff) {
  auto threeSided = [](DimensionsForm& f) { f.Gaff.text = " 0"; };
  auto cross = ComputedSail(kCrossCut, threeSided);
  ASSERT_EQ(EndFlag(cross->d, 1), 0);
  ASSERT_EQ(EndFlag(cross->d, 2), 0);

  auto s = ComputedSail(kTwistFoot, threeSided);
  const SailDesign& d = s->d;
  const double cw = d.ClothWidth;
  ASSERT_EQ(EndFlag(d, 1), 1);
  EXPECT_NEAR(LuffIntercept(d, 1), cw / 5, 1e-6);  // raised from below the tack to the minimum
  EXPECT_NEAR(LuffIntercept(d, 2), LuffIntercept(d, 1) + cw / 4, 1e-6);  // raised to the minimum
  int onLuff = 1;
  for (int i = 2; i < d.PanelCount && EndFlag(d, i) == 1; ++i, ++onLuff)
    EXPECT_GE(LuffIntercept(d, i), LuffIntercept(d, i - 1) + cw / 4 - 1e-6) << i;
  EXPECT_EQ(onLuff, d.PanelCount - 1);
}

TEST(CrossCutLayout, FirstSeamMeetingTheFootCollapsesTheStartParts) {
  auto s = ComputedSail(kCrossCut);
  SailDesign& d = s->d;
  ASSERT_EQ(EndFlag(d, 1), 0);
  for (int i : {0, 1}) {
    for (int j = 0; j <= 4; ++j) {
      EXPECT_EQ(d.SurfX(i, j), d.SurfX(i, 5)) << i << "," << j;
      EXPECT_EQ(d.SurfY(i, j), d.SurfY(i, 5)) << i << "," << j;
    }
  }
  // Back on the straight foot along the seam direction, line 0 starts 2 % of the way from the first
  // seam's foot point towards the clew.
  const double la = d.LeechAngle, fa = d.FootAngle;
  const Pt foot{std::cos(fa), std::sin(fa)};
  const Pt q0 = Cross({d.SurfX(0, 5), d.SurfY(0, 5)}, la, {0, 0}, foot);
  const Pt q1 = Cross({d.SurfX(1, 5), d.SurfY(1, 5)}, la, {0, 0}, foot);
  EXPECT_GT(q1.x, 0);
  EXPECT_NEAR(q0.x, q1.x + 0.02 * (d.ClewX - q1.x), 1e-6);
}

// A short diagonal lifts the clew and a long gaff at 60 degrees makes the leech nearly upright,
// so the seam at right angles to the leech would meet the luff far above the tack.
void TypeTallClew(DimensionsForm& f) {
  f.Diag.text = " 5000";
  f.GaffAngle.text = " 60";
  f.Gaff.text = " 3700";
}

TEST(CrossCutLayout, TiltedFirstSeamNearAnUprightLeech) {
  for (int cut : {kCrossCut, kTwistFoot}) {
    auto s = ComputedSail(cut, TypeTallClew);
    SailDesign& d = s->d;
    const double la = d.LeechAngle;
    ASSERT_EQ(EndFlag(d, 1), 1);
    // The leech end of the first seam, back on the straight leech, stays 1.5 seams above the clew.
    const Pt leechEnd =
        Cross({d.SurfX(1, 35), d.SurfY(1, 35)}, la, {d.ClewX, d.ClewY}, {-std::sin(la), std::cos(la)});
    EXPECT_GE(leechEnd.y, d.ClewY + 1.5 * d.SeamWidth - 1e-9);
    // The perpendicular through the clew passes above the tack, so a first seam at right angles to
    // the leech would lie more than its leech width w from the tack. Lowering its leech end by
    // the surplus leaves that end at tan LA * ClewX + w cos LA - 1 / cos LA, which gives back w;
    // the tilted seam then starts at (w - 1) / cos theta on the luff.
    EXPECT_GT(d.ClewY - std::tan(la) * d.ClewX, 100);
    const double w = (leechEnd.y - std::tan(la) * d.ClewX + 1 / std::cos(la)) / std::cos(la);
    EXPECT_GT(w, 0.9 * d.ClothWidth);
    EXPECT_LE(w, d.ClothWidth);
    const double theta = std::atan((leechEnd.y - (w - 1) / std::cos(la)) / (leechEnd.x + 0.01));
    EXPECT_NEAR(LuffIntercept(d, 1), (w - 1) / std::cos(theta), 1e-6);
    const double tackDistance =
        LuffIntercept(d, 1) * std::cos(std::atan2(leechEnd.y - LuffIntercept(d, 1), leechEnd.x));
    EXPECT_GT(tackDistance, 0.9 * d.ClothWidth);
    EXPECT_LT(tackDistance, d.ClothWidth);
    ExpectAllFinite(d);
    ExpectPanelsFit(d);
    ExpectCrossCutOnEdges(d);
    ExpectLengthsKept(d);
  }
}

// On this sail the first pass lays the last seam onto the gaff, and the fit passes then take it
// back onto the luff: the top line of the last pass runs from the throat along the whole gaff,
// not from the gaff end of a seam an earlier pass laid.
TEST(CrossCutLayout, TopLineStartsAtTheThroatWhenAFitPassTakesTheLastSeamOffTheGaff) {
  auto s = ComputedSail(kCrossCut, [](DimensionsForm& f) {
    f.Luff.text = " 3826";
    f.Foot.text = " 4732";
    f.Diag.text = " 5267";
    f.Gaff.text = " 1474";
    f.GaffAngle.text = " 21";
    f.LuffRake.text = " 14";
    f.Twist.text = " 15";
    f.LuffRond.text = " 101";
    f.LeechRond.text = " 215";
    f.LeechRondPos.text = " 64";
    f.FootRond.text = " 70";
    f.GaffRond.text = " 20";
    f.SDepth(1).text = " 5";
    f.SDepth(2).text = " 7";
    f.ClothWidth.text = " 744";
    f.SeamWidth.text = " 10";
  });
  SailDesign& d = s->d;
  std::vector<int> lastSeam;  // where each pass ended its last seam
  LayoutCrossCut(d, [&d, &lastSeam](int pass) {
    if (pass > 0) lastSeam.push_back(static_cast<int>(EndFlag(d, d.PanelCount - 1)));
  });
  lastSeam.push_back(static_cast<int>(EndFlag(d, d.PanelCount - 1)));
  ASSERT_EQ(lastSeam, (std::vector<int>{2, 1, 1, 1}));
  const int top = d.PanelCount;
  EXPECT_EQ(d.SurfX(top, 5), 0);  // the throat
  EXPECT_EQ(d.SurfY(top, 5), d.LuffLength);
  // Along the gaff in thirtieths from the throat, without a jump after it.
  const auto step = [&d, top](int j) {
    return std::hypot(d.SurfX(top, j + 1) - d.SurfX(top, j), d.SurfY(top, j + 1) - d.SurfY(top, j));
  };
  for (int j = 5; j < 35; ++j) EXPECT_NEAR(step(j), step(20), 0.2 * step(20)) << j;
  ExpectCrossCutOnEdges(d);
}

TEST(Layouts, ThreeSidedSail) {
  for (int cut : {kCrossCut, kTwistFoot, kVertical}) {
    auto s = ComputedSail(cut, [](DimensionsForm& f) { f.Gaff.text = " 0"; });
    SailDesign& d = s->d;
    ASSERT_EQ(d.GaffLength, 5) << cut;
    EXPECT_TRUE(s->notifier.messages.empty());
    EXPECT_GE(d.PanelCount, 4) << cut;
    ExpectBusyPointers(s->notifier);
    ExpectAllFinite(d);
    ExpectPanelsFit(d);
    ExpectStraightSeams(d);
    if (cut == kVertical) {
      ExpectVerticalCutOnEdges(d);
    } else {
      ExpectCrossCutOnEdges(d);
    }
    ExpectLengthsKept(d);
  }
}

std::string TooManyPanelsText(int index) {
  return " Too many Panels " + NumberText(index) + "\n Cloth is too narrow \nLe tissu est trop \xC3\xA9troit";
}

// The layout gave up after the cloth width `failed`: the message, a width no narrower in the record
// and in its box (yellow), no panel; showing the dialog again and leaving it lays the sail out
// with that width.
void ExpectTooManyPanels(Sail& s, int16 failed, int index = 71) {
  ASSERT_EQ(s.notifier.messages.size(), 1u);
  EXPECT_EQ(s.notifier.messages[0].text, TooManyPanelsText(index));
  EXPECT_EQ(s.notifier.messages[0].title, kProgramTitle);
  const int16 width = s.d.ClothWidth;
  EXPECT_GE(width, failed);
  EXPECT_EQ(s.form.ClothWidth.text, NumberText(width));
  EXPECT_EQ(s.form.ClothWidth.mark, BoxMark::Adjusted);
  EXPECT_EQ(s.d.PanelCount, 0);  // nothing of the half-built grid passes for a layout
  ASSERT_FALSE(s.notifier.pointers.empty());
  EXPECT_EQ(s.notifier.pointers.back().pointer, Pointer::Default);
  ExpectAllFinite(s.d);

  s.notifier.messages.clear();
  FillDimensionsDialog(s.d, s.form);
  RuleContext c{s.d, s.form, s.notifier};
  ConfirmLuff(c);
  ComputeSail(s.d, s.form, s.notifier);
  EXPECT_TRUE(s.notifier.messages.empty());
  EXPECT_GT(s.d.PanelCount, 0);
  EXPECT_EQ(s.d.ClothWidth, width);
  ExpectAllFinite(s.d);
}

TEST(Layouts, TooManyPanelsOnATinyClothWidth) {
  for (int cut : {kCrossCut, kTwistFoot, kVertical, kRadial}) {
    auto s = ComputedSail(cut);
    s->notifier.pointers.clear();
    s->d.ClothWidth = 50;  // below what the rules allow, so the layout is asked directly
    LayOutCut(s->d, s->form, s->notifier);
    // At least the narrowest width the rules allow for the diagonal.
    EXPECT_GE(s->d.ClothWidth, Int(s->d.DiagLength / 50));
    // The radial cut names the grid line past the last (its sections' gores need more lines).
    ExpectTooManyPanels(*s, 50, cut == kRadial ? 92 : 71);
    if (cut == kRadial) {
      EXPECT_EQ(s->d.RadialGores(0) + s->d.RadialGores(1) + s->d.RadialGores(2), s->d.PanelCount);
    }
  }
}

// A gaff of 6 degrees as long as the rules allow puts the peak near 19 m up: even the narrowest
// cloth the rules accept needs hundreds of cross-cut panels. Leaving the dialog again uses the new
// width. (The vertical cut counts its panels along the 2 m foot; see the next test.)
TEST(Layouts, TooManyPanelsAndTheNextRunWithTheNewWidth) {
  for (int cut : {kCrossCut}) {
    auto s = ComputedSail(cut, [](DimensionsForm& f) {
      f.Luff.text = " 2000";
      f.Foot.text = " 2000";
      f.Diag.text = " 2600";
      f.GaffAngle.text = " 6";
      f.Gaff.text = " 20000";
      f.ClothWidth.text = " 10";
    });
    ExpectTooManyPanels(*s, 53);  // the box's 10 mm held to the rules' smallest for the diagonal
  }
}

// A leech whose hollow (or roach) is deeper than a cloth keeps the panel at the leech too wide
// whatever its width. The fit passes narrow that panel to nothing, where the line steps 40 mm
// instead: the lines still step forward along the foot, no panel is empty, nothing lands far off
// the cloth, and the panel that cannot fit is reported.
TEST(Layouts, VerticalLinesStepForwardWhenTheLeechPanelCannotFit) {
  const std::function<void(DimensionsForm&)> designs[] = {
      [](DimensionsForm& f) {  // the sail above: a 100 mm hollow against a 53 mm cloth
        f.Luff.text = " 2000";
        f.Foot.text = " 2000";
        f.Diag.text = " 2600";
        f.GaffAngle.text = " 6";
        f.Gaff.text = " 20000";
        f.ClothWidth.text = " 10";
      },
      [](DimensionsForm& f) {  // a roach of a quarter of the leech on the default sail
        f.LeechRond.text = " 2000";
        f.ClothWidth.text = " 400";
      }};
  for (const auto& design : designs) {
    auto s = ComputedSail(kVertical, design);
    const SailDesign& d = s->d;
    EXPECT_TRUE(s->notifier.messages.empty());
    ASSERT_GT(d.PanelCount, 1);
    for (int i = 1; i < d.PanelCount; ++i) {
      EXPECT_LT(d.SurfX(i, 5), d.SurfX(i - 1, 5)) << "line " << i;
    }
    ExpectAllFinite(d);
    const double extent = d.LuffLength + d.FootLength + d.LeechLength + d.GaffLength;
    for (int k = 0; k < d.PanelCount; ++k) {
      for (int j = 0; j <= 40; ++j) {
        EXPECT_LT(std::fabs(d.UpperLineX(k, j)) + std::fabs(d.UpperLineY(k, j)), 2 * extent) << k << " " << j;
      }
    }
    EXPECT_FALSE(PanelsWiderThanCloth(d).empty());
  }
}

// The 40 mm step is only taken where the tapered width would not move the line forward. Taken
// for every narrower step it made the panels of a cloth under 40 mm all 40 mm wide, and a leech
// panel narrowed below 40 mm to clear its roach too wide again; the taper fits both.
TEST(VerticalCutLayout, NarrowStepsAreTakenAsTheTaperGivesThem) {
  struct Case {
    const char* name;
    const char *cloth, *roach;
    int tooWide;  // panels that cannot fit: a roach deeper than the cloth at the leech
  };
  const Case cases[] = {
      {"30 mm cloth", " 30", " 0", 0},                  // was 9 of 10 panels 15.8 mm too wide
      {"39 mm cloth, 10 mm roach", " 39", " 10", 0},    // was 9 of 10 panels too wide
      {"100 mm cloth, 60 mm roach", " 100", " 60", 0},  // was the leech panel 3.8 mm too wide
      {"110 mm cloth, 68 mm roach", " 110", " 68", 0},  // was the leech panel 2.2 mm too wide
      {"30 mm cloth, 60 mm roach", " 30", " 60", 1},    // the leech panel cannot fit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = ComputedSail(kVertical, [&c](DimensionsForm& f) {
      f.Luff.text = " 1000";
      f.Foot.text = " 400";
      f.Diag.text = " 1044";
      f.Gaff.text = " 0";
      f.LuffRond.text = " 20";
      f.FootRond.text = " 16";
      f.LeechRond.text = c.roach;
      f.ClothWidth.text = c.cloth;
      f.SeamWidth.text = " 3";
    });
    const SailDesign& d = s->d;
    ASSERT_EQ(d.ClothWidth, std::stoi(c.cloth));
    ASSERT_GT(d.PanelCount, 4);
    for (int i = 1; i < d.PanelCount; ++i) EXPECT_LT(d.SurfX(i, 5), d.SurfX(i - 1, 5)) << "line " << i;
    std::vector<int> wide;
    for (const PanelExcess& w : PanelsWiderThanCloth(d)) {
      if (w.panel < d.PanelCount - 1) wide.push_back(w.panel);  // the last panel is the remainder
    }
    EXPECT_EQ(wide, c.tooWide == 0 ? std::vector<int>{} : std::vector<int>{0});
    ExpectAllFinite(d);
    ExpectVerticalCutOnEdges(s->d);
  }
}

TEST(VerticalLineEnd, EndsOnTheLuffTheGaffOrTheTack) {
  auto s = ComputedSail(kVertical);
  SailDesign& d = s->d;
  const double la = d.LeechAngle, ga = d.GaffAngle;

  VerticalLineEnding end = VerticalLineEnd(d, 300, 0);  // meets X = 0 at 300 / tan LA, below the throat
  EXPECT_EQ(end.flag, 1);
  EXPECT_EQ(end.x, 0);
  EXPECT_DOUBLE_EQ(end.y, 300 / std::tan(la));

  end = VerticalLineEnd(d, 3000, 0);  // on the gaff: on the straight gaff and on the line
  EXPECT_EQ(end.flag, 2);
  EXPECT_NEAR((end.y - d.LuffLength) * std::tan(ga), end.x, 1e-9);
  EXPECT_NEAR((end.x - 3000) * std::cos(la) + end.y * std::sin(la), 0, 1e-9);

  end = VerticalLineEnd(d, 100, -2000);  // meets X = 0 below the tack
  EXPECT_EQ(end.flag, 0);
  EXPECT_EQ(end.x, 0);
  EXPECT_EQ(end.y, 0);

  d.LeechAngle = 0;  // an upright leech: straight up to the gaff
  end = VerticalLineEnd(d, 1000, 10);
  EXPECT_EQ(end.flag, 2);
  EXPECT_NEAR(end.x, 1000, 1e-9);
  EXPECT_NEAR(end.y, d.LuffLength + 1000 / std::tan(ga), 1e-9);
}

TEST(VerticalCutLayout, UprightLeechEndsEverySeamOnTheGaff) {
  // A gaff reaching right above the clew: the rules stop short of it, the record need not.
  auto s = ComputedSail(kVertical);
  SailDesign& d = s->d;
  d.GaffLength = d.ClewX / std::sin(d.GaffAngle);
  ComputeCorners(d);
  ASSERT_EQ(d.LeechAngle, 0);
  LayOutCut(d, s->form, s->notifier);
  ASSERT_GE(d.PanelCount, 3);
  for (int i = 1; i < d.PanelCount; ++i) {
    EXPECT_EQ(EndFlag(d, i), 2) << i;
    EXPECT_NEAR(d.SurfX(i, 35), d.SurfX(i, 5), 1.0) << i;  // each seam runs straight up
  }
  ExpectAllFinite(d);
  ExpectVerticalCutOnEdges(d);
}

// A cloth wider than twice the leech (n would be 0), and layouts with the taper table at its limits.
TEST(Layouts, TaperTableHeldWithinItsBounds) {
  auto s = ComputedSail(kCrossCut);
  SailDesign& d = s->d;
  d.ClothWidth = 890;
  geometry::layout_steps::BuildTaperTable(d, 0.3);
  EXPECT_DOUBLE_EQ(d.PanelTaper(0), 0.02 * 890);
  for (int i = 1; i <= 91; ++i) EXPECT_EQ(d.PanelTaper(i), 0) << i;
  geometry::layout_steps::BuildTaperTable(d, 500);
  EXPECT_DOUBLE_EQ(d.PanelTaper(0), 0.02 * 890);
  EXPECT_DOUBLE_EQ(d.PanelTaper(1), (1 - 1 / 91.0) * 0.02 * 890);
  EXPECT_EQ(d.PanelTaper(91), 0);
  geometry::layout_steps::BuildTaperTable(d, 7.5);  // halves go to the even neighbour: n = 8
  EXPECT_DOUBLE_EQ(d.PanelTaper(4), 0.5 * 0.02 * 890);
  EXPECT_EQ(d.PanelTaper(8), 0);

  for (int cut : {kCrossCut, kVertical}) {
    auto wide = ComputedSail(cut);
    wide->d.ClothWidth = static_cast<int16>(2.5 * std::max(wide->d.LeechLength, wide->d.FootLength));
    LayOutCut(wide->d, wide->form, wide->notifier);
    EXPECT_GE(wide->d.PanelCount, 2) << cut;
    ExpectAllFinite(wide->d);
  }
}

TEST(ComputeSail, DerivesAndRunsTheChosenCut) {
  // Typing a new cloth width and leaving the dialog still uses it.
  auto s = ComputedSail(kCrossCut, [](DimensionsForm& f) { f.ClothWidth.text = " 600"; });
  EXPECT_EQ(s->d.ClothWidth, 600);
  EXPECT_GT(s->d.PanelCount, 8);
  ExpectPanelsFit(s->d);

  // A cut index outside the four runs no layout but still derives.
  auto none = std::make_unique<Sail>();
  NewSailDefaults(none->d);
  FillDimensionsDialog(none->d, none->form);
  none->d.CutIndex = 4;
  ComputeSail(none->d, none->form, none->notifier);
  EXPECT_GT(none->d.ClewX, 0);
  EXPECT_EQ(none->d.PanelCount, 0);
  EXPECT_TRUE(none->notifier.pointers.empty());
}

TEST(PanelsWiderThanCloth, ListsEachPanelOverTheClothByItsExcess) {
  auto d = std::make_unique<SailDesign>();
  d->ClothWidth = 890;
  d->PanelCount = 3;
  for (int k = 0; k <= 2; ++k)
    for (int j = 0; j <= 40; ++j) d->UpperLineY(k, j) = 500;
  d->UpperLineY(0, 4) = 2000;  // outside the measured stretch: the corner of the cutting line
  d->UpperLineY(1, 20) = 900.5;
  d->UpperLineY(2, 35) = 891;
  d->UpperLineY(3, 20) = 5000;  // beyond PanelCount
  const auto wide = PanelsWiderThanCloth(*d);
  ASSERT_EQ(wide.size(), 2u);
  EXPECT_EQ(wide[0].panel, 1);
  EXPECT_DOUBLE_EQ(wide[0].excess, 10.5);
  EXPECT_EQ(wide[1].panel, 2);
  EXPECT_DOUBLE_EQ(wide[1].excess, 1);
  EXPECT_DOUBLE_EQ(PanelCuttingWidth(*d, 0), 500);
}

// Designs spread over what the dimension rules accept, typed into the dialog and laid out in every
// cut: nothing leaves the arrays' bounds (they abort), no number in them is infinite or NaN, and
// a layout either lays at most 71 panels or reports the too-many-panels failure.
TEST(Layouts, AnyDesignTheRulesAcceptStaysFiniteAndInBounds) {
  std::mt19937 random(20000625);
  auto pick = [&random](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  auto text = [](double v) { return NumberText(std::floor(v)); };
  for (int design = 0; design < 60; ++design) {
    const double luff = pick(200, 12000);
    const double foot = pick(0.05, 3.2) * luff;
    const double diag = pick(0.8, 1.2) * std::hypot(luff, foot);
    const bool threeSided = design % 4 == 0;
    const double gaff = threeSided ? 0 : pick(0.1, 3) * luff;
    const double gaffAngle = pick(3, 89);
    const double rounds[] = {pick(-0.06, 0.12) * luff, pick(-0.15, 0.3) * luff, pick(-0.05, 0.12) * foot,
                             pick(-0.06, 0.12) * gaff};
    const double cloth = pick(0, 0.35) * diag;
    const double seam = pick(0, 0.12) * cloth;
    const double depths[] = {pick(0, 15), pick(0, 25), pick(0, 20)};
    const double twist = pick(0, 40);
    for (int cut : {kCrossCut, kTwistFoot, kVertical, kRadial}) {
      auto s = ComputedSail(cut, [&](DimensionsForm& f) {
        f.Luff.text = text(luff);
        f.Foot.text = text(foot);
        f.Diag.text = text(diag);
        f.Gaff.text = text(gaff);
        f.GaffAngle.text = text(gaffAngle);
        f.LuffRond.text = text(rounds[0]);
        f.LeechRond.text = text(rounds[1]);
        f.FootRond.text = text(rounds[2]);
        f.GaffRond.text = text(rounds[3]);
        f.LuffRondPos.text = text(pick(20, 80));
        f.LeechRondPos.text = text(pick(20, 80));
        for (int i = 0; i <= 2; ++i) f.SDepth(i).text = text(depths[i]);
        f.Twist.text = text(twist);
        f.ClothWidth.text = text(cloth);
        f.SeamWidth.text = text(seam);
      });
      const SailDesign& d = s->d;
      SCOPED_TRACE("design " + std::to_string(design) + " cut " + std::to_string(cut) + ": luff " +
                   text(luff) + " foot " + text(foot) + " diag " + text(diag) + " gaff " + text(gaff) +
                   " angle " + text(gaffAngle) + " cloth " + text(cloth));
      ExpectAllFinite(d);
      EXPECT_GE(d.PanelCount, 0);
      // The radial cut's sections have a grid line each beyond their gores.
      EXPECT_LE(d.PanelCount, cut == kRadial ? 89 : 71);
      if (cut == kRadial) {
        EXPECT_EQ(d.PanelCount, d.RadialGores(0) + d.RadialGores(1) + d.RadialGores(2));
        for (int k = 0; k < d.PanelCount; ++k) ASSERT_GE(RadialSection(d, k), 0);
      }
      if (d.PanelCount == 0 && cut != kRadial) {
        ASSERT_EQ(s->notifier.messages.size(), 1u);
        // Followed by the sentence saying no width was found when none lays the sail out.
        EXPECT_EQ(s->notifier.messages[0].text.rfind(TooManyPanelsText(71), 0), 0u);
      }
      ASSERT_FALSE(s->notifier.pointers.empty());
      EXPECT_EQ(s->notifier.pointers.back().pointer, Pointer::Default);
    }
  }
}

}  // namespace
}  // namespace korvane::geometry
