// The developed panels beside the sail: placement and turn in each cut, and what is drawn.
#include "geometry/developed_panel_drawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/view_test_support.h"

namespace korvane::geometry {
namespace {

using namespace view::testing;

constexpr Colour kPanel = Rgb(95, 5, 0);

struct DevelopedPanels : ::testing::Test {
  void SetUp() override {
    d = FourSidedSail();
    StraightGrid(*d, 3);
    FlatPanels(*d);
    d->DevelopOriginX = 5000;
    d->DevelopOriginY = -50;
    d->PanelTaper(0) = 0;
    d->PanelTaper(1) = 30;
    d->PanelTaper(2) = -10;  // a negative taper takes no room
    d->PanelTaper(3) = 15;
  }
  // The points and lines of one panel, in drawing order.
  std::vector<Call> Draw(int k) {
    c.ResetLog();
    DrawDevelopedPanel(*d, c, k, kPanel);
    return Drawing(c);
  }
  double ChordAngle(int line) const {
    return std::atan((d->SurfY(line, 35) - d->SurfY(line, 5)) / (d->SurfX(line, 35) - d->SurfX(line, 5)));
  }
  std::unique_ptr<SailDesign> d;
  RecordingCanvas c;
};

// Point, the lower line 5..35, back to its start, the guide line 0..40 with the circle at its
// point 2, and closed at the leech end: the lower line and the guide line, no seam allowance.
TEST_F(DevelopedPanels, TheOutlineIsTheLowerLineAndTheGuideLine) {
  const auto drawn = Draw(1);
  ASSERT_EQ(drawn.size(), 1u + 31 + 1 + 41 + 1 + 1);
  EXPECT_EQ(drawn[0].op, Op::Point);
  EXPECT_EQ(drawn[32].op, Op::Point);
  EXPECT_EQ(drawn[36].op, Op::Circle);
  EXPECT_DOUBLE_EQ(drawn[36].r, 30);
  EXPECT_EQ(drawn[36].x1, drawn[35].x2);  // around guide-line point 2
  EXPECT_EQ(drawn[36].y1, drawn[35].y2);
  for (const Call& k : drawn) {
    EXPECT_EQ(k.colour, kPanel);
    EXPECT_LT(std::abs(k.x1) + std::abs(k.y1) + std::abs(k.x2) + std::abs(k.y2), 1e5);  // no 1e6 cutting line
  }
  // The last line closes on the leech end of the lower line.
  EXPECT_EQ(drawn.back().x2, drawn[31].x2);
  EXPECT_EQ(drawn.back().y2, drawn[31].y2);
  EXPECT_EQ(c.Calls().front().op, Op::SetForeColour);
  EXPECT_EQ(c.Calls().back().op, Op::SetForeColour);
  EXPECT_EQ(c.ForeColour(), 0);
  EXPECT_TRUE(AllFiniteSingle(c));
}

// Panel 0 lies at the angle of seam line 1, every other panel at that of its own lower seam; the
// leech end of the lower line is drawn at the seam's leech end, shifted by the development origin,
// and the panels are stacked a cloth width plus taper and seam apart.
TEST_F(DevelopedPanels, CrossCutPanelsLieAtTheirSeamAnglesStackedFromTheLeech) {
  struct Case {
    int k, angleLine;
    double s;  // tapers above 0 plus a seam for each panel below
  };
  for (const Case& t : {Case{0, 1, 0}, Case{1, 1, 50}, Case{2, 2, 70}}) {
    SCOPED_TRACE(t.k);
    const auto drawn = Draw(t.k);
    const Call& start = drawn[2];   // lower-line point 5 to 6
    const Call& leech = drawn[31];  // ends at lower-line point 35
    const double x5 = drawn[0].x1, y5 = drawn[0].y1;
    EXPECT_NEAR(std::atan2(leech.y2 - y5, leech.x2 - x5), ChordAngle(t.angleLine), 1e-5);
    EXPECT_NEAR(std::atan2(start.y2 - start.y1, start.x2 - start.x1), ChordAngle(t.angleLine), 1e-4);
    EXPECT_NEAR(leech.x2, d->ViewOriginX + d->ViewScale * (d->DevelopOriginX + d->SurfX(t.k, 35)), 1e-3);
    const double oy = d->DevelopOriginY + d->ClewY - 445 + std::cos(0.15) * (t.k * 890 + t.s);
    EXPECT_NEAR(leech.y2, d->ViewOriginY + d->ViewScale * oy, 1e-3);
  }
}

TEST_F(DevelopedPanels, CrossCutPanelsStartOnLowerLinePointZero) {
  d->LowerLineX(1, 0) = -400;
  const auto drawn = Draw(1);
  EXPECT_NEAR(drawn[1].x1 - drawn[0].x1, 0, 1e-3);  // the point is where the first line starts from
  EXPECT_GT(std::hypot(drawn[0].x1 - drawn[1].x2, drawn[0].y1 - drawn[1].y2), 0.8 * 400);
}

// Vertical cut: every panel a quarter turn plus the leech angle about the foot end of its lower
// line, set side by side by the tapers and one and a half seams of the panels from it upwards.
TEST_F(DevelopedPanels, VerticalCutPanelsAreTurnedAlikeAndSetSideBySide) {
  d->CutType = "VERTICALCUT";
  struct Case {
    int k;
    double s;
  };
  for (const Case& t : {Case{0, 165}, Case{1, 135}, Case{2, 75}}) {
    SCOPED_TRACE(t.k);
    d->LowerLineX(t.k, 0) = -400;  // the vertical cut starts on point 5, not 0
    c.ResetLog();
    DessinDevelop2(*d, c, t.k, kPanel);
    const auto drawn = Drawing(c);
    ASSERT_EQ(drawn.size(), 76u);
    const double x5 = d->ViewOriginX + d->ViewScale * (d->DevelopOriginX + d->SurfX(t.k, 5) + t.s);
    const double y5 = d->ViewOriginY + d->ViewScale * (d->DevelopOriginY + d->SurfY(t.k, 5));
    EXPECT_NEAR(drawn[0].x1, x5, 1e-3);
    EXPECT_NEAR(drawn[0].y1, y5, 1e-3);
    const Call& leech = drawn[31];
    EXPECT_NEAR(std::atan2(leech.y2 - y5, leech.x2 - x5), kPi / 2 + d->LeechAngle, 1e-5);
    // DrawDevelopedPanel hands the vertical cut over.
    EXPECT_EQ(Draw(t.k).size(), drawn.size());
    EXPECT_EQ(Draw(t.k)[0].x1, drawn[0].x1);
  }
}

TEST_F(DevelopedPanels, APanelOutsideTheArraysDrawsNothing) {
  for (const char* cut : {"CROSSCUT", "VERTICALCUT"}) {
    d->CutType = cut;
    for (int k : {-1, 91, 400}) EXPECT_TRUE(Draw(k).empty()) << cut << k;
  }
}

}  // namespace
}  // namespace korvane::geometry
