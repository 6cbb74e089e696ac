// The radial cut: the three sections against the sail, the gores against the cloth and the 3D grid.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "geometry/geometry_test_support.h"
#include "geometry/layouts.h"
#include "geometry/panel_check.h"
#include "geometry/panel_development.h"
#include "geometry/seam_lines.h"
#include "platform/headless/recording_notifier.h"

using namespace korvane::forms;

namespace korvane::geometry {
namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint>;
using BMulti = bg::model::multi_polygon<BPolygon>;

using testing::ComputedSail;
using testing::Sail;

constexpr int kRadial = 3;  // the dimensions dialog's fourth cut

std::unique_ptr<Sail> RadialSail(const std::function<void(DimensionsForm&)>& type = {}) {
  auto s = ComputedSail(kRadial, type);
  EXPECT_EQ(s->d.CutType, kRadialCutName);
  EXPECT_TRUE(s->notifier.messages.empty());
  return s;
}

struct RadialCase {
  std::string name;
  std::function<void(DimensionsForm&)> type;
  int16 heightPct = 50, chordPct = 50;
};

// The default gaff mainsail; a three-sided jib, high-cut with a short foot; the mainsail on a
// narrow cloth; and the centre moved off the middle.
const RadialCase kSails[] = {
    {"GaffMainsail", {}},
    {"ThreeSidedJib",
     [](DimensionsForm& f) {
       f.Gaff.text = "0";
       f.Luff.text = "7200";
       f.Foot.text = "3100";
       f.Diag.text = "6500";
     }},
    {"NarrowCloth", [](DimensionsForm& f) { f.ClothWidth.text = "350"; }},
    {"CentreLowAndForward", {}, 35, 30},
    {"CentreHighAndAft", {}, 70, 70},
};

void PrintTo(const RadialCase& c, std::ostream* os) {
  *os << c.name;
}

class RadialSails : public ::testing::TestWithParam<RadialCase> {
 protected:
  void SetUp() override {
    s_ = RadialSail(GetParam().type);
    s_->d.RadialCentreHeightPct = GetParam().heightPct;
    s_->d.RadialCentreChordPct = GetParam().chordPct;
    ASSERT_FALSE(LayoutRadialCut(s_->d).RanOutOfLines());
  }
  std::unique_ptr<Sail> s_;
};

double Dist3(const SailDesign& d, int i1, int j1, int i2, int j2) {
  return std::sqrt(std::pow(d.SurfX(i1, j1) - d.SurfX(i2, j2), 2) +
                   std::pow(d.SurfY(i1, j1) - d.SurfY(i2, j2), 2) +
                   std::pow(d.SurfZ(i1, j1) - d.SurfZ(i2, j2), 2));
}

double TriangleArea3(const SailDesign& d, int i1, int j1, int i2, int j2, int i3, int j3) {
  const double ax = d.SurfX(i2, j2) - d.SurfX(i1, j1), ay = d.SurfY(i2, j2) - d.SurfY(i1, j1),
               az = d.SurfZ(i2, j2) - d.SurfZ(i1, j1);
  const double bx = d.SurfX(i3, j3) - d.SurfX(i1, j1), by = d.SurfY(i3, j3) - d.SurfY(i1, j1),
               bz = d.SurfZ(i3, j3) - d.SurfZ(i1, j1);
  return 0.5 * std::sqrt(std::pow(ay * bz - az * by, 2) + std::pow(az * bx - ax * bz, 2) +
                         std::pow(ax * by - ay * bx, 2));
}

// A gore's whole surface: the quads between its seams and the fans of its two short edges.
double GoreSurfaceArea(const SailDesign& d, int k) {
  const auto [lo, up] = PanelSeamLines(d, k);
  double area = 0;
  for (int j = 0; j < 5; ++j) area += TriangleArea3(d, lo, 5, up, j, up, j + 1);
  for (int j = 5; j < 35; ++j) {
    area += TriangleArea3(d, lo, j, lo, j + 1, up, j + 1);
    area += TriangleArea3(d, lo, j, up, j + 1, up, j);
  }
  for (int j = 35; j < 40; ++j) area += TriangleArea3(d, lo, 35, up, j, up, j + 1);
  return area;
}

// A gore's developed outline without its seam allowance: the lower line, then the guide line back.
double DevelopedArea(const SailDesign& d, int k) {
  std::vector<PlanePoint> ring;
  for (int j = 5; j <= 35; ++j) ring.push_back({d.LowerLineX(k, j), d.LowerLineY(k, j)});
  for (int j = 40; j >= 0; --j) ring.push_back({d.GuideLineX(k, j), d.GuideLineY(k, j)});
  return std::abs(SignedArea(ring));
}

// Panel k in plan as a polygon: its lower line out, its upper line (with the short edges) back.
BPolygon PlanPolygon(const SailDesign& d, int k) {
  const auto [lo, up] = PanelSeamLines(d, k);
  BPolygon p;
  for (int j = 5; j <= 35; ++j) bg::append(p.outer(), BPoint(d.SurfX(lo, j), d.SurfY(lo, j)));
  for (int j = 40; j >= 0; --j) bg::append(p.outer(), BPoint(d.SurfX(up, j), d.SurfY(up, j)));
  bg::correct(p);
  return p;
}

TEST_P(RadialSails, EveryGorePassesThePanelCheck) {
  const SailDesign& d = s_->d;
  EXPECT_EQ(d.PanelCount, d.RadialGores(0) + d.RadialGores(1) + d.RadialGores(2));
  for (int s = 0; s <= 2; ++s) EXPECT_GE(d.RadialGores(s), 1) << s;
  for (const PanelProblem& p : CheckPanels(d)) {
    ADD_FAILURE() << "panel " << p.panel + 1 << " " << ProblemKindName(p.kind) << " " << p.amount;
  }
}

// Each gore, developed again from its own two lines, keeps the 3D length of every side of every
// triangle the development lays.
TEST_P(RadialSails, DevelopedGoresKeepTheirTriangleSides) {
  SailDesign& d = s_->d;
  const auto near = [](double flat, double real) {
    return std::abs(flat - real) <= 1e-6 * std::max(real, 1.0);
  };
  for (int k = 0; k < d.PanelCount; ++k) {
    const auto [lo, up] = PanelSeamLines(d, k);
    DevelopPanel(d, k);
    const auto dist2 = [&](int a, int b, bool aUpper, bool bUpper) {
      const double ax = aUpper ? d.WorkUpperX(a) : d.WorkLowerX(a),
                   ay = aUpper ? d.WorkUpperY(a) : d.WorkLowerY(a);
      const double bx = bUpper ? d.WorkUpperX(b) : d.WorkLowerX(b),
                   by = bUpper ? d.WorkUpperY(b) : d.WorkLowerY(b);
      return std::hypot(ax - bx, ay - by);
    };
    for (int j = 6; j <= 35; ++j)
      EXPECT_TRUE(near(dist2(j, j, true, false), Dist3(d, up, j, lo, j))) << k << " rung " << j;
    for (int j = 6; j <= 34; ++j) {
      EXPECT_TRUE(near(dist2(j + 1, j, false, false), Dist3(d, lo, j + 1, lo, j))) << k << " lower " << j;
      EXPECT_TRUE(near(dist2(j + 1, j, true, true), Dist3(d, up, j + 1, up, j))) << k << " upper " << j;
      EXPECT_TRUE(near(dist2(j + 1, j, true, false), Dist3(d, up, j + 1, lo, j))) << k << " diagonal " << j;
    }
    // The far end, laid as a fan round the lower line's end: each step along the far boundary and
    // each spoke keep their lengths, so the gore's edge there is as long as the seam it is sewn to.
    const bool outwards = RadialSection(d, k) == 0;  // the head section's lines run out from the corner
    const int end = outwards ? 35 : 5, step = outwards ? 1 : -1;
    for (int j = end + step; j >= 0 && j <= 40; j += step) {
      EXPECT_TRUE(near(dist2(j, j - step, true, true), Dist3(d, up, j, up, j - step)))
          << k << " far end " << j;
      EXPECT_TRUE(near(dist2(j, end, true, false), Dist3(d, up, j, lo, end))) << k << " spoke " << j;
    }
  }
}

TEST_P(RadialSails, DevelopedAreaIsTheSurfaceArea) {
  const SailDesign& d = s_->d;
  double developed = 0, surface = 0;
  for (int k = 0; k < d.PanelCount; ++k) {
    developed += DevelopedArea(d, k);
    surface += GoreSurfaceArea(d, k);
  }
  ASSERT_GT(surface, 1e6);
  EXPECT_NEAR(developed, surface, 0.005 * surface);
}

// Every gore of a section fans from its corner: the peak, the clew, the tack.
TEST_P(RadialSails, GoresFanFromTheirSectionsCorner) {
  const SailDesign& d = s_->d;
  const PlanePoint corners[] = {{d.PeakX, d.PeakY}, {d.ClewX, d.ClewY}, {0, 0}};
  for (int k = 0; k < d.PanelCount; ++k) {
    const int s = RadialSection(d, k);
    ASSERT_GE(s, 0);
    const auto [lo, up] = PanelSeamLines(d, k);
    const int j = s == 0 ? 5 : 35;  // the head section's lines run out from the corner, the others in
    for (int i : {lo, up}) {
      EXPECT_EQ(d.SurfX(i, j), corners[s].x) << k;
      EXPECT_EQ(d.SurfY(i, j), corners[s].y) << k;
    }
  }
}

// With no seam allowance to overlap them, the gores cover the sail once: their union is the sum
// of their areas, and is the sail the cross cut covers.
TEST_P(RadialSails, SectionsCoverTheSailWithNoGapAndNoOverlap) {
  SailDesign& d = s_->d;
  d.SeamWidth = 0;
  ASSERT_FALSE(LayoutRadialCut(d).RanOutOfLines());
  BMulti gores;
  double sum = 0;
  for (int k = 0; k < d.PanelCount; ++k) {
    const BPolygon p = PlanPolygon(d, k);
    sum += bg::area(p);
    BMulti joined;
    bg::union_(gores, p, joined);
    gores = std::move(joined);
  }
  const double covered = bg::area(gores);
  EXPECT_NEAR(covered, sum, 1e-4 * sum);

  d.CutType = "CROSSCUT";
  ASSERT_FALSE(LayoutCrossCut(d).RanOutOfLines());
  BMulti panels;
  for (int k = 0; k < d.PanelCount; ++k) {
    BMulti joined;
    bg::union_(panels, PlanPolygon(d, k), joined);
    panels = std::move(joined);
  }
  EXPECT_NEAR(covered, bg::area(panels), 0.005 * bg::area(panels));
}

INSTANTIATE_TEST_SUITE_P(Sails, RadialSails, ::testing::ValuesIn(kSails),
                         [](const auto& tested) { return tested.param.name; });

// Each section is numbered from its luff side: the head's first gore lies along the gaff, the
// tack's along the luff and the clew's along the foot; each ends on the leech side: the head's and
// the clew's last gores on the leech, the tack's on the foot, at the clew section's first line.
TEST(RadialLayout, SectionsAreNumberedFromTheLuffSide) {
  auto s = RadialSail();
  const SailDesign& d = s->d;
  const int head = d.RadialGores(0), clew = d.RadialGores(1);
  const auto line = [&](int k, bool upper) {
    const PanelLines l = PanelSeamLines(d, k);
    return upper ? l.upper : l.lower;
  };
  // Head: lower line of gore 1 from the peak to the throat; upper line of its last gore to the
  // level seam's end on the leech, which the clew section's last line reaches too (raised by the
  // seam allowance).
  EXPECT_EQ(d.SurfX(line(0, false), 35), 0);
  EXPECT_EQ(d.SurfY(line(0, false), 35), d.LuffLength);
  const int headLeech = line(head - 1, true), clewLeech = line(head + clew - 1, true);
  EXPECT_NEAR(d.SurfY(clewLeech, 5) - d.SurfY(headLeech, 35), d.SeamWidth, 1);
  // Tack: its first gore's lower line runs down the luff (forward of it by the luff round only).
  const int tackLuff = line(head + clew, false);
  for (int j = 5; j <= 35; ++j) EXPECT_LE(d.SurfX(tackLuff, j), 0) << j;
  // Clew: its first gore's lower line runs along the foot from the seam down to the foot, where
  // the tack's last gore ends too, reaching aft over it by the seam allowance.
  const int clewFoot = line(head, false), tackFoot = line(d.PanelCount - 1, true);
  EXPECT_GT(d.SurfX(tackFoot, 5), d.SurfX(clewFoot, 5));
  EXPECT_LT(d.SurfX(tackFoot, 5), d.SurfX(clewFoot, 5) + d.SeamWidth + 1);
}

// The count is the smallest the panel check allows: on a wider cloth the sail takes fewer gores,
// and on a cloth too narrow for the grid the layout reports the overflow.
TEST(RadialLayout, GoreCountFollowsTheClothWidth) {
  auto s = RadialSail();
  SailDesign& d = s->d;
  const int standard = d.PanelCount;
  d.ClothWidth = 1400;
  ASSERT_FALSE(LayoutRadialCut(d).RanOutOfLines());
  EXPECT_LT(d.PanelCount, standard);
  EXPECT_TRUE(CheckPanels(d).empty());
  d.ClothWidth = 60;
  EXPECT_TRUE(LayoutRadialCut(d).RanOutOfLines());
}

// The section seams meet at the centre and end on the luff, the leech and the foot; the grid lines
// of the far boundaries pass through the centre.
TEST(RadialLayout, SectionSeamsMeetAtTheCentre) {
  auto s = RadialSail();
  const SailDesign& d = s->d;
  const auto seams = RadialSectionSeams(d);
  ASSERT_EQ(seams.size(), 3u);
  const PlanePoint c = seams[0].front();
  for (const auto& seam : seams) {
    ASSERT_EQ(seam.size(), 2u);
    EXPECT_EQ(seam.front().x, c.x);
    EXPECT_EQ(seam.front().y, c.y);
  }
  EXPECT_NEAR(c.y, d.LuffLength / 2, 1e-9);
  EXPECT_LT(seams[0].back().x, 0);            // the luff's round
  EXPECT_NEAR(seams[0].back().y, c.y, 1e-6);  // level
  EXPECT_NEAR(seams[1].back().y, c.y, 1);
  EXPECT_LT(seams[2].back().y, d.ClewY);  // the foot's round below the straight foot
  // The head section's far boundary has a point at the centre itself.
  bool throughCentre = false;
  for (int i = 0; i <= d.RadialGores(0); ++i) {
    for (int j = 35; j <= 40; ++j) throughCentre |= d.SurfX(i, j) == c.x && d.SurfY(i, j) == c.y;
  }
  EXPECT_TRUE(throughCentre);
}

}  // namespace
}  // namespace korvane::geometry
