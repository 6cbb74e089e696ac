// Recording printer for the tests of the printed sheets.
#include "platform/headless/recording_print_surface.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvane {

namespace {

int CodePoints(const std::string& text) {
  int n = 0;
  for (unsigned char ch : text) {
    if ((ch & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (std::size_t k = 0; k < s.size();) {
    auto b = static_cast<unsigned char>(s[k]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int e = 1; e <= extra && k + e < s.size(); ++e) cp = (cp << 6) | (s[k + e] & 0x3F);
    out.push_back(cp);
    k += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t cp : s) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

RecordingPrintSurface::Call Make(RecordingPrintSurface::Op op) {
  RecordingPrintSurface::Call c;
  c.op = op;
  return c;
}

}  // namespace

double RecordingPrintSurface::TextWidth(const std::string& text) const {
  return charWidth_ * CodePoints(text);
}

double RecordingPrintSurface::TextHeight(const std::string&) const {
  return lineHeight_;
}

void RecordingPrintSurface::Record(Call c) {
  if (failAt_ >= 0 && callCount_ >= failAt_) throw PrintError(failure_);
  ++callCount_;
  c.width = width_;
  c.style = style_;
  if (c.op != Op::EndDoc) started_ = true;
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
  std::vector<double> ys;
  std::vector<std::string> lines;
  for (const Call& c : calls_) {
    if (c.op != Op::Text || c.page != page) continue;
    auto at = std::find_if(ys.begin(), ys.end(), [&](double y) { return std::abs(y - c.y1) < 0.5; });
    std::size_t i = static_cast<std::size_t>(at - ys.begin());
    if (at == ys.end()) {
      ys.push_back(c.y1);
      lines.emplace_back();
    }
    std::string& line = lines[i];
    // Place the text at its column, overwriting what stood there (as ink would overprint).
    auto column = static_cast<std::size_t>(std::lround(std::max(0.0, c.x1) / charWidth_));
    // Columns count code points, so that accented letters take one column.
    std::u32string wide = Decode(line);
    std::u32string text = Decode(c.text);
    if (wide.size() < column + text.size()) wide.resize(column + text.size(), U' ');
    std::copy(text.begin(), text.end(), wide.begin() + static_cast<std::ptrdiff_t>(column));
    line = Encode(wide);
  }
  return lines;
}

}  // namespace korvane
