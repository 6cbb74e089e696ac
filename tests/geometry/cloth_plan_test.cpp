// The cloth plan checked with Boost.Geometry, not the nesting's own arithmetic: the placed
// outlines do not overlap and keep the knife clearance, lie within the roll, are only moved or
// turned by 180 degrees, and take less roll than the panels laid end to end.
#include "geometry/cloth_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/computed_sail.h"
#include "geometry/layout_steps.h"
#include "geometry/nesting.h"
#include "geometry/panel_check.h"

namespace korvane::geometry {
namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint>;

enum Cut { kCrossCut = 0, kTwistFoot = 1, kVertical = 2, kRadial = 3 };

// How far a distance may fall short of the clearance, or an outline reach past the roll, mm.
constexpr double kTolerance = 0.01;

BPolygon ToBoost(const std::vector<PlanePoint>& outline) {
  BPolygon polygon;
  for (const PlanePoint& p : outline) bg::append(polygon.outer(), BPoint(p.x, p.y));
  bg::correct(polygon);
  return polygon;
}

double SignedArea(const std::vector<PlanePoint>& outline) {
  double twice = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const PlanePoint& a = outline[i];
    const PlanePoint& b = outline[(i + 1) % outline.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

std::unique_ptr<SailDesign> Sail(int cut, const char* clothWidth = nullptr,
                                 const std::function<void(DimensionsForm&)>& type = {}) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  DimensionsForm form;
  RecordingNotifier notifier;
  d->ViewMode = 1;
  FillDimensionsDialog(*d, form);
  if (clothWidth) form.ClothWidth.text = clothWidth;
  if (type) type(form);
  SelectCut(*d, form, cut);
  RuleContext rules{*d, form, notifier};
  ConfirmLuff(rules);
  forms::ComputeSail(*d, form, notifier);
  return d;
}

// Every property of a plan that holds whatever the sail: the outlines as the plan places them,
// compared pair by pair by Boost.Geometry.
void ExpectSoundPlan(const SailDesign& d, const ClothPlan& plan, const ClothPlanOptions& options) {
  ASSERT_EQ(static_cast<int>(plan.panels.size()), d.PanelCount);
  std::vector<BPolygon> placed;
  double panelArea = 0, farEnd = 0;
  for (int i = 0; i < d.PanelCount; ++i) {
    const PlacedPanel& p = plan.panels[i];
    SCOPED_TRACE("panel " + std::to_string(p.panel + 1));
    ASSERT_EQ(p.panel, i);
    const std::vector<PlanePoint> developed = CuttingOutline(d, i);
    std::vector<PlanePoint> onRoll;
    for (const PlanePoint& q : developed) onRoll.push_back(OnRoll(p, q));
    // Moved, or turned about a point: every vertex keeps its place relative to the others, and the
    // outline runs the same way round (a mirrored panel would run the other way).
    const double s = p.turned ? -1 : 1;
    for (std::size_t j = 0; j < developed.size(); ++j) {
      EXPECT_NEAR(onRoll[j].x - s * developed[j].x, onRoll[0].x - s * developed[0].x, 1e-6);
      EXPECT_NEAR(onRoll[j].y - s * developed[j].y, onRoll[0].y - s * developed[0].y, 1e-6);
    }
    EXPECT_NEAR(SignedArea(onRoll), SignedArea(developed), 1e-3 * std::abs(SignedArea(developed)));
    const BPolygon polygon = ToBoost(onRoll);
    bg::model::box<BPoint> box;
    bg::envelope(polygon, box);
    EXPECT_NEAR(p.start, box.min_corner().x(), 1e-6);
    EXPECT_NEAR(p.length, box.max_corner().x() - box.min_corner().x(), 1e-6);
    EXPECT_NEAR(p.width, box.max_corner().y() - box.min_corner().y(), 1e-6);
    EXPECT_NEAR(p.area, bg::area(polygon), 1e-6 * bg::area(polygon));
    EXPECT_GE(box.min_corner().x(), options.startMargin - kTolerance);
    if (p.fits) {
      EXPECT_GE(box.min_corner().y(), -kClothTolerance);
      EXPECT_LE(box.max_corner().y(), d.ClothWidth + kClothTolerance);
    } else {
      EXPECT_GT(p.width, d.ClothWidth + kClothTolerance);
    }
    panelArea += p.area;
    farEnd = std::max(farEnd, box.max_corner().x());
    placed.push_back(polygon);
  }
  for (std::size_t a = 0; a < placed.size(); ++a) {
    for (std::size_t b = a + 1; b < placed.size(); ++b) {
      bg::model::box<BPoint> boxA, boxB;
      bg::envelope(placed[a], boxA);
      bg::envelope(placed[b], boxB);
      if (boxA.max_corner().x() + options.gap < boxB.min_corner().x() ||
          boxB.max_corner().x() + options.gap < boxA.min_corner().x() ||
          boxA.max_corner().y() + options.gap < boxB.min_corner().y() ||
          boxB.max_corner().y() + options.gap < boxA.min_corner().y())
        continue;
      std::vector<BPolygon> common;
      bg::intersection(placed[a], placed[b], common);
      double overlap = 0;
      for (const BPolygon& c : common) overlap += bg::area(c);
      EXPECT_EQ(overlap, 0) << "panels " << a + 1 << " and " << b + 1;
      EXPECT_GE(bg::distance(placed[a], placed[b]), options.gap - kTolerance)
          << "panels " << a + 1 << " and " << b + 1;
    }
  }
  EXPECT_NEAR(plan.rollLength, farEnd, 1e-6);
  EXPECT_NEAR(plan.panelArea, panelArea, 1e-6 * panelArea);
  EXPECT_NEAR(plan.lowerBound, panelArea / d.ClothWidth, 1e-6 * plan.lowerBound);
  // Panel area over the width bounds the roll only when every panel lies within the width.
  if (std::all_of(plan.panels.begin(), plan.panels.end(), [](const PlacedPanel& p) { return p.fits; })) {
    EXPECT_GE(plan.rollLength, plan.lowerBound);
  }
  EXPECT_NEAR(plan.yield, panelArea / (plan.rollLength * d.ClothWidth), 1e-9);
}

// The roll the panels take laid end to end as developed, the clearance between them.
double EndToEnd(const SailDesign& d, const ClothPlanOptions& options) {
  double along = options.startMargin - options.gap;
  for (int k = 0; k < d.PanelCount; ++k) {
    double minX = std::numeric_limits<double>::infinity(), maxX = -minX;
    for (const PlanePoint& p : CuttingOutline(d, k)) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
    }
    along += options.gap + maxX - minX;
  }
  return along;
}

TEST(PlanCloth, NestsEverySailSoundlyInLessRollThanEndToEnd) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<SailDesign>()> sail;
    int minPanels;
  };
  auto longFoot = [](DimensionsForm& f) {
    f.Luff.text = " 4550";
    f.Foot.text = " 6000";
    f.Diag.text = " 2600";
  };
  const Case cases[] = {
      {"default sail, cross cut", [] { return Sail(kCrossCut); }, 8},
      {"default sail, twist foot", [] { return Sail(kTwistFoot); }, 8},
      {"default sail, vertical cut", [] { return Sail(kVertical); }, 5},
      {"default sail on 116 mm cloth, cross cut", [] { return Sail(kCrossCut, " 116"); }, 60},
      {"default sail on 116 mm cloth, twist foot", [] { return Sail(kTwistFoot, " 116"); }, 60},
      {"long foot on 95 mm cloth, vertical cut", [&] { return Sail(kVertical, " 95", longFoot); }, 60},
      {"default sail, radial cut", [] { return Sail(kRadial); }, 10},
      {"default sail on 350 mm cloth, radial cut", [] { return Sail(kRadial, " 350"); }, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<SailDesign> d = c.sail();
    ASSERT_GE(d->PanelCount, c.minPanels);
    const ClothPlanOptions options;
    const ClothPlan plan = PlanCloth(*d, options);
    ExpectSoundPlan(*d, plan, options);
    EXPECT_LT(plan.rollLength, EndToEnd(*d, options));
    EXPECT_TRUE(
        std::any_of(plan.panels.begin(), plan.panels.end(), [](const PlacedPanel& p) { return p.turned; }));
  }
}

TEST(PlanCloth, KeepsTheClearanceAndMarginItIsGiven) {
  const std::unique_ptr<SailDesign> d = Sail(kCrossCut);
  for (const ClothPlanOptions options : {ClothPlanOptions{0, 0}, ClothPlanOptions{40, 250}}) {
    SCOPED_TRACE("gap " + std::to_string(options.gap));
    ExpectSoundPlan(*d, PlanCloth(*d, options), options);
  }
}

// The vertical cut's last strip is a sliver: it goes beside another panel across the roll, not
// after the others.
TEST(PlanCloth, NarrowPanelSitsBesideAnother) {
  const std::unique_ptr<SailDesign> d = Sail(kVertical);
  const ClothPlan plan = PlanCloth(*d);
  const PlacedPanel& last = plan.panels.back();
  ASSERT_LT(last.width, d->ClothWidth / 2);
  EXPECT_LT(last.start + last.length, plan.rollLength - 1000);
}

// Panels wider than the cloth are laid as developed across it and flagged; the rest of the plan
// holds.
TEST(PlanCloth, LaysPanelsWiderThanTheClothAnyway) {
  std::unique_ptr<SailDesign> d = Sail(kVertical);
  d->ClothWidth = 500;
  const ClothPlanOptions options;
  const ClothPlan plan = PlanCloth(*d, options);
  ExpectSoundPlan(*d, plan, options);
  EXPECT_FALSE(plan.panels.front().fits);
  EXPECT_FALSE(plan.panels.front().turned);
  EXPECT_TRUE(plan.panels.back().fits);
}

// A change of the sail clears the development; the plan of what is left is empty.
TEST(PlanCloth, AClearedDevelopmentGivesAnEmptyPlan) {
  std::unique_ptr<SailDesign> d = Sail(kCrossCut);
  layout_steps::ClearGridAndDevelopment(*d);
  const ClothPlan plan = PlanCloth(*d);
  EXPECT_TRUE(plan.panels.empty());
  EXPECT_EQ(plan.rollLength, 0);
  EXPECT_EQ(plan.yield, 0);
}

// Two right trapezoids with one sloping end: turning the second lays its sloping end along the
// first's, the clearance between them measured square to the slope.
TEST(NestOnStrip, TurnsTheSecondOfTwoTrapezoidsToInterlock) {
  const std::vector<PlanePoint> trapezoid = {{0, 0}, {1000, 0}, {900, 100}, {0, 100}};
  const StripOptions options{.width = 100, .gap = 10, .margin = 10};
  const std::vector<StripPlacement> placed = NestOnStrip({trapezoid, trapezoid}, options);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_FALSE(placed[0].turned);
  EXPECT_TRUE(placed[1].turned);
  EXPECT_NEAR(placed[0].offsetX, 10, 1e-9);
  EXPECT_NEAR(placed[0].offsetY, 0, 1e-9);
  // The turned one spans offsetX - 1000 .. offsetX: its sloping end 10 mm square off the first's.
  EXPECT_NEAR(placed[1].offsetX, 10 + 1900 + 10 * std::sqrt(2.0), 0.05);
  EXPECT_NEAR(placed[1].offsetY, 100, 1e-9);
}

// Two strips narrower than half the width lie one beside the other, the clearance between them.
TEST(NestOnStrip, NarrowStripsSideBySide) {
  const std::vector<PlanePoint> strip = {{0, 0}, {500, 0}, {500, 40}, {0, 40}};
  const StripOptions options{.width = 100, .gap = 10, .margin = 0};
  const std::vector<StripPlacement> placed = NestOnStrip({strip, strip, strip}, options);
  ASSERT_EQ(placed.size(), 3u);
  auto start = [](const StripPlacement& p) { return p.turned ? p.offsetX - 500 : p.offsetX; };
  auto low = [](const StripPlacement& p) { return p.turned ? p.offsetY - 40 : p.offsetY; };
  EXPECT_NEAR(start(placed[0]), 0, 1e-9);
  EXPECT_NEAR(start(placed[1]), 0, 1e-9);
  EXPECT_GE(std::abs(low(placed[0]) - low(placed[1])), 50 - kTolerance);
  // No room left across for the third: it follows, the clearance after the first two.
  EXPECT_NEAR(start(placed[2]), 510, 0.05);
}

}  // namespace
}  // namespace korvane::geometry
