// Recording printer for the tests of the printed sheets.
#include "platform/headless/recording_print_surface.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvane {

namespace {

RecordingPrintSurface::Call Make(RecordingPrintSurface::Op op) {
  RecordingPrintSurface::Call c;
  c.op = op;
  return c;
}

}  // namespace

// Without another printer to measure by, the width is a plain sum: with the default font "a b"
// gives 120 + 60 + 120 = 300. Nothing is kerned or rounded, so a test can work out positions by
// hand.
double RecordingPrintSurface::TextWidth(const std::string& text) const {
  if (measures_ != nullptr) return measures_->TextWidth(text);
  double w = 0;
  for (unsigned char ch : text) {
    if (ch == ' ') {
      w += blankWidth_;
    } else if ((ch & 0xC0) != 0x80) {
      // Continuation bytes have the top bits 10 and add nothing: "é" is the two bytes C3 A9 and
      // counts once, 120 wide.
      w += charWidth_;  // one character per UTF-8 lead byte
    }
  }
  return w;
}

double RecordingPrintSurface::TextHeight(const std::string& text) const {
  if (measures_ != nullptr) return measures_->TextHeight(text);
  return lineHeight_;
}

void RecordingPrintSurface::Record(Call c) {
  // A negative failAt_ never fails. The count does not advance on a throw, so once the limit is
  // reached each later call throws as well: with failAt_ 2, calls 0 and 1 are recorded and the
  // rest fail. The callers move the position or the page only after Record returns, so a failed
  // call leaves both as they were.
  if (failAt_ >= 0 && callCount_ >= failAt_) throw PrintError(failure_);
  ++callCount_;
  c.width = width_;
  c.style = style_;
  // EndDoc alone does not start a job, so Pages() stays 0 when nothing was drawn.
  if (c.op != Op::EndDoc) started_ = true;
  // NewPage raises page_ after recording, so its own entry carries the page it ejects.
  c.page = page_;
  calls_.push_back(std::move(c));
}

void RecordingPrintSurface::Point(double x, double y) {
  Call c = Make(Op::Point);
  c.x1 = x;
  c.y1 = y;
  Record(std::move(c));
  curX_ = x;
  curY_ = y;
}

void RecordingPrintSurface::LineTo(double x, double y) {
  Call c = Make(Op::Line);
  c.x1 = curX_;
  c.y1 = curY_;
  c.x2 = x;
  c.y2 = y;
  Record(std::move(c));
  curX_ = x;
  curY_ = y;
}

void RecordingPrintSurface::Box(double x1, double y1, double x2, double y2) {
  Call c = Make(Op::Box);
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  Record(std::move(c));
  curX_ = x2;
  curY_ = y2;
}

void RecordingPrintSurface::Print(const std::string& text, bool endLine) {
  Call c = Make(Op::Text);
  c.x1 = curX_;
  c.y1 = curY_;
  c.x2 = curX_ + TextWidth(text);
  c.y2 = curY_ + TextHeight(text);
  c.text = text;
  c.endLine = endLine;
  Record(std::move(c));
  if (endLine) {
    curX_ = 0;
    curY_ += TextHeight(text);
  } else {
    curX_ += TextWidth(text);
  }
}

void RecordingPrintSurface::NewPage() {
  Record(Make(Op::NewPage));
  ++page_;
  curX_ = 0;
  curY_ = 0;
}

void RecordingPrintSurface::EndDoc() {
  Record(Make(Op::EndDoc));
  ++endDocs_;
  curX_ = 0;
  curY_ = 0;
}

std::vector<RecordingPrintSurface::Call> RecordingPrintSurface::Of(Op op) const {
  std::vector<Call> out;
  for (const Call& c : calls_) {
    if (c.op == op) out.push_back(c);
  }
  return out;
}

int RecordingPrintSurface::Count(Op op) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [op](const Call& c) { return c.op == op; }));
}

std::vector<std::string> RecordingPrintSurface::Texts() const {
  std::vector<std::string> out;
  for (const Call& c : calls_) {
    if (c.op == Op::Text && !c.text.empty()) out.push_back(c.text);
  }
  return out;
}

std::vector<std::string> RecordingPrintSurface::TextLines(int page) const {
  // ys and lines run in parallel: ys[i] is the height at which lines[i] was first printed.
  std::vector<double> ys;
  std::vector<std::string> lines;
  for (const Call& c : calls_) {
    if (c.op != Op::Text || c.page != page) continue;
    // Heights are sums of doubles, so texts less than half a twip from a line's first text belong
    // to that line: 240 and 240.3 join, 240 and 480 do not.
    auto at = std::find_if(ys.begin(), ys.end(), [&](double y) { return std::abs(y - c.y1) < 0.5; });
    if (at == ys.end()) {
      ys.push_back(c.y1);
      lines.push_back(c.text);
    } else {
      lines[static_cast<std::size_t>(at - ys.begin())] += c.text;
    }
  }
  return lines;
}

}  // namespace korvane
