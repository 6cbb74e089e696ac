// The printer: one print job drawn in twips (1/1440 inch), y growing downwards, the origin at the
// top-left corner of the page's printable area. The print sheets draw only through this service.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/canvas.h"  // LineStyle: 0 solid, 1 dashed, 2 dotted

namespace korvane {

// A printing failure (no printer, a printer fault, a file that cannot be written). what() is the
// system's description of it.
class PrintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every drawing call may throw PrintError. A job in which nothing was drawn prints no page.
class PrintSurface {
 public:
  virtual ~PrintSurface() = default;

  // The printable page, whole twips.
  virtual long PageWidth() const = 0;
  virtual long PageHeight() const = 0;

  // Print position: the top-left corner of the next text. Moved by points, lines, boxes and texts.
  virtual double CurrentX() const = 0;
  virtual double CurrentY() const = 0;
  virtual void SetCurrentX(double x) = 0;
  virtual void SetCurrentY(double y) = 0;

  // Measures in the current font.
  virtual double TextWidth(const std::string& text) const = 0;
  virtual double TextHeight(const std::string& text) const = 0;
  // Width of one character column of the current font (its average character width).
  virtual double ColumnWidth() const = 0;

  // Line width (1 the finest line, 4 a heavy one) and line style, for what follows.
  virtual void SetLineWidth(int width) = 0;
  virtual void SetLineStyle(LineStyle style) = 0;

  // A point at (x, y), which becomes the print position.
  virtual void Point(double x, double y) = 0;
  // A line from the print position to (x, y), which becomes the print position.
  virtual void LineTo(double x, double y) = 0;
  // A rectangle outline with corners (x1, y1) and (x2, y2); the print position ends at (x2, y2).
  virtual void Box(double x1, double y1, double x2, double y2) = 0;
  // A text with its top-left corner at the print position. With endLine the position moves to
  // x = 0 of the next text line, otherwise right after the text on the same line.
  virtual void Print(const std::string& text, bool endLine) = 0;

  // Ejects the page and starts the next one; the print position goes to its top-left corner.
  virtual void NewPage() = 0;
  // Ejects the last page and ends the job; drawing after it starts the next job.
  virtual void EndDoc() = 0;
};

}  // namespace korvane
