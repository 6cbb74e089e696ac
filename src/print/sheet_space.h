// What is already printed on a page, so that a text can be placed where no line runs through it
// and no other text lies under it.
#pragma once

#include <string>
#include <vector>

#include "platform/print_surface.h"

namespace korvane::print {

// The part of a text's line that carries ink: without the blanks at its ends, from a little below
// the top of the line (room above the capitals) to the bottom of the descenders.
struct InkBox {
  double x1, y1, x2, y2;
};
InkBox TextInk(const PrintSurface& p, const std::string& text, double x, double y);

// Whether the segment (x1, y1)-(x2, y2) passes through the box.
bool SegmentCrosses(double x1, double y1, double x2, double y2, const InkBox& box);

class SheetSpace {
 public:
  void Clear() {
    lines_.clear();
    texts_.clear();
    reserved_.clear();
  }
  void AddLine(double x1, double y1, double x2, double y2) { lines_.push_back({x1, y1, x2, y2}); }
  void AddText(const InkBox& box) { texts_.push_back(box); }
  // Room kept for a leader still to come: texts keep off it until the reservations are dropped.
  void Reserve(const InkBox& box) { reserved_.push_back(box); }
  void DropReservations() { reserved_.clear(); }
  // Lines added from here on (a label's own leader) do not count against the next IsFree.
  std::size_t Mark() const { return lines_.size(); }
  // Whether the box, grown by margin, is free of the lines added before `linesUpTo`, of the texts
  // and of the reserved room.
  bool IsFree(const InkBox& box, std::size_t linesUpTo, double margin = 10) const;
  // Whether the segment keeps off every text.
  bool LineIsFree(double x1, double y1, double x2, double y2) const;

 private:
  std::vector<InkBox> lines_;  // segments as (x1, y1) to (x2, y2)
  std::vector<InkBox> texts_;
  std::vector<InkBox> reserved_;
};

}  // namespace korvane::print
