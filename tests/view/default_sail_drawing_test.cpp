// The drawing window's picture of the default sail, laid out in each cut by the real rules and
// layouts: the fitted outline, the developed panels beside it and the zoom limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/computed_sail.h"
#include "geometry/developed_panel_drawing.h"
#include "view/drawing_view.h"
#include "view/view_test_support.h"

namespace korvane::view {
namespace {

using namespace testing;

std::unique_ptr<SailDesign> DefaultSail(int cut) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  ComputeAsTheDialogDoes(*d, cut);
  return d;
}

struct Extent {
  double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
  void Add(double x, double y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
};

class DefaultSailDrawing : public ::testing::TestWithParam<int> {};

TEST_P(DefaultSailDrawing, TheFittedSailAndItsDevelopedPanelsFitTheArea) {
  auto d = DefaultSail(GetParam());
  ASSERT_GT(d->PanelCount, 2);
  RecordingCanvas c(7000, 6500);
  ASSERT_TRUE(ApplyResizeScale(c));
  DrawingView v;
  d->ViewMode = 0;
  OnActivate(*d, c, v);
  Extent sail;
  for (const Call& k : c.Of(Op::Line, true)) {
    sail.Add(k.x1, k.y1);
    sail.Add(k.x2, k.y2);
  }
  // Within the area, the fit's 5 % margins at most grazed (the luff round low down may lean
  // slightly forward of the tack).
  EXPECT_GE(sail.minX, -0.05 * 7000);
  EXPECT_GE(sail.minY, 0);
  EXPECT_LE(sail.maxX, 7000);
  EXPECT_LE(sail.maxY, 6500);
  EXPECT_GT(sail.maxY - sail.minY, 0.8 * 6400);  // the height fills the area

  Developing(*d, c);
  Extent panels;
  int lines = 0;
  for (const Call& k : c.Of(Op::Line, true)) {
    if (k.colour != kDevelopedPanelColour) continue;
    ++lines;
    panels.Add(k.x2, k.y2);
  }
  EXPECT_EQ(lines, 73 * d->PanelCount);
  // Beside the sail, inside the area's margins.
  EXPECT_GT(panels.minX, sail.maxX);
  EXPECT_LE(panels.maxX, 1.05 * 7000);
  EXPECT_GE(panels.minY, -0.05 * 6500);
  EXPECT_TRUE(AllFiniteSingle(c));
}

// Turning and moving a panel keeps its shape: the drawn lower line is as long as the developed
// one, at the view's scale.
TEST_P(DefaultSailDrawing, DevelopedPanelsKeepTheirLengths) {
  auto d = DefaultSail(GetParam());
  RecordingCanvas c(7000, 6500);
  ASSERT_TRUE(FitView(*d, c));
  for (int k = 0; k < d->PanelCount; ++k) {
    c.ResetLog();
    geometry::DrawDevelopedPanel(*d, c, k, kDevelopedPanelColour);
    const auto lines = c.Of(Op::Line);
    ASSERT_EQ(lines.size(), 73u);
    double drawn = 0, developed = 0;
    for (int j = 6; j <= 35; ++j) {
      const Call& l = lines[j - 5];
      drawn += std::hypot(l.x2 - l.x1, l.y2 - l.y1);
      developed += std::hypot(d->LowerLineX(k, j) - d->LowerLineX(k, j - 1),
                              d->LowerLineY(k, j) - d->LowerLineY(k, j - 1));
    }
    EXPECT_NEAR(drawn / d->ViewScale, developed, 1e-3 * developed) << k;
  }
}

TEST_P(DefaultSailDrawing, RepeatedZoomsStopAtTheDiagonalLimit) {
  auto d = DefaultSail(GetParam());
  RecordingCanvas c(7000, 6500);
  DrawingView v;
  Clean(*d, c, v);
  for (int n = 0; n < 12; ++n) {
    OnMouseDown(*d, c, v, kLeftButton, 3000, 3000);
    OnMouseUp(*d, c, v, kLeftButton, 3400, 3200);
    EXPECT_LE(d->ViewScale * d->DiagLength, 264000 * (1 + 1e-12));
  }
  EXPECT_NEAR(d->ViewScale * d->DiagLength, 264000, 1e-6);
  EXPECT_TRUE(AllFiniteSingle(c));
}

std::string CutName(const ::testing::TestParamInfo<int>& cut) {
  const char* names[] = {"CrossCut", "TwistFoot", "Vertical"};
  return names[cut.param];
}
INSTANTIATE_TEST_SUITE_P(Cuts, DefaultSailDrawing, ::testing::Values(0, 1, 2), CutName);

}  // namespace
}  // namespace korvane::view
