// The drawing area's scale, the fit, the seam-line view and the two scroll bars.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/plane_geometry.h"
#include "view/drawing_view.h"
#include "view/view_test_support.h"

namespace korvane::view {
namespace {

using namespace testing;

constexpr Colour kOrange = Rgb(255, 50, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);

TEST(ResizeScale, LeavesAFivePerCentMarginWithYUpwards) {
  RecordingCanvas c(7000, 6500);
  ASSERT_TRUE(ApplyResizeScale(c));
  EXPECT_DOUBLE_EQ(c.ScaleLeft(), -350);
  EXPECT_DOUBLE_EQ(c.ScaleTop(), 6825);
  EXPECT_DOUBLE_EQ(c.ScaleRight(), 7350);
  EXPECT_DOUBLE_EQ(c.ScaleBottom(), -325);
  // The area's corners in display units.
  const PlanePoint topLeft = AreaToDisplay(7000, 6500, 0, 0);
  EXPECT_DOUBLE_EQ(topLeft.x, -350);
  EXPECT_DOUBLE_EQ(topLeft.y, 6825);
  const PlanePoint bottomRight = AreaToDisplay(7000, 6500, 7000, 6500);
  EXPECT_NEAR(bottomRight.x, 7350, 1e-9);
  EXPECT_NEAR(bottomRight.y, -325, 1e-9);
}

TEST(ResizeScale, AnAreaWithoutSizeKeepsItsScale) {
  RecordingCanvas c(7000, 6500);
  ASSERT_TRUE(ApplyResizeScale(c));
  for (auto [w, h] : {std::pair{0.0, 6500.0}, {7000.0, -20.0}, {-1000.0, -1000.0}}) {
    c.Resize(w, h);
    EXPECT_FALSE(ApplyResizeScale(c));
    EXPECT_DOUBLE_EQ(c.ScaleRight(), 7350);
    EXPECT_DOUBLE_EQ(c.ScaleBottom(), -325);
  }
}

// The fit leaves the developed panels' room ending 100 units short of the right edge and keeps the
// sail and its cloth margins inside the area.
TEST(FitView, FitsTheSailAndTheRoomForThePanels) {
  for (double rake : {0.05, -0.08}) {
    auto d = FourSidedSail();
    d->LuffRake = rake;
    d->LuffRound = 100;
    d->FootRound = 170;
    RecordingCanvas c(7000, 6500);
    ASSERT_TRUE(FitView(*d, c));
    const double s = d->ViewScale;
    ASSERT_GT(s, 0);
    EXPECT_NEAR(d->ViewOriginX + s * (d->DevelopOriginX + 1.1 * d->ClewX), 7000 - 100, 1e-6);
    const double bulge = std::max(0.0, std::sin(-rake) * d->LuffLength + d->LuffRound);
    EXPECT_NEAR(d->ViewOriginX, s * bulge, 1e-9);
    // One of the two directions is filled exactly.
    const double top = std::cos(-rake) * d->PeakY + 445 + (rake < 0 ? std::sin(-rake) * d->PeakX : 0);
    const double widthUsed = s * (2.3 * d->ClewX + bulge);
    const double heightUsed = d->ViewOriginY + s * top;
    EXPECT_LE(widthUsed, 6900 + 1e-6);
    EXPECT_LE(heightUsed, 6400 + 1e-6);
    EXPECT_TRUE(std::abs(widthUsed - 6900) < 1e-6 || std::abs(heightUsed - 6400) < 1e-6);
    // The foot round and half a cloth fit below the tack.
    EXPECT_NEAR(d->ViewOriginY, s * (d->FootRound - d->ClewY / 2 + 445), 1e-9);
  }
}

TEST(FitView, AClewBelowTheTackShiftsThePanelsDown) {
  auto d = FourSidedSail();
  d->ClewY = -300;
  RecordingCanvas c;
  ASSERT_TRUE(FitView(*d, c));
  EXPECT_DOUBLE_EQ(d->DevelopOriginY, -300);
  EXPECT_NEAR(d->ViewOriginY, d->ViewScale * (300 + 445), 1e-9);
}

// A zero span or an area without room leaves the scale undefined: nothing changes.
TEST(FitView, WithoutAScaleKeepsThePreviousViewState) {
  struct Case {
    const char* what;
    double width, height;
    void (*spoil)(SailDesign&);
  };
  const Case cases[] = {
      {"no clew and no bulge", 7000, 6500, [](SailDesign& d) { d.ClewX = 0; }},
      {"no height", 7000, 6500,
       [](SailDesign& d) {
         d.PeakY = 0;
         d.ClothWidth = 0;
         d.ClewY = 0;
       }},
      {"area too narrow", 100, 6500, [](SailDesign&) {}},
      {"area too low", 7000, 40, [](SailDesign&) {}},
      {"not a number", 7000, 6500, [](SailDesign& d) { d.LuffRake = std::nan(""); }},
      {"infinite clew", 7000, 6500, [](SailDesign& d) { d.ClewX = HUGE_VAL; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto d = FourSidedSail();
    k.spoil(*d);
    d->DevelopOriginX = 11;
    d->DevelopOriginY = 22;
    RecordingCanvas c(k.width, k.height);
    EXPECT_FALSE(FitView(*d, c));
    EXPECT_EQ(d->ViewOriginX, 400);
    EXPECT_EQ(d->ViewOriginY, 300);
    EXPECT_EQ(d->ViewScale, 0.8);
    EXPECT_EQ(d->DevelopOriginX, 11);
    EXPECT_EQ(d->DevelopOriginY, 22);
  }
}

// The calls DrawSeamLine made for one line, caption excluded.
struct SeamCalls {
  std::vector<Call> lines;
  std::vector<Call> circles;
  std::vector<Call> prints;
};
SeamCalls Collect(const RecordingCanvas& c) {
  SeamCalls s;
  for (const Call& k : c.SinceLastClear()) {
    if (k.op == Op::Line) s.lines.push_back(k);
    if (k.op == Op::Circle) s.circles.push_back(k);
    if (k.op == Op::Print) s.prints.push_back(k);
  }
  return s;
}

TEST(SeamView, BothBarsAtZeroIsTheFlatDrawingWithABlackCaption) {
  auto d = FourSidedSail();
  d->LuffRake = 0.05;
  StraightGrid(*d, 3);
  RecordingCanvas c;
  DrawingView v;
  OnHScrollChange(*d, c, v, 0);
  const SeamCalls s = Collect(c);
  ASSERT_EQ(s.lines.size(), 41u + 3 * 42u);
  // Every segment end is the flat mapping of its grid point.
  std::vector<std::pair<int, int>> ends;
  for (int j = 0; j <= 40; ++j) ends.push_back({0, j});
  for (int i = 1; i <= 3; ++i) {
    for (int j = 0; j <= 40; ++j) ends.push_back({i, j});
    ends.push_back({i - 1, 35});
  }
  for (std::size_t n = 0; n < ends.size(); ++n) {
    const PlanePoint end =
        FlatMap(*d, d->SurfX(ends[n].first, ends[n].second), d->SurfY(ends[n].first, ends[n].second));
    EXPECT_NEAR(s.lines[n].x2, end.x, 1e-3) << n;
    EXPECT_NEAR(s.lines[n].y2, end.y, 1e-3) << n;
    EXPECT_EQ(s.lines[n].colour, kBlue);
  }
  // One caption per seam line, both parts black: azimuth 0 reads 90.
  ASSERT_EQ(s.prints.size(), 8u);
  for (std::size_t n = 0; n < 8; n += 2) {
    EXPECT_EQ(s.prints[n].text, "azimuth= 90");
    EXPECT_FALSE(s.prints[n].endLine);
    EXPECT_EQ(s.prints[n].colour, 0);
    EXPECT_EQ(s.prints[n + 1].text, "   elevation= 0");
    EXPECT_TRUE(s.prints[n + 1].endLine);
    EXPECT_EQ(s.prints[n + 1].colour, 0);
  }
  EXPECT_DOUBLE_EQ(s.prints[0].x1, 3500);
  EXPECT_DOUBLE_EQ(s.prints[0].y1, 6600);
  EXPECT_TRUE(AllFiniteSingle(c));
  EXPECT_EQ(c.Calls().back().op, Op::Refresh);
}

TEST(SeamView, EachPanelIsClosedAtBothEndsAndMarkedAtItsLuffEnd) {
  auto d = FourSidedSail();
  StraightGrid(*d, 2);
  RecordingCanvas c;
  DrawingView v;
  DrawSeamLine(*d, c, v, 2, 0.4, 0);
  const auto calls = c.Calls();
  // Move to the luff end of the line below, 41 segments, the circle right after the third, and
  // a last segment to the leech end of the line below.
  std::vector<Call> drawn;
  const Call* move = nullptr;
  for (const Call& k : calls) {
    if (k.op == Op::MoveTo) move = &k;
    if (k.op == Op::Line || k.op == Op::Circle) drawn.push_back(k);
  }
  ASSERT_NE(move, nullptr);
  const PlanePoint start = SeamViewPoint(*d, 1, 5, 0.4, 0);
  EXPECT_NEAR(move->x1, start.x, 1e-3);
  EXPECT_NEAR(move->y1, start.y, 1e-3);
  ASSERT_EQ(drawn.size(), 43u);
  EXPECT_EQ(drawn[3].op, Op::Circle);
  EXPECT_DOUBLE_EQ(drawn[3].r, 30);
  EXPECT_EQ(drawn[3].colour, 0);
  EXPECT_DOUBLE_EQ(drawn[3].x1, drawn[2].x2);
  EXPECT_DOUBLE_EQ(drawn[3].y1, drawn[2].y2);
  const PlanePoint end = SeamViewPoint(*d, 1, 35, 0.4, 0);
  EXPECT_NEAR(drawn.back().x2, end.x, 1e-3);
  EXPECT_NEAR(drawn.back().y2, end.y, 1e-3);
  // The segments join up.
  for (std::size_t n = 1; n < drawn.size(); ++n) {
    if (drawn[n].op != Op::Line || drawn[n - 1].op != Op::Line) continue;
    EXPECT_DOUBLE_EQ(drawn[n].x1, drawn[n - 1].x2);
  }
}

TEST(SeamView, TheAzimuthBarAtItsLeftEndShowsTheSailEdgeOn) {
  auto d = FourSidedSail();
  StraightGrid(*d, 1);
  RecordingCanvas c;
  DrawingView v;
  OnHScrollChange(*d, c, v, -157);
  EXPECT_DOUBLE_EQ(v.Azimuth, -1.57);
  const SeamCalls s = Collect(c);
  ASSERT_GE(s.prints.size(), 2u);
  EXPECT_EQ(s.prints[0].text, "azimuth= 0");
  EXPECT_EQ(s.prints[0].colour, kOrange);
  EXPECT_EQ(s.prints[1].text, "   elevation= 0");
  EXPECT_EQ(s.prints[1].colour, 0);
  // Seen from the side, the depth becomes the horizontal position: the camber of 150 mm at
  // mid-seam (point 20) moves that point by the depth, against the ends at the luff.
  const double xMid = s.lines[20].x2, xLuff = s.lines[5].x2;
  const double dz = d->SurfZ(0, 20) - d->SurfZ(0, 5);
  EXPECT_NEAR(xMid - xLuff,
              d->ViewScale * ((d->SurfX(0, 20) - d->SurfX(0, 5)) * std::cos(-1.57) + dz * std::sin(-1.57)),
              1e-2);
}

TEST(SeamView, MovingOneBarPutsTheOtherBackToZero) {
  auto d = FourSidedSail();
  StraightGrid(*d, 2);
  d->PanelsDeveloped = true;
  RecordingCanvas c;
  DrawingView v;
  OnVScrollChange(*d, c, v, 40);
  EXPECT_EQ(v.HScroll1, 0);
  EXPECT_EQ(v.VScroll1, 40);
  EXPECT_FALSE(d->PanelsDeveloped);
  EXPECT_EQ(c.Texts(true)[1], "   elevation= 23");

  d->PanelsDeveloped = true;
  OnHScrollChange(*d, c, v, 30);
  EXPECT_EQ(v.VScroll1, 0);
  EXPECT_DOUBLE_EQ(v.Elevation, 0.4);  // the last angle taken from that bar stays
  EXPECT_FALSE(d->PanelsDeveloped);
  const SeamCalls s = Collect(c);
  EXPECT_EQ(s.prints[0].text, "azimuth= 107");
  EXPECT_EQ(s.prints[0].colour, kOrange);
  EXPECT_EQ(s.prints[1].text, "   elevation= 0");
  EXPECT_EQ(s.prints[1].colour, 0);
  // Elevation 0: heights are the flat ones.
  const PlanePoint flat = FlatMap(*d, d->SurfX(0, 20), d->SurfY(0, 20));
  EXPECT_NEAR(s.lines[20].y2, flat.y, 1e-3);
  EXPECT_GT(std::abs(s.lines[20].x2 - flat.x), 1);
  // The view is not refitted by a bar.
  EXPECT_EQ(d->ViewScale, 0.8);
}

TEST(SeamView, PositionsOutsideTheBarAreHeldAtItsEnds) {
  auto d = FourSidedSail();
  RecordingCanvas c;
  DrawingView v;
  OnHScrollChange(*d, c, v, 400);
  EXPECT_EQ(v.HScroll1, 157);
  OnVScrollChange(*d, c, v, -999);
  EXPECT_EQ(v.VScroll1, -157);
}

TEST(SeamView, ACountBeyondTheGridStopsAtItsLastLine) {
  auto d = FourSidedSail();
  StraightGrid(*d, 3);
  d->PanelCount = 300;
  RecordingCanvas c;
  DrawingView v;
  OnHScrollChange(*d, c, v, 10);
  EXPECT_EQ(c.Count(Op::Line), 41 + 91 * 42);
  d->PanelCount = -4;
  OnHScrollChange(*d, c, v, 10);
  EXPECT_EQ(c.Count(Op::Line, true), 0);
}

TEST(DisplayPen, RoundsToSinglePrecisionAndBreaksAtABadPoint) {
  RecordingCanvas c;
  DisplayPen pen(c);
  pen.MoveTo(0.1, 0.2);
  pen.LineTo(1.0 / 3, 2);
  pen.LineTo(std::nan(""), 5);
  pen.LineTo(1e300, 5);
  pen.LineTo(7, 8);  // starts again: no segment through the bad points
  pen.LineTo(9, 10);
  const auto lines = c.Of(Op::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].x1, static_cast<double>(0.1f));
  EXPECT_EQ(lines[0].x2, static_cast<double>(static_cast<float>(1.0 / 3)));
  EXPECT_EQ(lines[1].x1, 7);
  EXPECT_EQ(lines[1].y2, 10);
  EXPECT_TRUE(AllFiniteSingle(c));
}

}  // namespace
}  // namespace korvane::view
