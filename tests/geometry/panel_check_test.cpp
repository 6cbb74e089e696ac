// The panel check on sails of each kind it must catch, and on the ones it must pass.
#include "geometry/panel_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/computed_sail.h"
#include "common/radial_fan.h"
#include "geometry/layouts.h"
#include "model/design_import.h"

namespace korvane::geometry {
namespace {

enum Cut { kCrossCut = 0, kTwistFoot = 1, kVertical = 2 };

struct Found {
  int panel;
  PanelProblemKind kind;
  bool operator==(const Found& o) const { return panel == o.panel && kind == o.kind; }
};

std::vector<Found> Kinds(const std::vector<PanelProblem>& problems) {
  std::vector<Found> found;
  for (const PanelProblem& p : problems) found.push_back({p.panel, p.kind});
  return found;
}

std::string Text(const std::vector<PanelProblem>& problems) {
  std::string s;
  for (const PanelProblem& p : problems)
    s += " panel " + std::to_string(p.panel + 1) + " " + ProblemKindName(p.kind) + " " +
         std::to_string(p.amount);
  return s;
}

double LowestY(const SailDesign& d, int k) {
  double low = 0;
  for (const PlanePoint& p : CuttingOutline(d, k)) low = std::min(low, p.y);
  return low;
}

std::unique_ptr<SailDesign> Typed(int cut, const std::function<void(DimensionsForm&)>& type) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  DimensionsForm form;
  RecordingNotifier notifier;
  d->ViewMode = 1;
  FillDimensionsDialog(*d, form);
  type(form);
  SelectCut(*d, form, cut);
  RuleContext rules{*d, form, notifier};
  ConfirmLuff(rules);
  forms::ComputeSail(*d, form, notifier);
  return d;
}

std::unique_ptr<SailDesign> Default(int cut) {
  return Typed(cut, [](DimensionsForm&) {});
}

// A tall three-sided sail on a cloth just wide enough for it: the development lays the luff end of
// its second panel 1.8 mm below the roll's edge, where the widest point of its cutting line, all
// the layout's fit measures, is within the cloth; and the cutting line of its 42nd 2 mm over.
std::unique_ptr<SailDesign> TallJib() {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  d->LuffShape(1) = 6.86177;
  d->LuffShape(2) = 4.6193;
  d->LeechShape(1) = 0.0971951;
  d->LeechShape(2) = 0.150747;
  d->DepthPos = 2;
  DimensionsForm f;
  RecordingNotifier notifier;
  d->ViewMode = 1;
  FillDimensionsDialog(*d, f);
  f.Luff.text = "17100";
  f.Foot.text = "6683";
  f.Diag.text = "16399";
  f.Gaff.text = "0";
  f.GaffAngle.text = "25";
  f.LuffRake.text = "2";
  f.Twist.text = "22";
  f.LuffRond.text = "263";
  f.LuffRondPos.text = "39";
  f.LeechRond.text = "276";
  f.LeechRondPos.text = "51";
  f.FootRond.text = "1";
  f.GaffRond.text = "0";
  f.SDepth(0).text = "7";
  f.SDepth(1).text = "15";
  f.SDepth(2).text = "2";
  f.ClothWidth.text = "417";
  f.SeamWidth.text = "18";
  SelectCut(*d, f, kCrossCut);
  RuleContext rules{*d, f, notifier};
  ConfirmLuff(rules);
  forms::ComputeSail(*d, f, notifier);
  return d;
}

TEST(CheckPanels, PassesTheSailsThatCanBeCutAsDeveloped) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<SailDesign>()> sail;
  };
  const Case cases[] = {
      {"default sail, cross cut", [] { return Default(kCrossCut); }},
      {"default sail, twist foot", [] { return Default(kTwistFoot); }},
      {"default sail, vertical cut", [] { return Default(kVertical); }},
      // Narrow cloth: many panels, the foot's curve across several of them.
      {"default sail on 150 mm cloth, cross cut",
       [] { return Typed(kCrossCut, [](DimensionsForm& f) { f.ClothWidth.text = "150"; }); }},
      // A roach half a cloth deep on narrow cloth: the tapered steps fit it.
      {"vertical cut, 110 mm cloth, 68 mm roach",
       [] {
         return Typed(kVertical, [](DimensionsForm& f) {
           f.Luff.text = "1000";
           f.Foot.text = "400";
           f.Diag.text = "1044";
           f.Gaff.text = "0";
           f.LuffRond.text = "20";
           f.FootRond.text = "16";
           f.LeechRond.text = "68";
           f.ClothWidth.text = "110";
           f.SeamWidth.text = "3";
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto d = c.sail();
    ASSERT_GT(d->PanelCount, 2);
    const std::vector<PanelProblem> problems = CheckPanels(*d);
    EXPECT_TRUE(problems.empty()) << Text(problems);
    // Each seam part has the area of its strip of the surface, once the area the straightened
    // seams moved between neighbours is given back.
    for (int k = 0; k < d->PanelCount; ++k) {
      const double surface = SurfaceSeamPartArea(*d, k);
      EXPECT_NEAR(SeamPartArea(*d, k) - d->StraighteningArea(k), surface, 1e-6 * surface) << "panel " << k;
    }
  }
}

TEST(CheckPanels, NamesEachProblemWithItsPanelAndAmount) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<SailDesign>()> sail;
    std::vector<Found> found;
    double amountAtLeast, amountAtMost;  // of the first problem
  };
  const Case cases[] = {
      {"an outline running below the roll's edge",
       TallJib,
       {{1, PanelProblemKind::OutsideCloth}, {41, PanelProblemKind::OutsideCloth}},
       1.5,
       2.0},
      {"a cutting line above the cloth",
       [] {
         auto d = std::make_unique<SailDesign>();
         RecordingNotifier notifier;
         EXPECT_TRUE(ImportDataFile(*d, std::string(KORVANE_FIXTURES) + "/layout_a_1998.kv4", notifier));
         ComputeAsTheDialogDoes(*d, kCrossCut);
         return d;
       },
       {{2, PanelProblemKind::OutsideCloth}},
       1.3,
       1.4},
      {"a cutting line dipping through the lower line",
       [] {
         auto d = Default(kCrossCut);
         d->UpperLineY(3, 20) = -50;
         return d;
       },
       {{3, PanelProblemKind::OutsideCloth}, {3, PanelProblemKind::Crossing}},
       49.9,
       50.1},
      {"a panel cut 30 mm short along its seam",
       [] {
         auto d = Default(kCrossCut);
         for (int j = 10; j <= 30; ++j) {
           d->GuideLineY(4, j) -= 30;
           d->UpperLineY(4, j) -= 30;
         }
         return d;
       },
       {{4, PanelProblemKind::AreaMismatch}},
       -5,
       -0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto d = c.sail();
    const std::vector<PanelProblem> problems = CheckPanels(*d);
    ASSERT_EQ(Kinds(problems), c.found) << Text(problems);
    EXPECT_GE(problems[0].amount, c.amountAtLeast);
    EXPECT_LE(problems[0].amount, c.amountAtMost);
  }
  // The dip crosses the lower line going down and coming back up.
  auto dipped = Default(kCrossCut);
  dipped->UpperLineY(3, 20) = -50;
  EXPECT_EQ(CheckPanels(*dipped)[1].amount, 2);
  // The panel below the roll's edge: the widest point of its cutting line fits.
  const auto jib = TallJib();
  EXPECT_LE(PanelCuttingWidth(*jib, 1), jib->ClothWidth);
  EXPECT_GT(PanelCuttingWidth(*jib, 41), jib->ClothWidth + 1.5);
  EXPECT_LT(LowestY(*jib, 1), -1.5);
  ASSERT_EQ(PanelsWiderThanCloth(*jib).size(), 2u);
  EXPECT_EQ(PanelsWiderThanCloth(*jib)[0].panel, 1);
}

TEST(CheckPanels, AnOutlineThatIsNotFiniteIsOffTheCloth) {
  auto d = Default(kVertical);
  d->UpperLineY(1, 12) = std::numeric_limits<double>::quiet_NaN();
  const std::vector<PanelProblem> problems = CheckPanels(*d);
  ASSERT_EQ(Kinds(problems), (std::vector<Found>{{1, PanelProblemKind::OutsideCloth}})) << Text(problems);
  EXPECT_FALSE(std::isfinite(problems[0].amount));
}

// A radial gore's seam part is the strip between its own two lines: on a plane (flat, or tilted out
// of the plan) the triangle from its corner to its lines' far points, less the sliver between the
// corner and rung 6 (a thirtieth of the way out), grown by the plane's tilt.
TEST(SurfaceSeamPartArea, ARadialGoreIsTheStripBetweenItsOwnLines) {
  // The triangles of the two seams: H-A-C, H-C-B, then, running in to their corners, K-F-C, K-C-B
  // and T-A-F. The strip leaves out the first rung's step: at the corner of a line that runs out,
  // from the far end of one that runs in.
  const double triangles[] = {62500, 62500, 187500, 62500, 62500};
  for (double tilt : {0.0, 0.4}) {
    SCOPED_TRACE(tilt);
    auto d = fixtures::RadialFan(0);
    for (int i = 0; i <= 7; ++i)
      for (int j = 0; j <= 40; ++j) d->SurfZ(i, j) = tilt * d->SurfX(i, j) - tilt / 2 * d->SurfY(i, j);
    for (int k = 0; k < 5; ++k) {
      const double kept = k < 2 ? 1 - 1.0 / 900 : (29.0 / 30) * (29.0 / 30);
      const double expected = triangles[k] * kept * std::sqrt(1 + 1.25 * tilt * tilt);
      EXPECT_NEAR(SurfaceSeamPartArea(*d, k), expected, 1e-6 * expected) << k;
    }
  }
}

}  // namespace
}  // namespace korvane::geometry
