// The drawing area of the desktop program: a persistent QImage (the backing image) with the user
// scale of Canvas, and the widget that shows it and reports the mouse in display units. Sizes and
// positions are in the widget's (logical) pixels; on a screen of device pixel ratio r the image has
// r times as many pixels each way, so lines and text are as sharp as the screen.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/canvas.h"

namespace korvane {

class CanvasQt final : public Canvas {
 public:
  static constexpr double kTwipsPerPixel = 15;  // window units per pixel at 96 dpi

  explicit CanvasQt(int pixelWidth = 1, int pixelHeight = 1);
  ~CanvasQt() override;
  CanvasQt(const CanvasQt&) = delete;
  CanvasQt& operator=(const CanvasQt&) = delete;

  // New size in pixels; what was drawn stays at the top-left, new parts are blank. Until a scale
  // has been set the area keeps the default scale of window units (0, 0 top-left, y downwards).
  void ResizePixels(int width, int height);
  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }
  // Device pixels per logical pixel of the screen (1 until set; a value that is not finite and
  // positive is taken as 1). The image takes it unless it would then hold more than kMostPixels,
  // where it takes the largest ratio (at least 1) that stays within. What was drawn is kept,
  // scaled, until the next redraw.
  void SetPixelRatio(double ratio);
  static constexpr double kMostPixels = 32e6;
  double PixelRatio() const { return ratio_; }
  // The backing image as drawn so far (PixelWidth() x PixelHeight() times the pixel ratio).
  const QImage& Image();
  // The widget updated by Refresh (may be none).
  void SetView(QWidget* view) { view_ = view; }

  // Display units of a pixel position, and back.
  QPointF ToPixel(double x, double y) const;
  QPointF ToDisplay(double px, double py) const;

  double Width() const override { return width_ * kTwipsPerPixel; }
  double Height() const override { return height_ * kTwipsPerPixel; }
  void SetScale(double left, double top, double right, double bottom) override;
  void Clear() override;
  void SetForeColour(Colour c) override;
  Colour ForeColour() const override { return fore_; }
  void SetLineStyle(LineStyle s) override;
  void SetLineWidth(int w) override;
  void SetXorMode(bool on) override;
  void MoveTo(double x, double y) override;
  double CurrentX() const override { return curX_; }
  double CurrentY() const override { return curY_; }
  void Point(double x, double y) override { Point(x, y, fore_); }
  void Point(double x, double y, Colour c) override;
  void Line(double x1, double y1, double x2, double y2) override { Line(x1, y1, x2, y2, fore_); }
  void Line(double x1, double y1, double x2, double y2, Colour c) override;
  void LineTo(double x, double y) override { Line(curX_, curY_, x, y, fore_); }
  void LineTo(double x, double y, Colour c) override { Line(curX_, curY_, x, y, c); }
  void Box(double x1, double y1, double x2, double y2, Colour c, bool filled) override;
  void FilledPolygon(const std::vector<CanvasPoint>& points, Colour c) override;
  void Circle(double x, double y, double r) override;
  void Print(const std::string& text, bool endLine) override;
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;
  void Refresh() override;

  static QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

 private:
  QPainter& Painter();
  void EndPainting();
  void ApplyPen(QPainter& p, Colour c) const;
  double UnitsPerPixelX() const;
  double UnitsPerPixelY() const;

  double RatioFor(int width, int height) const;
  void Reallocate(int width, int height, double ratio);

  int width_ = 1, height_ = 1;
  double screenRatio_ = 1;
  double ratio_ = 1;  // the image's
  QImage image_;
  std::unique_ptr<QPainter> painter_;  // kept open between primitives: one per primitive is slow
  QPointer<QWidget> view_;
  QFont font_;
  bool scaleSet_ = false;
  double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
  Colour fore_ = 0;
  LineStyle style_ = LineStyle::Solid;
  int lineWidth_ = 1;
  bool xor_ = false;
  double curX_ = 0, curY_ = 0;
};

// Shows a CanvasQt and turns the mouse into display units: button 1 left, 2 right; on a move the
// buttons held (1 left, 2 right, 3 both). The wheel gives notches (positive turned away from the
// user, 120 eighths of a degree each) at the cursor; none while a button is held.
class CanvasWidget final : public QWidget {
  Q_OBJECT
 public:
  explicit CanvasWidget(QWidget* parent = nullptr);
  CanvasQt& Canvas() { return canvas_; }

 signals:
  void MouseDown(int button, double x, double y);
  void MouseMove(int buttons, double x, double y);
  void MouseUp(int button, double x, double y);
  void Wheel(double notches, double x, double y);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  CanvasQt canvas_;
};

}  // namespace korvane
