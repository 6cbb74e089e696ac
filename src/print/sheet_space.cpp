// Free space on a printed page.
//
// The grid only narrows down which lines and texts a question tests; each of them is still tested
// as a scan of all of them would test it, so the answers are the same. That holds because an item
// is put in every cell it passes within kNear of, and a question looks in every cell within kNear
// of the place asked about: a segment that the clipping test finds touching a box passes within
// rounding distance of it (far below a millionth of a twip on a page), so the two always meet in
// a cell. Whatever lies too far off for that, or is not finite, is tested every time, and a
// question about such a place scans everything.
#include "print/sheet_space.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvane::print {

namespace {

constexpr double kCell = 256;  // twips; a power of two, so x / kCell is exact
constexpr double kNear = 1;    // twips
// Coordinates are put in cells up to this size: there the rounding of the tests stays far below kNear.
constexpr double kLimit = 1e7;
constexpr int kMaxCells = 1024;  // columns or rows at most

bool InRange(double v) {
  return std::abs(v) <= kLimit;  // false for NaN too
}

// A box the grid can hold: finite, near enough, and not upside down.
bool Cellable(const InkBox& b) {
  return InRange(b.x1) && InRange(b.y1) && InRange(b.x2) && InRange(b.y2) && b.x1 <= b.x2 && b.y1 <= b.y2;
}

bool Overlap(const InkBox& a, const InkBox& b) {
  return a.x2 > b.x1 && b.x2 > a.x1 && a.y2 > b.y1 && b.y2 > a.y1;
}

int CellCount(double length) {
  const double n = std::ceil(length / kCell);
  return n >= 1 ? static_cast<int>(std::min<double>(n, kMaxCells)) : 1;
}

}  // namespace

TextMeasures MeasureText(const PrintSurface& p, const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return {.blank = false,
          .lead = p.TextWidth(text.substr(0, first)),
          .end = p.TextWidth(text.substr(0, last + 1)),
          .height = p.TextHeight(text)};
}

InkBox InkAt(const TextMeasures& m, double x, double y) {
  if (m.blank) return {x, y, x, y};
  return {x + m.lead, y + 0.15 * m.height, x + m.end, y + 0.9 * m.height};
}

InkBox TextInk(const PrintSurface& p, const std::string& text, double x, double y) {
  return InkAt(MeasureText(p, text), x, y);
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

SheetSpace::SheetSpace(double pageWidth, double pageHeight)
    : columns_(CellCount(pageWidth)),
      rows_(CellCount(pageHeight)),
      lineCells_{std::vector<std::uint32_t>(
                     static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), kEnd),
                 {}},
      textCells_(lineCells_) {}

void SheetSpace::Clear() {
  lines_.clear();
  texts_.clear();
  reserved_.clear();
  for (Cells* cells : {&lineCells_, &textCells_}) {
    std::fill(cells->first.begin(), cells->first.end(), kEnd);
    cells->entries.clear();
  }
  uncelledLines_.clear();
  uncelledTexts_.clear();
  lineSeen_.clear();
  textSeen_.clear();
}

// Cells of the coordinate, clamped to the grid: what lies off the page goes to its border cells.
// (Past the clamping the coordinate is not negative, so truncation is the floor.)
int SheetSpace::Column(double x) const {
  if (!(x >= 0)) return 0;
  const double c = x / kCell;
  return c >= columns_ ? columns_ - 1 : static_cast<int>(c);
}

int SheetSpace::Row(double y) const {
  if (!(y >= 0)) return 0;
  const double r = y / kCell;
  return r >= rows_ ? rows_ - 1 : static_cast<int>(r);
}

SheetSpace::CellRange SheetSpace::CellsOf(const InkBox& b) const {
  return {Column(b.x1 - kNear), Column(b.x2 + kNear), Row(b.y1 - kNear), Row(b.y2 + kNear)};
}

template <typename F>
void SheetSpace::SegmentCells(double x1, double y1, double x2, double y2, F f) const {
  const double dx = x2 - x1, dy = y2 - y1;
  const int c0 = Column(std::min(x1, x2) - kNear), c1 = Column(std::max(x1, x2) + kNear);
  for (int c = c0; c <= c1; ++c) {
    // The part of the segment over the column (the border columns reach on without end), widened
    // by kNear, and the rows it spans, widened by kNear again.
    double t0 = 0, t1 = 1;
    if (dx != 0) {
      const double left = c == 0 ? -std::numeric_limits<double>::infinity() : c * kCell - kNear;
      const double right =
          c == columns_ - 1 ? std::numeric_limits<double>::infinity() : (c + 1) * kCell + kNear;
      t0 = (left - x1) / dx;
      t1 = (right - x1) / dx;
      if (t0 > t1) std::swap(t0, t1);
      t0 = std::clamp(t0, 0.0, 1.0);
      t1 = std::clamp(t1, 0.0, 1.0);
    }
    const double ya = y1 + t0 * dy, yb = y1 + t1 * dy;
    const int r0 = Row(std::min(ya, yb) - kNear), r1 = Row(std::max(ya, yb) + kNear);
    for (int r = r0; r <= r1; ++r) f(static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + c);
  }
}

void SheetSpace::AddLine(double x1, double y1, double x2, double y2) {
  const auto n = static_cast<std::uint32_t>(lines_.size());
  lines_.push_back({x1, y1, x2, y2});
  lineSeen_.push_back(0);
  if (!(InRange(x1) && InRange(y1) && InRange(x2) && InRange(y2))) {
    uncelledLines_.push_back(n);
    return;
  }
  SegmentCells(x1, y1, x2, y2, [&](std::size_t cell) { lineCells_.Add(cell, n); });
}

void SheetSpace::AddText(const InkBox& box) {
  const auto n = static_cast<std::uint32_t>(texts_.size());
  texts_.push_back(box);
  textSeen_.push_back(0);
  if (!Cellable(box)) {
    uncelledTexts_.push_back(n);
    return;
  }
  const CellRange r = CellsOf(box);
  for (int row = r.r0; row <= r.r1; ++row) {
    for (int c = r.c0; c <= r.c1; ++c) textCells_.Add(static_cast<std::size_t>(row) * columns_ + c, n);
  }
}

std::uint32_t SheetSpace::NextQuery() const {
  if (++query_ == 0) {
    std::fill(lineSeen_.begin(), lineSeen_.end(), 0);
    std::fill(textSeen_.begin(), textSeen_.end(), 0);
    query_ = 1;
  }
  return query_;
}

bool SheetSpace::BoxIsFreeScanningAll(const InkBox& grown, std::size_t linesUpTo) const {
  const std::size_t n = std::min(linesUpTo, lines_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const InkBox& l = lines_[i];
    if (SegmentCrosses(l.x1, l.y1, l.x2, l.y2, grown)) return false;
  }
  for (const InkBox& t : texts_) {
    if (Overlap(grown, t)) return false;
  }
  return true;
}

bool SheetSpace::IsFree(const InkBox& box, std::size_t linesUpTo, double margin) const {
  const InkBox grown{box.x1 - margin, box.y1 - margin, box.x2 + margin, box.y2 + margin};
  for (const InkBox& t : reserved_) {
    if (Overlap(grown, t)) return false;
  }
  if (!Cellable(grown)) return BoxIsFreeScanningAll(grown, linesUpTo);

  const std::uint32_t query = NextQuery();
  const CellRange r = CellsOf(grown);
  for (int row = r.r0; row <= r.r1; ++row) {
    for (int c = r.c0; c <= r.c1; ++c) {
      const std::size_t cell = static_cast<std::size_t>(row) * columns_ + c;
      for (std::uint32_t e = lineCells_.first[cell]; e != kEnd; e = lineCells_.entries[e].next) {
        const std::uint32_t i = lineCells_.entries[e].item;
        if (i >= linesUpTo || lineSeen_[i] == query) continue;
        lineSeen_[i] = query;
        const InkBox& l = lines_[i];
        if (SegmentCrosses(l.x1, l.y1, l.x2, l.y2, grown)) return false;
      }
      for (std::uint32_t e = textCells_.first[cell]; e != kEnd; e = textCells_.entries[e].next) {
        const std::uint32_t i = textCells_.entries[e].item;
        if (textSeen_[i] == query) continue;
        textSeen_[i] = query;
        if (Overlap(grown, texts_[i])) return false;
      }
    }
  }
  for (std::uint32_t i : uncelledLines_) {
    if (i >= linesUpTo) break;
    const InkBox& l = lines_[i];
    if (SegmentCrosses(l.x1, l.y1, l.x2, l.y2, grown)) return false;
  }
  for (std::uint32_t i : uncelledTexts_) {
    if (Overlap(grown, texts_[i])) return false;
  }
  return true;
}

bool SheetSpace::LineIsFreeScanningAll(double x1, double y1, double x2, double y2) const {
  for (const InkBox& t : texts_) {
    if (SegmentCrosses(x1, y1, x2, y2, t)) return false;
  }
  return true;
}

bool SheetSpace::LineIsFree(double x1, double y1, double x2, double y2) const {
  if (!(InRange(x1) && InRange(y1) && InRange(x2) && InRange(y2)))
    return LineIsFreeScanningAll(x1, y1, x2, y2);
  const std::uint32_t query = NextQuery();
  bool free = true;
  SegmentCells(x1, y1, x2, y2, [&](std::size_t cell) {
    if (!free) return;
    for (std::uint32_t e = textCells_.first[cell]; e != kEnd; e = textCells_.entries[e].next) {
      const std::uint32_t i = textCells_.entries[e].item;
      if (textSeen_[i] == query) continue;
      textSeen_[i] = query;
      if (SegmentCrosses(x1, y1, x2, y2, texts_[i])) {
        free = false;
        return;
      }
    }
  });
  if (!free) return false;
  for (std::uint32_t i : uncelledTexts_) {
    if (SegmentCrosses(x1, y1, x2, y2, texts_[i])) return false;
  }
  return true;
}

}  // namespace korvane::print
