// The cutting-plan sheet. The roll is drawn in strips across the page, each a whole number of
// metres long at a round scale, one strip below the other; a page holds whole strips, so that every
// page starts at a metre mark. The table of the panels follows the last strip.
#include "print/cloth_plan_sheet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/cloth_plan_lines.h"
#include "model/vb_numerics.h"
#include "print/sheet_space.h"

namespace korvane::print {

namespace {

using geometry::PanelOnRoll;

struct Texts {
  const char *title, *scale, *clothWidth, *rollLength, *panelArea, *yield, *lowerBound, *lowerBoundNote;
  const char *legendLines, *legendStart, *noPanel;
  const char *tableTitle, *panel, *start, *length, *width, *area, *turnedHead, *yes, *no, *tooWide, *total;
};

constexpr Texts kEnglish{"Cutting plan of sail: ",
                         "Scale 1:",
                         "Cloth width",
                         "Roll length used",
                         "Panel area",
                         "Yield",
                         "Lower bound",
                         "(panel area / cloth width: the least roll any plan can use)",
                         "Solid: cutting line (seam allowance included); dotted: seam line.",
                         "Above the roll, n: 1234 mm: panel n starts 1234 mm from the start of the roll.",
                         "No panel is developed.",
                         "The panels on the roll: start and length along it, width across it",
                         "Panel",
                         "Start (mm)",
                         "Length (mm)",
                         "Width (mm)",
                         "Area (m2)",
                         "Turned",
                         "yes",
                         "no",
                         "wider than the cloth",
                         "Total"};

constexpr Texts kFrench{
    "Plan de coupe de la voile : ",
    "Échelle 1:",
    "Largeur du tissu",
    "Longueur de rouleau utilisée",
    "Surface des panneaux",
    "Rendement",
    "Minimum",
    "(surface / largeur du tissu : le moins de rouleau possible)",
    "Trait plein : ligne de coupe (couture comprise) ; pointillé : ligne de couture.",
    "Au-dessus du rouleau, n : 1234 mm : le panneau n commence à 1234 mm du début du rouleau.",
    "Aucun panneau n'est développé.",
    "Les panneaux sur le rouleau : début et longueur le long du rouleau, largeur en travers",
    "Panneau",
    "Début (mm)",
    "Longueur (mm)",
    "Largeur (mm)",
    "Surface (m2)",
    "Retourné",
    "oui",
    "non",
    "plus large que le tissu",
    "Total"};

std::string Mm(double v) {
  return FormatPattern(v, "0") + " mm";
}
std::string SquareMetres(double mm2) {
  return FormatPattern(mm2 / 1e6, "0.00") + " m2";
}

class Sheet {
 public:
  Sheet(const SailDesign& d, const geometry::ClothPlan& plan, PrintSurface& p)
      : d_(d),
        plan_(plan),
        p_(p),
        t_(d.Language == 0 ? kFrench : kEnglish),
        w_(static_cast<double>(p.PageWidth())),
        h_(static_cast<double>(p.PageHeight())),
        space_(w_, h_) {
    for (const geometry::PlacedPanel& placed : plan.panels)
      lines_.push_back(geometry::PanelLinesOnRoll(d, placed));
  }

  void Run() {
    th_ = p_.TextHeight("0");
    left_ = 0.05 * w_;
    y_ = 0.02 * h_;
    Header();
    if (plan_.panels.empty()) {
      Text(left_, y_, t_.noPanel);
    } else {
      Strips();
      Table();
    }
    p_.EndDoc();
  }

 private:
  // --- what every mark goes through ---

  static bool OnPaper(double x, double y) { return std::isfinite(x) && std::isfinite(y); }
  void Segment(double x1, double y1, double x2, double y2) {
    if (!OnPaper(x1, y1) || !OnPaper(x2, y2)) return;
    p_.SetCurrentX(x1);
    p_.SetCurrentY(y1);
    p_.LineTo(x2, y2);
    space_.AddLine(x1, y1, x2, y2);
  }
  void Text(double x, double y, const std::string& text) {
    if (!OnPaper(x, y)) return;
    space_.AddText(TextInk(p_, text, x, y));
    p_.SetCurrentX(x);
    p_.SetCurrentY(y);
    p_.Print(text, false);
  }
  // A text line at the left margin; y_ moves to the next line.
  void TextLine(const std::string& text) {
    Text(left_, y_, text);
    y_ += th_;
  }
  void NewPage() {
    p_.NewPage();
    space_.Clear();
    ++page_;
    y_ = 0.02 * h_;
    TextLine(std::string(t_.title) + d_.SailName);
    TextLine("page " + NumberText(page_));
    y_ += th_;
  }

  // --- the header of the first page ---

  void Header() {
    TextLine(kProgramTitle);
    TextLine(std::string(t_.title) + d_.SailName);
    TextLine("page " + NumberText(page_));
    y_ += th_ / 2;
    const std::pair<const char*, std::string> figures[] = {
        {t_.clothWidth, Mm(plan_.clothWidth)},
        {t_.rollLength, Mm(plan_.rollLength)},
        {t_.panelArea, SquareMetres(plan_.panelArea)},
        {t_.yield, FormatPattern(100 * plan_.yield, "0.0") + " %"},
        {t_.lowerBound, Mm(plan_.lowerBound)},
    };
    double labels = 0;
    for (const auto& f : figures) labels = std::max(labels, p_.TextWidth(std::string(f.first) + "  "));
    const double indent = left_ + p_.TextWidth("  ");
    for (const auto& [label, value] : figures) {
      Text(indent, y_, label);
      Text(indent + labels, y_, "= " + value);
      y_ += th_;
    }
    Text(indent + labels + p_.TextWidth("= "), y_, t_.lowerBoundNote);
    y_ += th_;
    y_ += th_ / 2;
    ChooseScale();
    if (!plan_.panels.empty()) {
      TextLine(t_.scale + std::to_string(scale_) + "; " + t_.legendLines);
      TextLine(t_.legendStart);
    }
    y_ += th_;
  }

  // The largest round scale at which a strip of whole metres fills most of the page's width and the
  // cloth's width takes at most a fifth of the page's height.
  void ChooseScale() {
    const double twipsPerMm = 1440 / 25.4;
    const double across = 0.9 * w_;
    const double cloth = std::isfinite(plan_.clothWidth) ? std::max(plan_.clothWidth, 1.0) : 1.0;
    for (const int scale : {10, 20, 25, 50, 100, 200, 500, 1000}) {
      scale_ = scale;
      s_ = twipsPerMm / scale;
      metres_ = static_cast<int>(std::floor(across / (1000 * s_)));
      if (metres_ >= 1 && 1000 * metres_ * s_ >= 0.75 * across && cloth * s_ <= 0.2 * h_) break;
    }
    metres_ = std::max(metres_, 1);
  }

  // --- the roll in strips ---

  // Print position of roll point (x, y) in the strip from a along the roll, its lower edge at yBase.
  double Px(double x) const { return left_ + s_ * (x - a_); }
  double Py(double y) const { return yBase_ - s_ * y; }

  // The part of segment p-q from a_ to b_ along the roll.
  void ClippedSegment(PlanePoint p, PlanePoint q) {
    if (!OnPaper(p.x, p.y) || !OnPaper(q.x, q.y)) return;
    if (p.x > q.x) std::swap(p, q);
    if (q.x < a_ || p.x > b_) return;
    const auto at = [&](double x) {
      const double t = q.x > p.x ? (x - p.x) / (q.x - p.x) : 0;
      return PlanePoint{x, p.y + t * (q.y - p.y)};
    };
    const PlanePoint from = p.x < a_ ? at(a_) : p, to = q.x > b_ ? at(b_) : q;
    Segment(Px(from.x), Py(from.y), Px(to.x), Py(to.y));
  }
  void ClippedLine(const std::vector<PlanePoint>& points, bool closed) {
    for (std::size_t i = 1; i < points.size(); ++i) ClippedSegment(points[i - 1], points[i]);
    if (closed && points.size() > 2) ClippedSegment(points.back(), points.front());
  }

  void Strips() {
    const double stripLength = 1000.0 * metres_;
    const double rollLength = std::isfinite(plan_.rollLength) ? std::max(plan_.rollLength, 0.0) : 0.0;
    double extentEnd = rollLength;
    for (const PanelOnRoll& l : lines_) {
      for (const PlanePoint& q : l.cut) {
        if (std::isfinite(q.x)) extentEnd = std::max(extentEnd, q.x);
      }
    }
    extentEnd_ = extentEnd;
    // A damaged design's outline far along the roll is drawn no farther than a kilometre or so.
    const long strips = static_cast<long>(std::clamp(std::ceil(extentEnd / stripLength), 1.0, kMostStrips));
    // Room above the roll for the rows of start labels, below it for the metre marks.
    const double above = (kStartRows + 0.5) * th_, below = 1.6 * th_ + 100;
    const double stripHeight = above + s_ * plan_.clothWidth + below;
    for (long k = 0; k < strips; ++k) {
      if (y_ + stripHeight > 0.97 * h_) NewPage();
      a_ = k * stripLength;
      b_ = a_ + stripLength;
      yBase_ = y_ + above + s_ * plan_.clothWidth;
      Strip(rollLength);
      y_ += stripHeight + th_ / 2;
    }
  }

  void Strip(double rollLength) {
    // The roll: its two edges, its start and its end where they fall in this strip.
    p_.SetLineStyle(LineStyle::Solid);
    p_.SetLineWidth(1);
    const double end = std::min(b_, rollLength);
    if (end > a_) {
      Segment(Px(a_), Py(0), Px(end), Py(0));
      Segment(Px(a_), Py(plan_.clothWidth), Px(end), Py(plan_.clothWidth));
    }
    if (a_ == 0) Segment(Px(0), Py(0), Px(0), Py(plan_.clothWidth));
    if (rollLength > a_ && rollLength <= b_)
      Segment(Px(rollLength), Py(0), Px(rollLength), Py(plan_.clothWidth));
    MetreMarks();

    for (const PanelOnRoll& l : lines_) {
      p_.SetLineStyle(LineStyle::Solid);
      p_.SetLineWidth(2);
      ClippedLine(l.cut, true);
      p_.SetLineStyle(LineStyle::Dot);
      p_.SetLineWidth(1);
      ClippedLine(l.draw, false);
    }
    p_.SetLineStyle(LineStyle::Solid);
    p_.SetLineWidth(1);
    for (std::size_t i = 0; i < lines_.size(); ++i) PanelNumber(lines_[i]);
    StartLabels();
  }

  void MetreMarks() {
    const double metre = 1000 * s_;
    int every = 1;
    for (const int e : {1, 2, 5, 10, 20, 50}) {
      every = e;
      if (e * metre >= 1.5 * p_.TextWidth("000 m")) break;
    }
    for (int m = 0; m <= metres_; ++m) {
      const double x = a_ + 1000.0 * m;
      if (x > 1000 * std::ceil(extentEnd_ / 1000)) break;
      const long mark = std::lround(x / 1000);
      const double tick = mark % every == 0 ? 100 : 50;
      Segment(Px(x), Py(0), Px(x), Py(0) + tick);
      if (mark % every != 0) continue;
      const std::string text = NumberText(static_cast<double>(mark)).substr(1) + " m";
      double tx = Px(x) - p_.TextWidth(text) / 2;
      tx = std::clamp(tx, 0.0, w_ - p_.TextWidth(text));
      Text(tx, Py(0) + 120, text);
    }
  }

  // The panel's number in the part of it that this strip shows: at its label point when that is
  // here, otherwise (or when a line runs there at this scale) across the middle of the part at one
  // of the places along it, the nearest its middle first; none when the part is too small to hold
  // it clear of the lines (the start label above the roll names the panel).
  void PanelNumber(const PanelOnRoll& l) {
    const std::string number = std::to_string(l.panel + 1);
    const double tw = p_.TextWidth(number);
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (const PlanePoint& q : l.cut) {
      if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
      lo = std::min(lo, q.x);
      hi = std::max(hi, q.x);
    }
    lo = std::max(lo, a_);
    hi = std::min(hi, b_);
    if (hi <= lo) return;
    std::vector<PlanePoint> places;
    if (l.label.x >= a_ && l.label.x <= b_) places.push_back(l.label);
    for (int step = 0; step <= 18; ++step) {
      // From the middle of the part outwards, a twentieth of it at a time.
      const double f = 0.5 + (step % 2 == 0 ? 1 : -1) * ((step + 1) / 2) * 0.05;
      const double x = lo + f * (hi - lo);
      double y = 0;
      if (MiddleAcross(l.cut, x, y)) places.push_back({x, y});
    }
    for (const PlanePoint& at : places) {
      const double tx = Px(at.x) - tw / 2, ty = Py(at.y) - th_ / 2;
      if (tx < 0 || tx + tw > w_ || !space_.IsFree(TextInk(p_, number, tx, ty), space_.Mark(), 20)) continue;
      Text(tx, ty, number);
      return;
    }
  }

  // The middle of the longest stretch of the polygon on the line across the roll at x.
  static bool MiddleAcross(const std::vector<PlanePoint>& polygon, double x, double& y) {
    std::vector<double> ys;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
      const PlanePoint &p = polygon[i], &q = polygon[j];
      if ((p.x > x) != (q.x > x)) ys.push_back(p.y + (x - p.x) * (q.y - p.y) / (q.x - p.x));
    }
    std::sort(ys.begin(), ys.end());
    double best = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); i += 2) {
      if (ys[i + 1] - ys[i] > best) {
        best = ys[i + 1] - ys[i];
        y = (ys[i] + ys[i + 1]) / 2;
      }
    }
    return best > 0;
  }

  // "n: 1234 mm" above the roll at each panel's start, with a tick up from the roll's edge. The
  // ticks' room is kept first, so that no label lies on another's tick; a label that would lie on
  // another label or across one with its tick goes to the tick's other side, or a row higher.
  static constexpr int kStartRows = 3;
  static constexpr double kMostStrips = 400;
  void StartLabels() {
    std::vector<const geometry::PlacedPanel*> here;
    for (const geometry::PlacedPanel& placed : plan_.panels) {
      if (placed.start >= a_ && placed.start < b_) here.push_back(&placed);
    }
    std::stable_sort(here.begin(), here.end(),
                     [](const auto* a, const auto* b) { return a->start < b->start; });
    const double edge = Py(std::max(plan_.clothWidth, 0.0));
    for (const auto* placed : here) {
      const double x = Px(placed->start);
      space_.Reserve({x - 15, edge - 60 - kStartRows * th_, x + 15, edge});
    }
    for (const auto* placed : here) StartLabel(*placed, edge);
    space_.DropReservations();
  }
  void StartLabel(const geometry::PlacedPanel& placed, double edge) {
    const std::string text =
        std::to_string(placed.panel + 1) + (d_.Language == 0 ? " : " : ": ") + Mm(placed.start);
    const double x = Px(placed.start);
    const double tw = p_.TextWidth(text);
    for (int tries = 0; tries < 2 * kStartRows; ++tries) {
      const int row = 1 + tries / 2;
      const double ty = edge - 60 - row * th_;
      const double tx = std::clamp(tries % 2 == 0 ? x + 40 : x - 40 - tw, 0.0, w_ - tw);
      const bool last = tries == 2 * kStartRows - 1;
      if (!last && (!space_.IsFree(TextInk(p_, text, tx, ty), space_.Mark(), 20) ||
                    !space_.LineIsFree(x, edge, x, ty + th_)))
        continue;
      Segment(x, edge, x, ty + th_);
      Text(tx, ty, text);
      return;
    }
  }

  // --- the table ---

  void Table() {
    const std::vector<std::string> heads = {t_.panel, t_.start, t_.length, t_.width, t_.area, t_.turnedHead};
    std::vector<std::vector<std::string>> rows;
    for (const geometry::PlacedPanel& placed : plan_.panels) {
      std::string note = placed.turned ? t_.yes : t_.no;
      if (!placed.fits) note += std::string(" - ") + t_.tooWide;
      rows.push_back({std::to_string(placed.panel + 1), FormatPattern(placed.start, "0"),
                      FormatPattern(placed.length, "0"), FormatPattern(placed.width, "0"),
                      FormatPattern(placed.area / 1e6, "0.00"), note});
    }
    const std::vector<std::string> total = {
        t_.total, "", "", "", FormatPattern(plan_.panelArea / 1e6, "0.00"), ""};
    // Each column as wide as its widest text and two blanks; the numbers stand flush right.
    std::vector<double> right(heads.size());
    double x = left_;
    for (std::size_t c = 0; c < heads.size(); ++c) {
      double widest = p_.TextWidth(heads[c]);
      for (const auto& r : rows) widest = std::max(widest, p_.TextWidth(r[c]));
      widest = std::max(widest, p_.TextWidth(total[c]));
      x += widest + (c == 0 ? 0 : p_.TextWidth("    "));
      right[c] = x;
    }
    const auto row = [&](const std::vector<std::string>& cells) {
      for (std::size_t c = 0; c < cells.size(); ++c) {
        const bool leftAligned = c == 0 || c + 1 == cells.size();
        const double from = c == 0 ? left_ : right[c - 1] + p_.TextWidth("    ");
        if (!cells[c].empty()) Text(leftAligned ? from : right[c] - p_.TextWidth(cells[c]), y_, cells[c]);
      }
      y_ += th_;
    };
    const auto heading = [&] {
      row(heads);
      Segment(left_, y_, right.back(), y_);
      y_ += th_ / 4;
    };
    y_ += th_;
    if (y_ + 5 * th_ > 0.97 * h_) NewPage();
    TextLine(t_.tableTitle);
    y_ += th_ / 2;
    heading();
    for (const auto& r : rows) {
      if (y_ + th_ > 0.97 * h_) {
        NewPage();
        heading();
      }
      row(r);
    }
    if (y_ + 1.5 * th_ > 0.97 * h_) NewPage();
    Segment(left_, y_, right.back(), y_);
    y_ += th_ / 4;
    row(total);
  }

  const SailDesign& d_;
  const geometry::ClothPlan& plan_;
  PrintSurface& p_;
  const Texts& t_;
  const double w_, h_;
  SheetSpace space_;
  std::vector<PanelOnRoll> lines_;
  double th_ = 0, left_ = 0, y_ = 0;
  int page_ = 1;
  int scale_ = 10, metres_ = 1;
  double s_ = 0;  // print units per mm of roll
  double a_ = 0, b_ = 0, yBase_ = 0;
  double extentEnd_ = 0;  // the far end of the roll or of the farthest outline, mm
};

}  // namespace

void PrintClothPlan(const SailDesign& d, const geometry::ClothPlan& plan, PrintSurface& printer) {
  Sheet(d, plan, printer).Run();
}

}  // namespace korvane::print
