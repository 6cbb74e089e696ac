// The wheel and View-menu zoom of the drawing window: about the cursor, within limits, kept
// through the fits of activations and redraws, forgotten by Fit and Redraw.
#include "view/view_zoom.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/drawing_view.h"
#include "view/view_test_support.h"

namespace korvane::view {
namespace {

using namespace testing;

struct WheelZoom : ::testing::Test {
  void SetUp() override {
    d = FourSidedSail();
    v = DrawingView{};
    StraightGrid(*d, 3);
    FlatPanels(*d);
    d->ViewMode = 1;
    ApplyResizeScale(c);
    ASSERT_TRUE(FitFor(*d, c.Width(), c.Height(), fit));
    OnActivate(*d, c, v);
  }
  bool Fitted() const {
    return d->ViewScale == fit.scale && d->ViewOriginX == fit.originX && d->ViewOriginY == fit.originY;
  }
  std::unique_ptr<SailDesign> d;
  RecordingCanvas c{7000, 6500};
  DrawingView v;
  FittedView fit;
};

TEST_F(WheelZoom, TheModelPointUnderTheCursorStaysUnderIt) {
  struct Case {
    double notches, x, y;
  };
  for (const Case k : {Case{1, 1200, 3000}, Case{-1, 5000, 800}, Case{3, 6900, 6400}, Case{0.5, 0, 0}}) {
    SetUp();
    // The model point (mm, flat mapping) under the cursor before the zoom.
    const double mx = (k.x - d->ViewOriginX) / d->ViewScale, my = (k.y - d->ViewOriginY) / d->ViewScale;
    const double before = d->ViewScale;
    ZoomAt(*d, c, v, WheelFactor(k.notches), k.x, k.y);
    EXPECT_NEAR(d->ViewScale, before * std::pow(kZoomStep, k.notches), 1e-9 * before);
    EXPECT_NEAR(d->ViewOriginX + d->ViewScale * mx, k.x, 1e-6);
    EXPECT_NEAR(d->ViewOriginY + d->ViewScale * my, k.y, 1e-6);
    EXPECT_FALSE(v.Kept.IsIdentity());
    EXPECT_EQ(c.Calls().back().op, RecordingCanvas::Op::Refresh);
  }
}

TEST_F(WheelZoom, TheZoomOutlastsActivationsAndRedrawsInBothModes) {
  for (int16 mode : {int16(0), int16(1)}) {
    SetUp();
    d->ViewMode = mode;
    ZoomAt(*d, c, v, 2, 2000, 2500);
    ZoomAt(*d, c, v, 1.5, 4000, 1000);
    const double s = d->ViewScale, ox = d->ViewOriginX, oy = d->ViewOriginY;
    OnActivate(*d, c, v);
    EXPECT_NEAR(d->ViewScale, s, 1e-12 * s) << mode;
    EXPECT_NEAR(d->ViewOriginX, ox, 1e-9) << mode;
    EXPECT_NEAR(d->ViewOriginY, oy, 1e-9) << mode;
    // The flat drawing refits at every redraw: the zoom goes with it.
    RedrawView(*d, c, v, 0);
    EXPECT_NEAR(d->ViewScale, s, 1e-12 * s) << mode;
    EXPECT_NEAR(d->ViewOriginX, ox, 1e-9) << mode;
    // Two zooms: the scale is the fit's times their product.
    EXPECT_NEAR(d->ViewScale, 3 * fit.scale, 1e-12 * fit.scale);
  }
}

TEST_F(WheelZoom, TheZoomKeysKeepTheMiddleOfTheSailWhereItIs) {
  for (int16 mode : {int16(0), int16(1)}) {
    SetUp();
    d->ViewMode = mode;
    const PlanePoint before = SailMiddle(*d);
    for (double factor : {kZoomStep, kZoomStep, 1 / kZoomStep}) {
      ZoomAtSailMiddle(*d, c, v, factor);
      EXPECT_NEAR(SailMiddle(*d).x, before.x, 1e-6) << mode;
      EXPECT_NEAR(SailMiddle(*d).y, before.y, 1e-6) << mode;
    }
    EXPECT_NEAR(d->ViewScale, kZoomStep * fit.scale, 1e-12 * fit.scale);
  }
}

TEST_F(WheelZoom, FitAndRedrawForgetTheZoom) {
  ZoomAtSailMiddle(*d, c, v, kZoomStep);
  EXPECT_NEAR(d->ViewScale, kZoomStep * fit.scale, 1e-12 * fit.scale);
  FitToArea(*d, c, v);
  EXPECT_TRUE(Fitted());
  EXPECT_TRUE(v.Kept.IsIdentity());

  ZoomAtSailMiddle(*d, c, v, 1 / kZoomStep);
  Clean(*d, c, v);
  EXPECT_TRUE(Fitted());
  OnActivate(*d, c, v);
  EXPECT_TRUE(Fitted());
}

TEST_F(WheelZoom, StopsWhereTheBoxZoomStopsAndAtAnEighthOfTheFit) {
  for (int k = 0; k < 200; ++k) ZoomAtSailMiddle(*d, c, v, kZoomStep);
  EXPECT_DOUBLE_EQ(d->ViewScale * d->DiagLength, 264000);
  c.Clear();
  const std::size_t calls = c.Calls().size();
  ZoomAtSailMiddle(*d, c, v, kZoomStep);  // at the limit: nothing changes, nothing is redrawn
  EXPECT_EQ(c.Calls().size(), calls);
  EXPECT_DOUBLE_EQ(d->ViewScale * d->DiagLength, 264000);

  for (int k = 0; k < 200; ++k) ZoomAtSailMiddle(*d, c, v, 1 / kZoomStep);
  EXPECT_NEAR(d->ViewScale, kLeastZoom * fit.scale, 1e-12 * fit.scale);
  // Nothing but a finite positive factor zooms.
  for (double bad : {0.0, -2.0, std::nan(""), HUGE_VAL}) {
    const double s = d->ViewScale;
    EXPECT_FALSE(ZoomAbout(*d, c, v, bad, 100, 100)) << bad;
    EXPECT_EQ(d->ViewScale, s);
  }
}

TEST_F(WheelZoom, TheDefaultViewIsTheFitUntouched) {
  // Nothing zoomed: an activation and the flat drawing give exactly the fit, bit for bit.
  EXPECT_TRUE(v.Kept.IsIdentity());
  OnActivate(*d, c, v);
  EXPECT_TRUE(Fitted());
  RedrawView(*d, c, v, 0);
  EXPECT_TRUE(Fitted());
  KeepView(*d, c, v);
  EXPECT_TRUE(v.Kept.IsIdentity());
}

TEST_F(WheelZoom, APanInTheSeamViewIsKeptOnceTaken) {
  OnMouseDown(*d, c, v, kRightButton, 1000, 1000);
  OnMouseUp(*d, c, v, kRightButton, 1600, 700);
  KeepView(*d, c, v);
  OnActivate(*d, c, v);
  EXPECT_NEAR(d->ViewOriginX, fit.originX + 600, 1e-9);
  EXPECT_NEAR(d->ViewOriginY, fit.originY - 300, 1e-9);
  EXPECT_EQ(d->ViewScale, fit.scale);

  // In the flat drawing a drag is undone by the redraw that follows it, as it always was.
  FitToArea(*d, c, v);
  d->ViewMode = 0;
  OnMouseDown(*d, c, v, kRightButton, 1000, 1000);
  OnMouseUp(*d, c, v, kRightButton, 1600, 700);
  KeepView(*d, c, v);
  EXPECT_TRUE(v.Kept.IsIdentity());
  EXPECT_TRUE(Fitted());
}

TEST(KeptView, WithoutAFitTheKeptViewStays) {
  auto d = FourSidedSail();
  d->ClewX = 0;  // no span: no fit
  d->LuffRake = 0;
  d->PeakY = 0;
  d->ClothWidth = 0;
  d->FootRound = 0;
  d->ClewY = 0;
  RecordingCanvas c{7000, 6500};
  DrawingView v;
  v.Kept = {2, 10, 20};
  KeepView(*d, c, v);
  EXPECT_EQ(v.Kept.Zoom, 2);
  EXPECT_EQ(v.Kept.OffsetX, 10);
}

}  // namespace
}  // namespace korvane::view
