// Recording drawing area of the tests.
#include "platform/headless/recording_canvas.h"

namespace korvane {

// Turns each drawing call into a log entry that tests can query afterwards, painting nothing.
// Setters update the pen state first and then log, so their own entry already carries the new
// value. Base stamps that state on a fresh entry, and the drawing methods add their coordinates
// and override the colour where one applies. Queries go through SinceLastClear and Of, which
// return copies and leave the log untouched.
RecordingCanvas::Call RecordingCanvas::Base(Op op) const {
  Call c;
  c.op = op;
  c.colour = fore_;
  c.style = style_;
  c.width = lineWidth_;
  c.xorMode = xor_;
  return c;
}

// The current position stays where it was, even if it falls outside the new scale; Clear is what
// moves it to the new corner.
void RecordingCanvas::SetScale(double left, double top, double right, double bottom) {
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  Call c = Base(Op::SetScale);
  c.x1 = left;
  c.y1 = top;
  c.x2 = right;
  c.y2 = bottom;
  calls_.push_back(c);
}

void RecordingCanvas::Clear() {
  // Like a cleared picture box, the pen goes back to the top-left corner.
  curX_ = left_;
  curY_ = top_;
  calls_.push_back(Base(Op::Clear));
}

void RecordingCanvas::SetForeColour(Colour c) {
  fore_ = c;
  calls_.push_back(Base(Op::SetForeColour));
}

void RecordingCanvas::SetLineStyle(LineStyle s) {
  style_ = s;
  Call c = Base(Op::SetLineStyle);
  c.ivalue = static_cast<int>(s);
  calls_.push_back(c);
}

void RecordingCanvas::SetLineWidth(int w) {
  lineWidth_ = w;
  Call c = Base(Op::SetLineWidth);
  c.ivalue = w;
  calls_.push_back(c);
}

void RecordingCanvas::SetXorMode(bool on) {
  xor_ = on;
  Call c = Base(Op::SetXorMode);
  c.ivalue = on ? 1 : 0;
  calls_.push_back(c);
}

void RecordingCanvas::MoveTo(double x, double y) {
  curX_ = x;
  curY_ = y;
  Call c = Base(Op::MoveTo);
  c.x1 = x;
  c.y1 = y;
  calls_.push_back(c);
}

// The colour replaces the one from Base in this entry only; fore_ keeps its value for later calls.
void RecordingCanvas::PointImpl(double x, double y, Colour colour, bool given) {
  curX_ = x;
  curY_ = y;
  Call c = Base(Op::Point);
  c.x1 = x;
  c.y1 = y;
  c.colour = colour;
  c.colourGiven = given;
  calls_.push_back(c);
}

void RecordingCanvas::LineImpl(double x1, double y1, double x2, double y2, Colour colour, bool given,
                               bool lineTo) {
  // LineTo passes the old position by value as x1 and y1, so overwriting it here does not disturb
  // the recorded start.
  curX_ = x2;
  curY_ = y2;
  Call c = Base(Op::Line);
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.colour = colour;
  c.colourGiven = given;
  c.lineTo = lineTo;
  calls_.push_back(c);
}

void RecordingCanvas::Box(double x1, double y1, double x2, double y2, Colour colour, bool filled) {
  curX_ = x2;
  curY_ = y2;
  Call c = Base(Op::Box);
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.colour = colour;
  c.colourGiven = true;
  c.filled = filled;
  calls_.push_back(c);
}

// Unlike Box and Circle, this leaves the current position alone.
void RecordingCanvas::FilledPolygon(const std::vector<CanvasPoint>& points, Colour colour) {
  Call c = Base(Op::Polygon);
  c.points = points;
  c.colour = colour;
  c.colourGiven = true;
  calls_.push_back(c);
}

void RecordingCanvas::Circle(double x, double y, double r) {
  curX_ = x;
  curY_ = y;
  Call c = Base(Op::Circle);
  c.x1 = x;
  c.y1 = y;
  c.r = r;
  calls_.push_back(c);
}

void RecordingCanvas::Print(const std::string& text, bool endLine) {
  Call c = Base(Op::Print);
  // Taken before the position advances below, so the entry holds the start of the text.
  c.x1 = curX_;
  c.y1 = curY_;
  c.text = text;
  c.endLine = endLine;
  calls_.push_back(c);
  if (endLine) {
    // The next line starts at the left edge, one text height further down the area.
    curX_ = left_;
    // The sign follows the scale's direction: with top 100 and bottom 0, y grows upwards and the
    // next line is at y - 200.
    curY_ += (bottom_ >= top_ ? 1 : -1) * TextHeight(text);
  } else {
    curX_ += (right_ >= left_ ? 1 : -1) * TextWidth(text);
  }
}

double RecordingCanvas::TextWidth(const std::string& text) const {
  // Counts bytes, so "abc" gives 270 and a multi-byte UTF-8 character counts more than once.
  return 90.0 * static_cast<double>(text.size());
}

double RecordingCanvas::TextHeight(const std::string&) const {
  return 200.0;
}

void RecordingCanvas::Refresh() {
  calls_.push_back(Base(Op::Refresh));
}

std::vector<RecordingCanvas::Call> RecordingCanvas::SinceLastClear() const {
  std::size_t from = 0;
  // Runs to the end so that the last Clear wins; i + 1 leaves the Clear itself out, and a Clear as
  // final entry gives an empty result.
  for (std::size_t i = 0; i < calls_.size(); ++i)
    if (calls_[i].op == Op::Clear) from = i + 1;
  return {calls_.begin() + static_cast<std::ptrdiff_t>(from), calls_.end()};
}

std::vector<RecordingCanvas::Call> RecordingCanvas::Of(Op op, bool sinceLastClear) const {
  std::vector<Call> out;
  for (const Call& c : sinceLastClear ? SinceLastClear() : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

int RecordingCanvas::Count(Op op, bool sinceLastClear) const {
  return static_cast<int>(Of(op, sinceLastClear).size());
}

std::vector<std::string> RecordingCanvas::Texts(bool sinceLastClear) const {
  std::vector<std::string> out;
  for (const Call& c : Of(Op::Print, sinceLastClear)) out.push_back(c.text);
  return out;
}

}  // namespace korvane
