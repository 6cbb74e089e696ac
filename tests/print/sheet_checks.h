// Checks of a printed sheet as a reader sees it: every mark on the page, no two texts on top of
// each other, no line through a text.
#pragma once

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/recording_print_surface.h"

namespace korvane::sheet_check {

// Where the ink of a text lies: its characters without the blanks at either end, from a little
// below the top of its line (room above the capitals) to the bottom of its descenders.
struct InkBox {
  double x1, y1, x2, y2;
};

inline InkBox Ink(const RecordingPrintSurface& p, const RecordingPrintSurface::Call& t) {
  const std::size_t first = t.text.find_first_not_of(' ');
  const std::size_t last = t.text.find_last_not_of(' ');
  const double h = t.y2 - t.y1;
  InkBox box{t.x1 + p.TextWidth(t.text.substr(0, first)), t.y1 + 0.15 * h,
             t.x2 - p.TextWidth(t.text.substr(last + 1)), t.y1 + 0.9 * h};
  return box;
}

// Whether the segment (x1, y1)-(x2, y2) passes through the box (Liang-Barsky clipping).
inline bool SegmentCrosses(double x1, double y1, double x2, double y2, const InkBox& b) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {x1 - b.x1, b.x2 - x1, y1 - b.y1, b.y2 - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    if (t0 > t1) return false;
  }
  return true;
}

// Everything a reader would object to on the printed pages, one line each; empty when the
// sheets read cleanly. Without linesThroughTexts only texts on top of texts and marks off the
// page count.
inline std::vector<std::string> SheetProblems(const RecordingPrintSurface& p, bool linesThroughTexts = true) {
  using Op = RecordingPrintSurface::Op;
  std::vector<std::string> problems;
  const double w = static_cast<double>(p.PageWidth()), h = static_cast<double>(p.PageHeight());
  auto where = [](const RecordingPrintSurface::Call& c) {
    std::ostringstream s;
    s << "page " << c.page << " (" << std::lround(c.x1) << ", " << std::lround(c.y1) << ")";
    return s.str();
  };
  auto inside = [&](double x, double y) { return x >= 0 && x <= w && y >= 0 && y <= h; };

  std::vector<RecordingPrintSurface::Call> texts;
  for (const auto& c : p.Calls()) {
    if (c.op == Op::Text && c.text.find_first_not_of(' ') != std::string::npos) texts.push_back(c);
    if ((c.op == Op::Point && !inside(c.x1, c.y1)) ||
        ((c.op == Op::Line || c.op == Op::Box) && (!inside(c.x1, c.y1) || !inside(c.x2, c.y2))) ||
        (c.op == Op::Text && (!inside(c.x1, c.y1) || !inside(c.x2, c.y2))))
      problems.push_back("off the page: " + where(c) + " '" + c.text + "'");
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const InkBox a = Ink(p, texts[i]);
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      if (texts[i].page != texts[j].page) continue;
      const InkBox b = Ink(p, texts[j]);
      if (a.x2 > b.x1 && b.x2 > a.x1 && a.y2 > b.y1 && b.y2 > a.y1)
        problems.push_back("texts overlap: '" + texts[i].text + "' " + where(texts[i]) + " and '" +
                           texts[j].text + "' " + where(texts[j]));
    }
    for (const auto& c : p.Calls()) {
      if (!linesThroughTexts) break;
      if (c.page != texts[i].page) continue;
      bool crosses = false;
      if (c.op == Op::Line) crosses = SegmentCrosses(c.x1, c.y1, c.x2, c.y2, a);
      if (c.op == Op::Box)
        crosses = SegmentCrosses(c.x1, c.y1, c.x2, c.y1, a) || SegmentCrosses(c.x2, c.y1, c.x2, c.y2, a) ||
                  SegmentCrosses(c.x2, c.y2, c.x1, c.y2, a) || SegmentCrosses(c.x1, c.y2, c.x1, c.y1, a);
      if (crosses) {
        problems.push_back("line through '" + texts[i].text + "' " + where(texts[i]) + ": (" +
                           std::to_string(std::lround(c.x1)) + ", " + std::to_string(std::lround(c.y1)) +
                           ") to (" + std::to_string(std::lround(c.x2)) + ", " +
                           std::to_string(std::lround(c.y2)) + ")");
        break;
      }
    }
  }
  return problems;
}

}  // namespace korvane::sheet_check
