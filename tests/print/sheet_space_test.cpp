// The page's free space looks only at the lines and texts near the place asked about, yet must
// answer every question as testing all of them answers it: labels are placed by these answers,
// so one answer that differs moves a label. Random pages and questions are put to both, with
// the cases where the tests are closest: boxes and segments that touch exactly, or miss by the
// least a double can, things on the borders of the index's cells, off the page, far away, not
// finite, upside down.
#include "print/sheet_space.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace korvane::print {
namespace {

// Every line and text tested.
class EveryItem {
 public:
  void AddLine(double x1, double y1, double x2, double y2) { lines_.push_back({x1, y1, x2, y2}); }
  void AddText(const InkBox& b) { texts_.push_back(b); }
  void Reserve(const InkBox& b) { reserved_.push_back(b); }
  void DropReservations() { reserved_.clear(); }
  void Clear() {
    lines_.clear();
    texts_.clear();
    reserved_.clear();
  }
  bool IsFree(const InkBox& box, std::size_t linesUpTo, double margin) const {
    const InkBox g{box.x1 - margin, box.y1 - margin, box.x2 + margin, box.y2 + margin};
    for (std::size_t i = 0; i < std::min(linesUpTo, lines_.size()); ++i) {
      const InkBox& l = lines_[i];
      if (SegmentCrosses(l.x1, l.y1, l.x2, l.y2, g)) return false;
    }
    for (const auto* boxes : {&texts_, &reserved_}) {
      for (const InkBox& t : *boxes) {
        if (g.x2 > t.x1 && t.x2 > g.x1 && g.y2 > t.y1 && t.y2 > g.y1) return false;
      }
    }
    return true;
  }
  bool LineIsFree(double x1, double y1, double x2, double y2) const {
    for (const InkBox& t : texts_) {
      if (SegmentCrosses(x1, y1, x2, y2, t)) return false;
    }
    return true;
  }
  std::size_t Lines() const { return lines_.size(); }

 private:
  std::vector<InkBox> lines_, texts_, reserved_;
};

// Coordinates that make the closest cases: a lattice (so that edges meet exactly, as the labels'
// trial moves of 20 and 80 twips make them meet), the borders of the index's cells of 256 twips,
// a neighbour one unit in the last place away, and now and then a value off the page, far away or
// not finite.
class Coordinates {
 public:
  Coordinates(unsigned seed, double width, double height) : rng_(seed), w_(width), h_(height) {}

  double X() { return Value(w_); }
  double Y() { return Value(h_); }
  double Near(double v) {
    switch (Pick(6)) {
      case 0:
        return std::nextafter(v, std::numeric_limits<double>::infinity());
      case 1:
        return std::nextafter(v, -std::numeric_limits<double>::infinity());
      case 2:
        return v + 20 * (Pick(21) - 10.0);
      default:
        return v;
    }
  }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, std::max(n, 1) - 1)(rng_); }
  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

 private:
  double Value(double extent) {
    switch (Pick(40)) {
      case 0:
        return std::numeric_limits<double>::quiet_NaN();
      case 1:
        return Pick(2) ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
      case 2:
        return (Pick(2) ? 1 : -1) * Uniform(1e6, 1e9);  // far off, beyond what the index holds
      case 3:
        return (Pick(2) ? 1 : -1) * 1e7;
      case 4:
      case 5:
      case 6:
        return Uniform(-3000, extent + 3000);  // off the page, round it
      case 7:
      case 8:
      case 9:
      case 10:
        return Near(256.0 * Pick(static_cast<int>(extent / 256) + 2));
      case 11:
      case 12:
      case 13:
      case 14:
      case 15:
      case 16:
        return Uniform(0, extent);
      default:
        return Near(5.0 * Pick(static_cast<int>(extent / 5)));
    }
  }

  std::mt19937 rng_;
  double w_, h_;
};

struct Tally {
  int free = 0, taken = 0;
};

// One page: lines, texts and reservations added to both in turn with questions between, some of
// them about the very points and edges just added.
void CompareOnPage(unsigned seed, double width, double height, Tally& boxes, Tally& lines) {
  Coordinates c(seed, width, height);
  SheetSpace indexed(width, height);
  EveryItem all;
  std::vector<double> xs = {0}, ys = {0};  // coordinates used so far, to touch again
  auto x = [&] {
    return c.Pick(3) == 0 ? c.Near(xs[static_cast<std::size_t>(c.Pick(static_cast<int>(xs.size())))]) : c.X();
  };
  auto y = [&] {
    return c.Pick(3) == 0 ? c.Near(ys[static_cast<std::size_t>(c.Pick(static_cast<int>(ys.size())))]) : c.Y();
  };
  auto box = [&] {
    InkBox b{x(), y(), 0, 0};
    if (c.Pick(20) == 0) {  // any corners, upside down too
      b.x2 = x();
      b.y2 = y();
    } else {  // a text's size, now and then a mere point
      b.x2 = c.Pick(10) == 0 ? b.x1 : b.x1 + 20 * c.Pick(100);
      b.y2 = c.Pick(10) == 0 ? b.y1 : b.y1 + 5 * c.Pick(60);
    }
    return b;
  };
  auto describe = [](const InkBox& b) {
    std::ostringstream s;
    s.precision(17);
    s << "(" << b.x1 << ", " << b.y1 << ") (" << b.x2 << ", " << b.y2 << ")";
    return s.str();
  };

  for (int step = 0; step < 1500; ++step) {
    const int what = c.Pick(100);
    if (what < 12) {
      InkBox l{x(), y(), 0, 0};
      switch (c.Pick(5)) {
        case 0:  // level
          l.x2 = x();
          l.y2 = l.y1;
          break;
        case 1:  // upright
          l.x2 = l.x1;
          l.y2 = y();
          break;
        case 2:  // short, as the outlines' and leaders' steps are
          l.x2 = l.x1 + c.Uniform(-300, 300);
          l.y2 = l.y1 + c.Uniform(-300, 300);
          break;
        default:
          l.x2 = x();
          l.y2 = y();
      }
      indexed.AddLine(l.x1, l.y1, l.x2, l.y2);
      all.AddLine(l.x1, l.y1, l.x2, l.y2);
      xs.insert(xs.end(), {l.x1, l.x2});
      ys.insert(ys.end(), {l.y1, l.y2});
    } else if (what < 18) {
      const InkBox t = box();
      indexed.AddText(t);
      all.AddText(t);
      xs.insert(xs.end(), {t.x1, t.x2});
      ys.insert(ys.end(), {t.y1, t.y2});
    } else if (what < 19) {
      const InkBox r = box();
      indexed.Reserve(r);
      all.Reserve(r);
    } else if (what < 20) {
      indexed.DropReservations();
      all.DropReservations();
    } else if (what < 21 && c.Pick(4) == 0) {
      indexed.Clear();
      all.Clear();
    } else if (what < 60) {
      const InkBox q = box();
      const double margin = std::vector<double>{10, 5, 0, 0.5}[static_cast<std::size_t>(c.Pick(4))];
      const std::size_t upTo = c.Pick(4) == 0
                                   ? std::numeric_limits<std::size_t>::max()
                                   : static_cast<std::size_t>(c.Pick(static_cast<int>(all.Lines()) + 2));
      const bool expected = all.IsFree(q, upTo, margin);
      ++(expected ? boxes.free : boxes.taken);
      ASSERT_EQ(indexed.IsFree(q, upTo, margin), expected)
          << "seed " << seed << " step " << step << ": box " << describe(q) << " margin " << margin
          << " lines up to " << upTo;
    } else {
      InkBox s{x(), y(), 0, 0};
      if (c.Pick(2) == 0) {
        s.x2 = s.x1 + c.Uniform(-2500, 2500);
        s.y2 = c.Pick(3) == 0 ? s.y1 : s.y1 + c.Uniform(-900, 900);
      } else {
        s.x2 = x();
        s.y2 = y();
      }
      const bool expected = all.LineIsFree(s.x1, s.y1, s.x2, s.y2);
      ++(expected ? lines.free : lines.taken);
      ASSERT_EQ(indexed.LineIsFree(s.x1, s.y1, s.x2, s.y2), expected)
          << "seed " << seed << " step " << step << ": segment " << describe(s);
    }
  }
}

TEST(SheetSpace, AnswersAsTestingEveryLineAndText) {
  struct Page {
    double width, height;
  };
  // A4 in twips, a page that ends inside a cell, and pages smaller than one cell.
  for (const Page page : {Page{11906, 16838}, Page{11000, 15999.5}, Page{100, 50}, Page{0, 0}}) {
    Tally boxes, lines;
    for (unsigned seed = 1; seed <= 12; ++seed) {
      CompareOnPage(seed, page.width, page.height, boxes, lines);
      if (HasFatalFailure()) return;
    }
    // Both answers come up often, so neither kind of fault goes unseen.
    EXPECT_GT(std::min(boxes.free, boxes.taken), 1000)
        << page.width << " " << boxes.free << " " << boxes.taken;
    EXPECT_GT(std::min(lines.free, lines.taken), 1000)
        << page.width << " " << lines.free << " " << lines.taken;
  }
}

// Exact touching, where the clipping test's comparisons decide: a segment ending on a box's edge or
// running along it touches the box; a box whose grown edge meets a text's edge does not overlap it;
// both on the border of the index's cells.
TEST(SheetSpace, TouchingOnTheBordersOfCells) {
  SheetSpace space(11906, 16838);
  space.AddLine(0, 512, 512, 512);       // ends at a cell's corner
  space.AddText({768, 256, 1024, 512});  // a text filling a cell
  struct Case {
    InkBox box;
    double margin;
    bool free;
  };
  for (const Case& k : {
           Case{{522, 522, 600, 600}, 10, false},      // its grown corner on the line's end
           Case{{522.0001, 400, 600, 600}, 10, true},  // just past the end
           Case{{100, 522, 200, 600}, 10, false},      // its grown edge on the line
           Case{{100, 522.0001, 200, 600}, 10, true},
           Case{{1034, 300, 1100, 400}, 10, true},  // its grown edge on the text's edge: no overlap
           Case{{1033.9999, 100, 1100, 300}, 10, false},
       }) {
    EXPECT_EQ(space.IsFree(k.box, 100, k.margin), k.free)
        << k.box.x1 << " " << k.box.y1 << " " << k.box.x2 << " " << k.box.y2;
  }
  EXPECT_FALSE(space.LineIsFree(1024, 512, 1300, 700));  // from the text's corner
  EXPECT_FALSE(space.LineIsFree(700, 256, 800, 256));    // along its top into it
  EXPECT_TRUE(space.LineIsFree(700, 255.9999, 1100, 255.9999));
  EXPECT_TRUE(space.IsFree({522, 522, 600, 600}, 0, 10));  // the line not counted
}

}  // namespace
}  // namespace korvane::print
