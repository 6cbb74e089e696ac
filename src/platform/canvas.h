// The drawing area of the windows: a user coordinate scale over a persistent backing image.
// Coordinates are in the user scale set by SetScale (display units); sizes in window units (twips).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace korvane {

// Colour value as the windows store it: red + 256 green + 65536 blue.
using Colour = std::int32_t;
constexpr Colour Rgb(int r, int g, int b) {
  return r + 256 * g + 65536 * b;
}
constexpr int RedOf(Colour c) {
  return c & 0xff;
}
constexpr int GreenOf(Colour c) {
  return (c >> 8) & 0xff;
}
constexpr int BlueOf(Colour c) {
  return (c >> 16) & 0xff;
}

enum class LineStyle { Solid = 0, Dash = 1, Dot = 2 };

// A position in the user scale.
struct CanvasPoint {
  double x = 0, y = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Size of the drawing area in window units (twips, 15 per pixel at 96 dpi).
  virtual double Width() const = 0;
  virtual double Height() const = 0;

  // User scale: x runs from left to right, y from top to bottom (top may be greater than bottom,
  // which makes y grow upwards).
  virtual void SetScale(double left, double top, double right, double bottom) = 0;

  virtual void Clear() = 0;
  virtual void SetForeColour(Colour c) = 0;
  virtual Colour ForeColour() const = 0;
  virtual void SetLineStyle(LineStyle s) = 0;
  virtual void SetLineWidth(int w) = 0;
  // Exclusive-or drawing: drawing a shape twice removes it.
  virtual void SetXorMode(bool on) = 0;

  // Current position: moved by every primitive to its end point.
  virtual void MoveTo(double x, double y) = 0;
  virtual double CurrentX() const = 0;
  virtual double CurrentY() const = 0;

  // A point in the fore colour (or the colour given); becomes the current position.
  virtual void Point(double x, double y) = 0;
  virtual void Point(double x, double y, Colour c) = 0;
  // A segment from (x1, y1) to (x2, y2) in the fore colour, or the colour given.
  virtual void Line(double x1, double y1, double x2, double y2) = 0;
  virtual void Line(double x1, double y1, double x2, double y2, Colour c) = 0;
  // A segment from the current position.
  virtual void LineTo(double x, double y) = 0;
  virtual void LineTo(double x, double y, Colour c) = 0;
  virtual void Box(double x1, double y1, double x2, double y2, Colour c, bool filled) = 0;
  // The inside of the polygon through points (closed back to the first) in colour c, without an
  // outline; nothing when a point is not a finite number. The current position does not move.
  virtual void FilledPolygon(const std::vector<CanvasPoint>& points, Colour c) = 0;
  // A circle of radius r in user units (measured along x).
  virtual void Circle(double x, double y, double r) = 0;
  // Text at the current position; with endLine the position moves to the start of the next line,
  // otherwise to the end of the text.
  virtual void Print(const std::string& text, bool endLine) = 0;
  virtual double TextWidth(const std::string& text) const = 0;
  virtual double TextHeight(const std::string& text) const = 0;

  // Shows what has been drawn since the last refresh.
  virtual void Refresh() = 0;
};

// v rounded to single precision (|v| no more than the largest single-precision number).
// Out of line on purpose: GCC 12 at -O2 pairs the inline round trips (double to float and back) of
// two coordinates stored side by side into one vector round trip, then folds that away as if it
// changed nothing, and the positions reach the canvas unrounded. A call per value leaves nothing to
// pair.
[[gnu::noinline]] double RoundToSingle(double v);

// Display positions reach the drawing primitives in single precision, as the windows always drew
// them. A position that is not a finite single-precision number is never passed on: it breaks the
// polyline (the next good point starts a new one) instead of drawing through it.
class DisplayPen {
 public:
  explicit DisplayPen(Canvas& canvas) : c_(canvas) {}

  // v rounded to single precision; false when that is not a finite number.
  static bool Single(double v, double& out) {
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = RoundToSingle(v);
    return true;
  }

  void MoveTo(double x, double y) {
    has_ = Single(x, x_) && Single(y, y_);
    if (has_) c_.MoveTo(x_, y_);
  }
  // A segment from the last point in the fore colour, or the colour given.
  void LineTo(double x, double y) { Segment(x, y, false, 0); }
  void LineTo(double x, double y, Colour c) { Segment(x, y, true, c); }
  void Point(double x, double y) { PointImpl(x, y, false, 0); }
  void Point(double x, double y, Colour c) { PointImpl(x, y, true, c); }
  // A circle about (x, y); the polyline goes on from its centre.
  void Circle(double x, double y, double r) {
    double sx, sy, sr;
    has_ = Single(x, sx) && Single(y, sy) && Single(r, sr);
    if (!has_) return;
    x_ = sx;
    y_ = sy;
    c_.Circle(sx, sy, sr);
  }
  // Whether the last point given was drawable (a text may be printed there).
  bool AtPoint() const { return has_; }

 private:
  void Segment(double x, double y, bool given, Colour c) {
    double sx, sy;
    if (!(Single(x, sx) && Single(y, sy))) {
      has_ = false;
      return;
    }
    if (!has_) {
      c_.MoveTo(sx, sy);
    } else if (given) {
      c_.Line(x_, y_, sx, sy, c);
    } else {
      c_.Line(x_, y_, sx, sy);
    }
    x_ = sx;
    y_ = sy;
    has_ = true;
  }
  void PointImpl(double x, double y, bool given, Colour c) {
    has_ = Single(x, x_) && Single(y, y_);
    if (!has_) return;
    if (given) {
      c_.Point(x_, y_, c);
    } else {
      c_.Point(x_, y_);
    }
  }

  Canvas& c_;
  double x_ = 0, y_ = 0;
  bool has_ = false;
};

}  // namespace korvane
