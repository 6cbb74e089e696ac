// The Qt drawing area: user scale with y upwards, exclusive-or drawing, the backing image kept on
// resize, the text position, and coordinates far outside the area.
#include "platform/qt/canvas_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <limits>

#include "platform_qt/qt_test_support.h"
#include "view/drawing_view.h"

namespace korvane {
namespace {

using testing::CountPixels;
using testing::NonWhitePixels;

// 220 x 110 pixels with the drawing window's scale: 5 % margins, y upwards.
struct ScaledCanvas {
  ScaledCanvas() : c(220, 110) { view::ApplyResizeScale(c); }
  CanvasQt c;
};

TEST(CanvasQt, WindowUnitsAndTheUserScale) {
  ScaledCanvas s;
  EXPECT_EQ(s.c.Width(), 220 * 15.0);
  EXPECT_EQ(s.c.Height(), 110 * 15.0);
  // The nominal region (0, 0)-(W, H) has a margin of a twentieth of the area on every side.
  const QPointF origin = s.c.ToPixel(0, 0);
  EXPECT_NEAR(origin.x(), 220 * 0.05 / 1.1, 1e-9);
  EXPECT_NEAR(origin.y(), 110 * 1.05 / 1.1, 1e-9);
  const QPointF top = s.c.ToPixel(s.c.Width(), s.c.Height());
  EXPECT_NEAR(top.x(), 220 * 1.05 / 1.1, 1e-9);
  EXPECT_NEAR(top.y(), 110 * 0.05 / 1.1, 1e-9);
  const QPointF back = s.c.ToDisplay(origin.x(), origin.y());
  EXPECT_NEAR(back.x(), 0, 1e-9);
  EXPECT_NEAR(back.y(), 0, 1e-9);
  // A point drawn at the model origin lands on that pixel.
  s.c.Point(0, 0, Rgb(0, 0, 255));
  const QImage img = s.c.Image();
  EXPECT_EQ(img.pixelColor(qRound(origin.x()), qRound(origin.y())), QColor(0, 0, 255));
  EXPECT_EQ(NonWhitePixels(img), 1);
  // A degenerate scale is refused; the one in force stays.
  s.c.SetScale(0, 5, 0, 5);
  EXPECT_NEAR(s.c.ToPixel(0, 0).y(), origin.y(), 1e-9);
}

TEST(CanvasQt, ExclusiveOrDrawingRemovesItselfWhenDrawnTwice) {
  ScaledCanvas s;
  s.c.Line(0, 0, 3000, 1500, Rgb(0, 0, 0));
  s.c.Circle(1500, 700, 300);
  const QImage before = s.c.Image().copy();
  s.c.SetXorMode(true);
  s.c.Box(200, 200, 2500, 1300, Rgb(0, 255, 0), false);
  s.c.Line(200, 750, 2500, 750, Rgb(255, 0, 255));
  {
    const QImage band = s.c.Image();
    EXPECT_NE(band, before);
    // Green over white shows as magenta; magenta over white as green.
    EXPECT_GT(CountPixels(band, QColor(255, 0, 255)), 100);
    EXPECT_GT(CountPixels(band, QColor(0, 255, 0)), 100);
  }
  s.c.Box(200, 200, 2500, 1300, Rgb(0, 255, 0), false);
  s.c.Line(200, 750, 2500, 750, Rgb(255, 0, 255));
  s.c.SetXorMode(false);
  EXPECT_EQ(s.c.Image(), before);
}

TEST(CanvasQt, ResizeKeepsTheBackingImage) {
  CanvasQt c(50, 40);
  c.Line(0, 0, 49 * 15, 0, Rgb(255, 0, 0));  // default scale: window units, y downwards
  EXPECT_EQ(c.Image().pixelColor(10, 0), QColor(255, 0, 0));
  c.ResizePixels(80, 60);
  EXPECT_EQ(c.PixelWidth(), 80);
  EXPECT_EQ(c.Image().pixelColor(10, 0), QColor(255, 0, 0));
  EXPECT_EQ(c.Image().pixelColor(70, 50), QColor(255, 255, 255));
  // The default scale follows the new size.
  EXPECT_NEAR(c.ToPixel(80 * 15, 60 * 15).x(), 80, 1e-9);
  c.Clear();
  EXPECT_EQ(NonWhitePixels(c.Image()), 0);
  c.ResizePixels(0, -5);  // a collapsed area still has one pixel
  EXPECT_EQ(c.PixelWidth(), 1);
}

TEST(CanvasQt, PrintMovesTheCurrentPosition) {
  ScaledCanvas s;
  s.c.MoveTo(500, 1200);
  const double w = s.c.TextWidth("Luff"), h = s.c.TextHeight("Luff");
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  s.c.Print("Luff", false);
  EXPECT_NEAR(s.c.CurrentX(), 500 + w, 1e-6);
  EXPECT_DOUBLE_EQ(s.c.CurrentY(), 1200);
  s.c.Print("Head", true);
  EXPECT_DOUBLE_EQ(s.c.CurrentX(), -0.05 * s.c.Width());  // the left edge
  EXPECT_NEAR(s.c.CurrentY(), 1200 - h, 1e-6);            // one line further down the area
  EXPECT_GT(NonWhitePixels(s.c.Image()), 20);
}

TEST(CanvasQt, FarOffPointsDrawWithoutHarm) {
  ScaledCanvas s;
  const double big = std::numeric_limits<float>::max();
  s.c.Line(-big, -big, big, big, Rgb(0, 0, 0));
  s.c.Circle(0, 0, big);
  s.c.Box(-big, 0, big, 1e30, Rgb(0, 0, 255), true);
  s.c.Point(1e300, -1e300);
  s.c.Refresh();
  EXPECT_EQ(s.c.PixelWidth(), 220);
}

TEST(CanvasQt, LineStyleAndWidth) {
  ScaledCanvas s;
  s.c.SetLineStyle(LineStyle::Dash);
  s.c.Line(0, 500, 3000, 500, Rgb(0, 0, 0));
  const int dashed = NonWhitePixels(s.c.Image());
  s.c.Clear();
  s.c.SetLineStyle(LineStyle::Solid);
  s.c.Line(0, 500, 3000, 500, Rgb(0, 0, 0));
  const int solid = NonWhitePixels(s.c.Image());
  EXPECT_LT(dashed, solid);
  s.c.Clear();
  s.c.SetLineWidth(3);
  s.c.Line(0, 500, 3000, 500, Rgb(0, 0, 0));
  EXPECT_GE(NonWhitePixels(s.c.Image()), 3 * solid - 6);
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// At a device pixel ratio of 2 the image has twice the pixels each way, the drawing keeps its
// logical places, and a one-pixel line is one logical pixel wide: two device pixels, not one.
TEST(CanvasQt, DrawsAtTheScreensPixelRatio) {
  CanvasQt c(200, 100);
  c.SetPixelRatio(2);
  EXPECT_EQ(c.PixelWidth(), 200);
  EXPECT_EQ(c.Width(), 200 * 15.0);
  ASSERT_EQ(c.Image().size(), QSize(400, 200));
  c.Line(150, 150, 1500, 150, Rgb(0, 0, 0));  // window units: logical row 10, columns 10..100
  const QImage& img = c.Image();
  // Two device rows about device row 20.
  for (int y : {18, 19, 20, 21}) EXPECT_EQ(img.pixel(100, y) == qRgb(0, 0, 0), y == 19 || y == 20) << y;
  EXPECT_EQ(img.pixel(17, 20), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(200, 20), qRgb(0, 0, 0));
  // What was drawn is kept across a resize at that ratio.
  c.ResizePixels(300, 100);
  EXPECT_EQ(c.Image().size(), QSize(600, 200));
  EXPECT_EQ(c.Image().pixel(100, 20), qRgb(0, 0, 0));
  EXPECT_EQ(c.Image().pixel(100, 22), qRgb(255, 255, 255));
  // Back at 1 (and for a ratio that is none), one pixel a pixel.
  for (double r : {1.0, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
    c.SetPixelRatio(r);
    EXPECT_EQ(c.Image().size(), QSize(300, 100)) << r;
  }
}

TEST(CanvasQt, AVeryLargeAreaKeepsToItsMostPixels) {
  CanvasQt c(1200, 20000);  // the cloth plan's longest roll
  c.SetPixelRatio(2);
  const QSize s = c.Image().size();
  EXPECT_LE(double(s.width()) * s.height(), CanvasQt::kMostPixels * 1.001);
  EXPECT_GT(s.width(), 1200);
  EXPECT_EQ(c.PixelHeight(), 20000);
  EXPECT_NEAR(c.Image().devicePixelRatio(), double(s.width()) / 1200, 1e-3);
}

}  // namespace
}  // namespace korvane
