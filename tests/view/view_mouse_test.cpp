// Zoom to a box and pan with the mouse on the drawing area.
#include <gtest/gtest.h>

#include "view/drawing_view.h"
#include "view/view_test_support.h"

namespace korvane::view {
namespace {

using namespace testing;

constexpr Colour kGreen = Rgb(0, 255, 0);
constexpr Colour kMagenta = Rgb(255, 0, 255);

struct ZoomAndPan : ::testing::Test {
  void SetUp() override {
    d = FourSidedSail();
    StraightGrid(*d, 2);
    FlatPanels(*d);
    d->ViewMode = 1;  // zoom and pan last in the seam view
  }
  void Drag(int button, double x0, double y0, double x1, double y1) {
    OnMouseDown(*d, c, v, button, x0, y0);
    OnMouseMove(*d, c, v, button, (x0 + x1) / 2, (y0 + y1) / 2);
    OnMouseMove(*d, c, v, button, x1, y1);
    OnMouseUp(*d, c, v, button, x1, y1);
  }
  std::unique_ptr<SailDesign> d;
  RecordingCanvas c{7000, 6500};
  DrawingView v;
};

TEST_F(ZoomAndPan, ANarrowBoxDoesNotZoomButRedraws) {
  Drag(kLeftButton, 1000, 1000, 1300, 4000);  // 300 wide: not enough
  EXPECT_EQ(d->ViewOriginX, 400);
  EXPECT_EQ(d->ViewOriginY, 300);
  EXPECT_EQ(d->ViewScale, 0.8);
  EXPECT_EQ(c.Count(Op::Line, true), 2 * (41 + 2 * 42));  // RedrawView's seam lines, then the common ones
  EXPECT_EQ(c.Calls().back().op, Op::Refresh);
}

// The box is scaled by 0.9 of the area's width over its larger side, and its centre goes to the
// centre of the area: the model point under the box centre ends up there.
TEST_F(ZoomAndPan, ZoomToBoxCentresTheBoxAndScalesByItsLargerSide) {
  struct Case {
    double x0, y0, x1, y1, side;
  };
  const Case cases[] = {
      {1000, 1000, 1500, 2000, 1000},  // taller than wide: the height, against the width
      {1000, 1000, 3000, 1500, 2000},  // wider than tall
      {3000, 1500, 1000, 1000, 2000},  // drawn from the other corner
      {1000, 1000, 1500, 1500, 500},   // square
  };
  for (const Case& k : cases) {
    SetUp();
    const double s0 = d->ViewScale, ox0 = d->ViewOriginX, oy0 = d->ViewOriginY;
    const double cx = (k.x0 + k.x1) / 2, cy = (k.y0 + k.y1) / 2;
    const double mx = (cx - ox0) / s0, my = (cy - oy0) / s0;  // model point under the centre
    Drag(kLeftButton, k.x0, k.y0, k.x1, k.y1);
    const double f = 0.9 * 1.1 * 7000 / k.side;
    EXPECT_NEAR(d->ViewScale, s0 * f, 1e-12);
    EXPECT_NEAR(d->ViewOriginX + d->ViewScale * mx, 3500, 1e-9);
    EXPECT_NEAR(d->ViewOriginY + d->ViewScale * my, 3250, 1e-9);
  }
}

TEST_F(ZoomAndPan, ZoomStopsWhenTheDiagonalReaches264000Units) {
  d->ViewScale = 40;  // diagonal 230000 units already
  Drag(kLeftButton, 1000, 1000, 1500, 1400);
  EXPECT_NEAR(d->ViewScale * d->DiagLength, 264000, 1e-6);
  // And again: the limit holds.
  Drag(kLeftButton, 1000, 1000, 1500, 1400);
  EXPECT_NEAR(d->ViewScale * d->DiagLength, 264000, 1e-6);
  EXPECT_TRUE(AllFiniteSingle(c));
}

TEST_F(ZoomAndPan, ARightDragMovesTheOriginExactly) {
  Drag(kRightButton, 2000, 3000, 2500, 2800);
  EXPECT_EQ(d->ViewOriginX, 400 + 500);
  EXPECT_EQ(d->ViewOriginY, 300 - 200);
  EXPECT_EQ(d->ViewScale, 0.8);
}

TEST_F(ZoomAndPan, InTheFlatViewTheRedrawRefitsAndUndoesThePan) {
  d->ViewMode = 0;
  RecordingCanvas fitted(7000, 6500);
  ASSERT_TRUE(FitView(*d, fitted));
  const double ox = d->ViewOriginX, oy = d->ViewOriginY, s = d->ViewScale;
  Drag(kRightButton, 2000, 3000, 2500, 2800);
  EXPECT_DOUBLE_EQ(d->ViewOriginX, ox);
  EXPECT_DOUBLE_EQ(d->ViewOriginY, oy);
  EXPECT_DOUBLE_EQ(d->ViewScale, s);
  EXPECT_EQ(c.Count(Op::Print, true), 7 + 2 * 3);  // labels, then the seam lines' captions
}

TEST_F(ZoomAndPan, TheLeftRubberBandIsABoxWithItsCentreLinesInXor) {
  OnMouseDown(*d, c, v, kLeftButton, 1000, 2000);
  ASSERT_TRUE(c.XorMode());
  OnMouseMove(*d, c, v, kLeftButton, 1600, 2400);
  c.ResetLog();
  OnMouseMove(*d, c, v, kLeftButton, 1800, 2600);
  const auto boxes = c.Of(Op::Box);
  ASSERT_EQ(boxes.size(), 2u);
  // The previous band first (removes it), then the new one.
  EXPECT_EQ(boxes[0].x2, 1600);
  EXPECT_EQ(boxes[0].y2, 2400);
  EXPECT_EQ(boxes[1].x2, 1800);
  EXPECT_EQ(boxes[1].y2, 2600);
  for (const Call& b : boxes) {
    EXPECT_EQ(b.x1, 1000);
    EXPECT_EQ(b.y1, 2000);
    EXPECT_EQ(b.colour, kGreen);
    EXPECT_FALSE(b.filled);
    EXPECT_TRUE(b.xorMode);
  }
  const auto lines = c.Of(Op::Line);
  ASSERT_EQ(lines.size(), 4u);
  for (const Call& l : lines) {
    EXPECT_EQ(l.colour, kMagenta);
    EXPECT_TRUE(l.xorMode);
  }
  // Vertical centre lines, previous then current, then the horizontal ones.
  EXPECT_EQ(lines[0].x1, 1300);
  EXPECT_EQ(lines[0].x2, 1300);
  EXPECT_EQ(lines[0].y1, 2000);
  EXPECT_EQ(lines[0].y2, 2400);
  EXPECT_EQ(lines[1].x1, 1400);
  EXPECT_EQ(lines[1].y2, 2600);
  EXPECT_EQ(lines[2].y1, 2200);
  EXPECT_EQ(lines[2].x1, 1000);
  EXPECT_EQ(lines[2].x2, 1600);
  EXPECT_EQ(lines[3].y1, 2300);
  EXPECT_EQ(lines[3].x2, 1800);
}

TEST_F(ZoomAndPan, TheRightRubberBandIsALineFromTheStart) {
  OnMouseDown(*d, c, v, kRightButton, 1000, 2000);
  OnMouseMove(*d, c, v, kRightButton, 1500, 2500);
  c.ResetLog();
  OnMouseMove(*d, c, v, kRightButton, 1700, 2100);
  const auto lines = c.Of(Op::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(c.Count(Op::Box), 0);
  EXPECT_EQ(lines[0].x2, 1500);
  EXPECT_EQ(lines[1].x2, 1700);
  EXPECT_EQ(lines[1].x1, 1000);
  EXPECT_EQ(lines[1].colour, kMagenta);
}

TEST_F(ZoomAndPan, ReleasingDrawsInCopyModeAgain) {
  OnMouseDown(*d, c, v, kLeftButton, 1000, 2000);
  OnMouseMove(*d, c, v, kLeftButton, 1100, 2100);
  c.ResetLog();
  OnMouseUp(*d, c, v, kLeftButton, 1100, 2100);
  ASSERT_FALSE(c.Calls().empty());
  EXPECT_EQ(c.Calls().front().op, Op::SetXorMode);
  EXPECT_FALSE(c.XorMode());
  for (const Call& k : Drawing(c)) EXPECT_FALSE(k.xorMode);
}

TEST_F(ZoomAndPan, OtherButtonsDoNothing) {
  for (int button : {0, 3, 4}) {
    OnMouseDown(*d, c, v, button, 1000, 2000);
    OnMouseMove(*d, c, v, button, 5000, 5000);
    OnMouseUp(*d, c, v, button, 5000, 5000);
  }
  EXPECT_TRUE(c.Calls().empty());
  EXPECT_EQ(d->ViewScale, 0.8);
}

TEST_F(ZoomAndPan, TheRedrawAfterAZoomShowsTheDevelopedPanelsWhileTheyAreShown) {
  d->PanelsDeveloped = true;
  Drag(kRightButton, 2000, 3000, 2500, 2800);
  int developed = 0;
  for (const Call& k : c.Of(Op::Line, true))
    if (k.colour == kDevelopedPanelColour) ++developed;
  EXPECT_EQ(developed, 2 * 73);
  d->PanelsDeveloped = false;
  Drag(kRightButton, 2000, 3000, 2500, 2800);
  for (const Call& k : c.Of(Op::Line, true)) EXPECT_NE(k.colour, kDevelopedPanelColour);
}

TEST_F(ZoomAndPan, APositionThatIsNotANumberChangesNothing) {
  Drag(kRightButton, 2000, 3000, std::nan(""), 2800);
  Drag(kLeftButton, 2000, 3000, 1e300, 6000);
  EXPECT_EQ(d->ViewOriginX, 400);
  EXPECT_EQ(d->ViewOriginY, 300);
  EXPECT_EQ(d->ViewScale, 0.8);
  EXPECT_TRUE(AllFiniteSingle(c));
}

}  // namespace
}  // namespace korvane::view
