// The drawing area of the windows: a user coordinate scale over a persistent backing image.
// Coordinates are in the user scale set by SetScale (display units); sizes in window units (twips).
#pragma once

#include <cstdint>
#include <string>

namespace korvane {

// Colour value as the windows store it: red + 256 green + 65536 blue.
using Colour = std::int32_t;
constexpr Colour Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr int RedOf(Colour c) { return c & 0xff; }
constexpr int GreenOf(Colour c) { return (c >> 8) & 0xff; }
constexpr int BlueOf(Colour c) { return (c >> 16) & 0xff; }

enum class LineStyle { Solid = 0, Dash = 1, Dot = 2 };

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

}  // namespace korvane
