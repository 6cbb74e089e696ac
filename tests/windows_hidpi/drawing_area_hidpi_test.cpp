// The drawing area on a screen of device pixel ratio 2: drawn with twice the pixels each way, not
// a half-size picture doubled, and the same drawing at the same logical places.
#include <QImage>

#include "view/drawing_view.h"
#include "windows/window_test_support.h"

namespace korvane {
namespace {

using testing::Program;

bool Ink(const QImage& img, int x, int y) {
  return img.pixel(x, y) != qRgb(255, 255, 255);
}

TEST(DrawingAreaHighDpi, TheSailIsDrawnAtTheScreensPixelsInLogicalPlaces) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DrawingWindow& w = p.windows->drawing;
  ASSERT_EQ(w.Picture()->devicePixelRatioF(), 2);
  CanvasQt& canvas = w.Canvas();
  const QImage image = canvas.Image();
  const int lw = canvas.PixelWidth(), lh = canvas.PixelHeight();
  EXPECT_EQ(image.width(), 2 * lw);
  EXPECT_EQ(image.height(), 2 * lh);
  EXPECT_EQ(image.devicePixelRatio(), 2);
  // The display units are those of the logical size: the fit is the one of a ratio-1 area.
  EXPECT_EQ(canvas.Width(), lw * CanvasQt::kTwipsPerPixel);

  // The same picture on a ratio-1 canvas of the logical size.
  CanvasQt reference(lw, lh);
  view::ApplyResizeScale(reference);
  view::DrawingView sameView = w.View();
  view::OnActivate(*p.design, reference, sameView);
  const QImage one = reference.Image();

  // Every 2 x 2 block over ink of the reference has ink near it, and the other way round: the
  // lines are where they were. Some blocks are half ink: the lines are finer than a doubled pixel.
  int mixed = 0, inked = 0, misplaced = 0;
  auto nearInk = [](const QImage& img, int x, int y, int scale) {
    for (int dy = -scale; dy <= scale; ++dy)
      for (int dx = -scale; dx <= scale; ++dx) {
        const int xx = x + dx, yy = y + dy;
        if (xx >= 0 && yy >= 0 && xx < img.width() && yy < img.height() && Ink(img, xx, yy)) return true;
      }
    return false;
  };
  for (int y = 0; y < lh; ++y)
    for (int x = 0; x < lw; ++x) {
      const int n = Ink(image, 2 * x, 2 * y) + Ink(image, 2 * x + 1, 2 * y) + Ink(image, 2 * x, 2 * y + 1) +
                    Ink(image, 2 * x + 1, 2 * y + 1);
      if (n > 0 && n < 4) ++mixed;
      if (Ink(one, x, y)) {
        ++inked;
        if (!nearInk(image, 2 * x, 2 * y, 2)) ++misplaced;
      } else if (n > 0 && !nearInk(one, x, y, 1)) {
        ++misplaced;
      }
    }
  EXPECT_GT(inked, 1000);
  EXPECT_LT(misplaced, inked / 50) << misplaced << " of " << inked;
  EXPECT_GT(mixed, inked / 4);

  // What the widget shows is the image, pixel for pixel.
  const QImage shown = w.Picture()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.size(), image.size());
  EXPECT_EQ(shown, image.convertToFormat(QImage::Format_RGB32));

  // The mouse still works in logical pixels: a right drag moves the picture by the drag.
  const double ox = p.design->ViewOriginX;
  QTest::mousePress(w.Picture(), Qt::RightButton, {}, QPoint(100, 100));
  QTest::mouseMove(w.Picture(), QPoint(140, 100));
  QTest::mouseRelease(w.Picture(), Qt::RightButton, {}, QPoint(140, 100));
  EXPECT_NEAR(p.design->ViewOriginX - ox, canvas.ToDisplay(140, 0).x() - canvas.ToDisplay(100, 0).x(), 1e-3);
}

}  // namespace
}  // namespace korvane
