// Free space on a printed page.
#include "print/sheet_space.h"

#include <algorithm>

namespace korvane::print {

InkBox TextInk(const PrintSurface& p, const std::string& text, double x, double y) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {x, y, x, y};
  const std::size_t last = text.find_last_not_of(' ');
  const double h = p.TextHeight(text);
  return {x + p.TextWidth(text.substr(0, first)), y + 0.15 * h, x + p.TextWidth(text.substr(0, last + 1)),
          y + 0.9 * h};
}

bool SegmentCrosses(double x1, double y1, double x2, double y2, const InkBox& b) {
  // Liang-Barsky: clip the segment's parameter range against the four sides.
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

bool SheetSpace::IsFree(const InkBox& box, std::size_t linesUpTo, double margin) const {
  const InkBox grown{box.x1 - margin, box.y1 - margin, box.x2 + margin, box.y2 + margin};
  const std::size_t n = std::min(linesUpTo, lines_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const InkBox& l = lines_[i];
    if (SegmentCrosses(l.x1, l.y1, l.x2, l.y2, grown)) return false;
  }
  for (const std::vector<InkBox>* boxes : {&texts_, &reserved_}) {
    for (const InkBox& t : *boxes) {
      if (grown.x2 > t.x1 && t.x2 > grown.x1 && grown.y2 > t.y1 && t.y2 > grown.y1) return false;
    }
  }
  return true;
}

bool SheetSpace::LineIsFree(double x1, double y1, double x2, double y2) const {
  for (const InkBox& t : texts_) {
    if (SegmentCrosses(x1, y1, x2, y2, t)) return false;
  }
  return true;
}

}  // namespace korvane::print
