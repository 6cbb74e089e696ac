// What is already printed on a page, so that a text can be placed where no line runs through it
// and no other text lies under it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/print_surface.h"

namespace korvane::print {

// The part of a text's line that carries ink: without the blanks at its ends, from a little below
// the top of the line (room above the capitals) to the bottom of the descenders.
struct InkBox {
  double x1, y1, x2, y2;
};

// A text's measures, taken once for every place the text is tried at: the width of its leading
// blanks, the width up to the end of its last character that is not a blank, and its line height.
struct TextMeasures {
  bool blank = true;  // nothing but blanks: no ink at all
  double lead = 0, end = 0, height = 0;
};
TextMeasures MeasureText(const PrintSurface& p, const std::string& text);
InkBox InkAt(const TextMeasures& m, double x, double y);
InkBox TextInk(const PrintSurface& p, const std::string& text, double x, double y);

// Whether the segment (x1, y1)-(x2, y2) passes through the box.
bool SegmentCrosses(double x1, double y1, double x2, double y2, const InkBox& box);

// The lines and texts are kept in a grid of cells over the page as well, so that a question
// looks only at what lies near the place asked about; the answers are those of testing every
// line and text.
class SheetSpace {
 public:
  // The page: lines and texts off it are held in the cells along its border.
  SheetSpace(double pageWidth, double pageHeight);

  void Clear();
  void AddLine(double x1, double y1, double x2, double y2);
  void AddText(const InkBox& box);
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
  struct CellRange {
    int c0, c1, r0, r1;
  };
  int Column(double x) const;
  int Row(double y) const;
  CellRange CellsOf(const InkBox& box) const;
  // Calls f with each cell that the segment passes through or comes near.
  template <typename F>
  void SegmentCells(double x1, double y1, double x2, double y2, F f) const;
  bool BoxIsFreeScanningAll(const InkBox& grown, std::size_t linesUpTo) const;
  bool LineIsFreeScanningAll(double x1, double y1, double x2, double y2) const;
  // A new number for the marks that keep an item found in several cells from being tested twice.
  std::uint32_t NextQuery() const;

  int columns_, rows_;
  std::vector<InkBox> lines_;  // segments as (x1, y1) to (x2, y2)
  std::vector<InkBox> texts_;
  std::vector<InkBox> reserved_;
  // Per cell, a list of the lines or texts (their numbers, the last added first) that pass through
  // or near it: the first entry's place in the entries, each entry the place of the next (kEnd
  // ends the list). The few that cannot be put in cells (far off the page, not finite) are tested
  // every time.
  struct Entry {
    std::uint32_t item, next;
  };
  static constexpr std::uint32_t kEnd = 0xFFFFFFFF;
  struct Cells {
    std::vector<std::uint32_t> first;
    std::vector<Entry> entries;
    void Add(std::size_t cell, std::uint32_t item) {
      entries.push_back({item, first[cell]});
      first[cell] = static_cast<std::uint32_t>(entries.size() - 1);
    }
  };
  Cells lineCells_, textCells_;
  std::vector<std::uint32_t> uncelledLines_, uncelledTexts_;
  mutable std::vector<std::uint32_t> lineSeen_, textSeen_;
  mutable std::uint32_t query_ = 0;
};

}  // namespace korvane::print
