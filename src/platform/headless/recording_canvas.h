// A drawing area without a window: it records every call with the pen state in force, so tests can
// check what was drawn (operation, coordinates, colour, text, line style and width, XOR mode).
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace korvane {

class RecordingCanvas final : public Canvas {
 public:
  enum class Op {
    SetScale,
    Clear,
    SetForeColour,
    SetLineStyle,
    SetLineWidth,
    SetXorMode,
    MoveTo,
    Point,
    Line,  // Line and LineTo both record as Line, from (x1, y1) to (x2, y2)
    Box,
    Polygon,  // FilledPolygon
    Circle,
    Print,
    Refresh,
  };

  struct Call {
    Op op;
    // Point, MoveTo: (x1, y1). Line, Box: (x1, y1) to (x2, y2). Circle: centre (x1, y1), radius r.
    // SetScale: left x1, top y1, right x2, bottom y2. Print: the position where the text starts.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0;
    Colour colour = 0;                // the colour the call draws in (the one given, else the fore colour)
    bool colourGiven = false;         // a colour was passed to the call itself
    bool lineTo = false;              // Line recorded from LineTo (it started at the current position)
    bool filled = false;              // Box
    bool endLine = false;             // Print
    std::string text;                 // Print
    std::vector<CanvasPoint> points;  // Polygon, its fill in colour
    LineStyle style = LineStyle::Solid;
    int width = 1;
    bool xorMode = false;
    int ivalue = 0;  // SetLineWidth: the width; SetXorMode: 1 on, 0 off; SetLineStyle: the style
  };

  // Default size: the drawing area of the drawing window as loaded (9000 x 7500 window).
  explicit RecordingCanvas(double width = 7000, double height = 6500)
      : width_(width), height_(height), right_(width), bottom_(height) {}

  void Resize(double width, double height) {
    width_ = width;
    height_ = height;
  }

  double Width() const override { return width_; }
  double Height() const override { return height_; }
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
  void Point(double x, double y) override { PointImpl(x, y, fore_, false); }
  void Point(double x, double y, Colour c) override { PointImpl(x, y, c, true); }
  void Line(double x1, double y1, double x2, double y2) override {
    LineImpl(x1, y1, x2, y2, fore_, false, false);
  }
  void Line(double x1, double y1, double x2, double y2, Colour c) override {
    LineImpl(x1, y1, x2, y2, c, true, false);
  }
  void LineTo(double x, double y) override { LineImpl(curX_, curY_, x, y, fore_, false, true); }
  void LineTo(double x, double y, Colour c) override { LineImpl(curX_, curY_, x, y, c, true, true); }
  void Box(double x1, double y1, double x2, double y2, Colour c, bool filled) override;
  void FilledPolygon(const std::vector<CanvasPoint>& points, Colour c) override;
  void Circle(double x, double y, double r) override;
  void Print(const std::string& text, bool endLine) override;
  // A fixed-pitch stand-in font: 90 units a character (bytes), 200 units high.
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;
  void Refresh() override;

  // The scale last set (initially window units: 0, 0 at the top-left, y downwards).
  double ScaleLeft() const { return left_; }
  double ScaleTop() const { return top_; }
  double ScaleRight() const { return right_; }
  double ScaleBottom() const { return bottom_; }
  bool XorMode() const { return xor_; }
  LineStyle CurrentLineStyle() const { return style_; }
  int LineWidth() const { return lineWidth_; }

  // Every call since construction or the last ResetLog.
  const std::vector<Call>& Calls() const { return calls_; }
  void ResetLog() { calls_.clear(); }
  // The calls of one kind, optionally only those after the last Clear.
  std::vector<Call> Of(Op op, bool sinceLastClear = false) const;
  int Count(Op op, bool sinceLastClear = false) const;
  // The calls after the last Clear (all calls when there was none).
  std::vector<Call> SinceLastClear() const;
  // The texts printed, in order.
  std::vector<std::string> Texts(bool sinceLastClear = false) const;

 private:
  Call Base(Op op) const;
  void PointImpl(double x, double y, Colour c, bool given);
  void LineImpl(double x1, double y1, double x2, double y2, Colour c, bool given, bool lineTo);

  double width_, height_;
  double left_ = 0, top_ = 0, right_, bottom_;
  Colour fore_ = 0;
  LineStyle style_ = LineStyle::Solid;
  int lineWidth_ = 1;
  bool xor_ = false;
  double curX_ = 0, curY_ = 0;
  std::vector<Call> calls_;
};

}  // namespace korvane
