// Qt drawing area: every primitive paints into the backing image in the user scale; Refresh shows it.
#include "platform/qt/canvas_qt.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace korvane {

namespace {

constexpr int kDotsPerMeter96Dpi = 3780;
const QColor kBackground(255, 255, 255);

// width x height logical pixels at ratio device pixels each.
QImage BlankImage(int width, int height, double ratio) {
  QImage img(std::max(1, static_cast<int>(std::lround(width * ratio))),
             std::max(1, static_cast<int>(std::lround(height * ratio))), QImage::Format_RGB32);
  // The fonts are sized as on a 96 dpi screen whatever the platform reports.
  img.setDotsPerMeterX(kDotsPerMeter96Dpi);
  img.setDotsPerMeterY(kDotsPerMeter96Dpi);
  img.setDevicePixelRatio(ratio);
  img.fill(kBackground);
  return img;
}

}  // namespace

CanvasQt::CanvasQt(int pixelWidth, int pixelHeight)
    : width_(std::max(1, pixelWidth)),
      height_(std::max(1, pixelHeight)),
      image_(BlankImage(width_, height_, 1)) {
  font_ = QFont(QStringLiteral("MS Sans Serif"), 8);
  font_.setStyleHint(QFont::SansSerif);
  right_ = Width();
  bottom_ = Height();
}

CanvasQt::~CanvasQt() {
  EndPainting();
}

// Opens the painter on first use and keeps it for the primitives that follow. A new QPainter
// starts with Qt's defaults, so the hint, the font and the composition mode are set again here;
// the pen is left to each primitive.
QPainter& CanvasQt::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);  // XOR must hit the same pixels twice
    painter_->setFont(font_);
    painter_->setCompositionMode(xor_ ? QPainter::RasterOp_SourceXorDestination
                                      : QPainter::CompositionMode_SourceOver);
  }
  return *painter_;
}

// Must run before image_ is replaced, filled directly or handed out, since an open painter is
// still bound to it. The next primitive opens a new one through Painter().
void CanvasQt::EndPainting() {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

const QImage& CanvasQt::Image() {
  EndPainting();
  return image_;
}

void CanvasQt::ResizePixels(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_) return;
  Reallocate(width, height, RatioFor(width, height));
}

void CanvasQt::SetPixelRatio(double ratio) {
  if (!(std::isfinite(ratio) && ratio > 0)) ratio = 1;
  screenRatio_ = ratio;
  const double used = RatioFor(width_, height_);
  if (used != ratio_) Reallocate(width_, height_, used);
}

double CanvasQt::RatioFor(int width, int height) const {
  // A very large area (the cloth plan's long roll) keeps to kMostPixels, down to one device pixel a
  // logical one.
  const double logical = double(width) * double(height);
  if (screenRatio_ <= 1 || logical * screenRatio_ * screenRatio_ <= kMostPixels) return screenRatio_;
  return std::max(1.0, std::sqrt(kMostPixels / logical));
}

void CanvasQt::Reallocate(int width, int height, double ratio) {
  EndPainting();
  QImage next = BlankImage(width, height, ratio);
  {
    QPainter p(&next);
    p.drawImage(QPointF(0, 0), image_);  // both in logical pixels
  }
  image_ = std::move(next);
  width_ = width;
  height_ = height;
  ratio_ = ratio;
  if (!scaleSet_) {
    right_ = Width();
    bottom_ = Height();
  }
}

double CanvasQt::UnitsPerPixelX() const {
  return (right_ - left_) / width_;
}
double CanvasQt::UnitsPerPixelY() const {
  return (bottom_ - top_) / height_;
}

QPointF CanvasQt::ToPixel(double x, double y) const {
  const double sx = UnitsPerPixelX(), sy = UnitsPerPixelY();
  const double px = sx != 0 ? (x - left_) / sx : 0;
  const double py = sy != 0 ? (y - top_) / sy : 0;
  // Far-off points (a big zoom) are clamped to what the raster engine can take without overflow.
  constexpr double kLimit = 1e6;
  return {std::clamp(px, -kLimit, kLimit), std::clamp(py, -kLimit, kLimit)};
}

QPointF CanvasQt::ToDisplay(double px, double py) const {
  return {left_ + px * UnitsPerPixelX(), top_ + py * UnitsPerPixelY()};
}

void CanvasQt::SetScale(double left, double top, double right, double bottom) {
  // A degenerate scale would divide by zero on every primitive; keep the one in force.
  if (!(std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom)) ||
      left == right || top == bottom)
    return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  scaleSet_ = true;
}

void CanvasQt::Clear() {
  EndPainting();
  image_.fill(kBackground);
  // The position returns to the top-left corner of the scale in force, which need not be (0, 0).
  curX_ = left_;
  curY_ = top_;
}

void CanvasQt::SetForeColour(Colour c) {
  fore_ = c;
}
void CanvasQt::SetLineStyle(LineStyle s) {
  style_ = s;
}
void CanvasQt::SetLineWidth(int w) {
  lineWidth_ = std::max(1, w);
}

void CanvasQt::SetXorMode(bool on) {
  // Kept for painters opened later, and applied below to one already open. In this mode, drawing
  // the same shape twice in the same colour restores the pixels beneath it.
  xor_ = on;
  if (painter_)
    painter_->setCompositionMode(on ? QPainter::RasterOp_SourceXorDestination
                                    : QPainter::CompositionMode_SourceOver);
}

void CanvasQt::ApplyPen(QPainter& p, Colour c) const {
  QPen pen(ToQColor(c));
  // Width 1 is the cosmetic one-pixel pen, as many device pixels wide as make a logical one;
  // wider pens are in (logical) pixels as the windows drew them.
  if (lineWidth_ > 1) {
    pen.setWidth(lineWidth_);
  } else if (ratio_ == 1) {
    pen.setWidth(0);
  } else {
    pen.setCosmetic(true);
    pen.setWidthF(ratio_);
  }
  switch (style_) {
    case LineStyle::Dash:
      pen.setStyle(Qt::DashLine);
      break;
    case LineStyle::Dot:
      pen.setStyle(Qt::DotLine);
      break;
    case LineStyle::Solid:
      pen.setStyle(Qt::SolidLine);
      break;
  }
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
}

void CanvasQt::MoveTo(double x, double y) {
  curX_ = x;
  curY_ = y;
}

void CanvasQt::Point(double x, double y, Colour c) {
  QPainter& p = Painter();
  ApplyPen(p, c);
  p.drawPoint(ToPixel(x, y));
  curX_ = x;
  curY_ = y;
}

void CanvasQt::Line(double x1, double y1, double x2, double y2, Colour c) {
  QPainter& p = Painter();
  ApplyPen(p, c);
  p.drawLine(ToPixel(x1, y1), ToPixel(x2, y2));
  curX_ = x2;
  curY_ = y2;
}

void CanvasQt::Box(double x1, double y1, double x2, double y2, Colour c, bool filled) {
  QPainter& p = Painter();
  // With an axis that runs the other way the corners swap in pixels and the width or height turns
  // negative; normalizing gives Qt an upright rectangle.
  const QRectF r = QRectF(ToPixel(x1, y1), ToPixel(x2, y2)).normalized();
  if (filled) {
    p.fillRect(r, ToQColor(c));
  } else {
    ApplyPen(p, c);
    p.drawRect(r);
  }
  curX_ = x2;
  curY_ = y2;
}

void CanvasQt::FilledPolygon(const std::vector<CanvasPoint>& points, Colour c) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const CanvasPoint& q : points) {
    if (!(std::isfinite(q.x) && std::isfinite(q.y))) return;
    polygon << ToPixel(q.x, q.y);
  }
  if (polygon.size() < 3) return;
  QPainter& p = Painter();
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(ToQColor(c));
  p.drawPolygon(polygon, Qt::OddEvenFill);
  p.restore();
}

void CanvasQt::Circle(double x, double y, double r) {
  QPainter& p = Painter();
  ApplyPen(p, fore_);
  // Only the horizontal scale sets the radius, so the circle stays round on screen when the two
  // axes are scaled differently. At 15 units per pixel a radius of 150 is 10 pixels.
  const double sx = std::fabs(UnitsPerPixelX());
  const double rp = sx > 0 ? std::fabs(r) / sx : 0;
  p.drawEllipse(ToPixel(x, y), rp, rp);
  curX_ = x;
  curY_ = y;
}

void CanvasQt::Print(const std::string& text, bool endLine) {
  QPainter& p = Painter();
  const QString s = QString::fromStdString(text);
  // Measured against the image so that its 96 dpi applies and not the screen's; TextWidth and
  // TextHeight do the same and so agree with what is drawn.
  const QFontMetricsF fm(font_, &image_);
  p.setPen(ToQColor(fore_));
  // The current position is the top-left corner of the text.
  const QPointF at = ToPixel(curX_, curY_);
  // drawText takes the baseline, so the ascent is added to get there from the top of the text.
  p.drawText(QPointF(at.x(), at.y() + fm.ascent()), s);
  if (endLine) {
    curX_ = left_;
    // The step is made in pixels and converted back, so the next line lies lower on the image even
    // when y grows upwards. In the default scale a font 13 pixels high moves the position by 13 *
    // 15 = 195 units.
    curY_ = ToDisplay(0, at.y() + fm.height()).y();
  } else {
    // The signed scale keeps the position to the right of the text on the image, even when x grows
    // leftwards.
    curX_ += fm.horizontalAdvance(s) * UnitsPerPixelX();
  }
}

double CanvasQt::TextWidth(const std::string& text) const {
  const QFontMetricsF fm(font_, &image_);
  return fm.horizontalAdvance(QString::fromStdString(text)) * std::fabs(UnitsPerPixelX());
}

double CanvasQt::TextHeight(const std::string&) const {
  const QFontMetricsF fm(font_, &image_);
  return fm.height() * std::fabs(UnitsPerPixelY());
}

void CanvasQt::Refresh() {
  // update() only schedules a repaint, so several calls may end in one paintEvent.
  EndPainting();
  if (view_) view_->update();
}

// ---- CanvasWidget ----

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
  canvas_.SetView(this);
  canvas_.SetPixelRatio(devicePixelRatioF());
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

void CanvasWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.setClipRect(e->rect());
  p.drawImage(QPointF(0, 0), canvas_.Image());  // in logical pixels, whatever the image's ratio
}

void CanvasWidget::resizeEvent(QResizeEvent* e) {
  canvas_.SetPixelRatio(devicePixelRatioF());
  canvas_.ResizePixels(e->size().width(), e->size().height());
  QWidget::resizeEvent(e);
}

void CanvasWidget::showEvent(QShowEvent* e) {
  // The screen, and with it the pixel ratio, is known for sure once the widget is shown.
  canvas_.SetPixelRatio(devicePixelRatioF());
  QWidget::showEvent(e);
}

namespace {
int ButtonCode(Qt::MouseButton b) {
  if (b == Qt::LeftButton) return 1;
  if (b == Qt::RightButton) return 2;
  if (b == Qt::MiddleButton) return 4;
  return 0;
}
int ButtonsCode(Qt::MouseButtons b) {
  // The codes are powers of two, so buttons held together add up: left and right give 3.
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}
}  // namespace

void CanvasWidget::mousePressEvent(QMouseEvent* e) {
  // Converted with the scale in force at the time of the event, so the receiver can use the point
  // directly in drawing calls.
  const QPointF at = canvas_.ToDisplay(e->position().x(), e->position().y());
  emit MouseDown(ButtonCode(e->button()), at.x(), at.y());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* e) {
  const QPointF at = canvas_.ToDisplay(e->position().x(), e->position().y());
  emit MouseMove(ButtonsCode(e->buttons()), at.x(), at.y());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* e) {
  const QPointF at = canvas_.ToDisplay(e->position().x(), e->position().y());
  emit MouseUp(ButtonCode(e->button()), at.x(), at.y());
}

void CanvasWidget::wheelEvent(QWheelEvent* e) {
  const int eighths = e->angleDelta().y();
  // A drag in progress draws its band in exclusive-or: a redraw under it would leave it behind.
  if (eighths == 0 || e->buttons() != Qt::NoButton) {
    e->ignore();
    return;
  }
  const QPointF at = canvas_.ToDisplay(e->position().x(), e->position().y());
  emit Wheel(eighths / 120.0, at.x(), at.y());
  e->accept();
}

}  // namespace korvane
