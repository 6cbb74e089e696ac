// Panel sheets: the panels at the sail drawing's scale, one below the other, with their labelled
// coordinates placed so that neighbouring labels keep apart.
#include "print/panel_sheets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/seam_lines.h"
#include "model/vb_numerics.h"
#include "print/sail_drawing_print.h"
#include "print/sheet_space.h"

namespace korvane::print {

namespace {

// Whether panel k is sewn to one above it: its upper line is a seam, not an edge of the sail (the
// top panel's, and in the radial cut the last gore's of each section).
bool SewnAbove(const SailDesign& d, int k) {
  const std::vector<int> seams = geometry::InteriorSeamLines(d);
  return std::binary_search(seams.begin(), seams.end(), geometry::PanelSeamLines(d, k).upper);
}

class Sheets {
 public:
  Sheets(const SailDesign& d, PrintSurface& p)
      : d_(d),
        p_(p),
        w_(static_cast<double>(p.PageWidth())),
        h_(static_cast<double>(p.PageHeight())),
        space_(w_, h_) {}

  void Run() {
    s_ = static_cast<float>(-PageFit(d_, p_).yFactor);
    x0_ = static_cast<float>(p_.TextWidth(" 00") + 200);
    th_ = p_.TextHeight("0");
    Header();
    for (int k = PrintablePanels(d_) - 1; k >= 0; --k) Panel(k);
    p_.EndDoc();
  }

 private:
  // Print position of a developed point of the panel being printed.
  double Px(double x) const { return static_cast<float>(x0_ + s_ * x); }
  double Py(double y) const { return static_cast<float>(ybase_ - s_ * y); }

  // A developed point of a damaged design can lie so far off the page that its print position is
  // no longer a finite single-precision number; no such number reaches the printer: the line,
  // point or text there is left out.
  static bool OnPaper(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

  // Every line goes through Draw, so that the page knows where its lines run.
  void Draw(double x, double y) {
    if (!OnPaper(x, y)) return;
    if (!OnPaper(p_.CurrentX(), p_.CurrentY())) {
      p_.SetCurrentX(x);
      p_.SetCurrentY(y);
      return;
    }
    space_.AddLine(p_.CurrentX(), p_.CurrentY(), x, y);
    p_.LineTo(x, y);
    leaderEndX_ = x;
    leaderEndY_ = y;
  }
  void Step(double dx, double dy) { Draw(p_.CurrentX() + dx, p_.CurrentY() + dy); }
  // A leader's run towards (x, y) that would cross a text already printed goes lower, under it.
  // Returns how much lower it went.
  double DrawUnder(double x, double y) {
    double lower = 0;
    while (lower < kShift * kMaxShifts && !space_.LineIsFree(p_.CurrentX(), p_.CurrentY(), x, y + lower))
      lower += kShift;
    if (!space_.LineIsFree(p_.CurrentX(), p_.CurrentY(), x, y + lower)) lower = 0;
    Draw(x, y + lower);
    return lower;
  }
  static constexpr double kShift = 20;
  static constexpr int kMaxShifts = 40;
  void Dot(double x, double y) {
    if (!OnPaper(x, y)) return;
    p_.Point(x, y);
    leaderEndX_ = x;
    leaderEndY_ = y;
  }
  // The point a label is for: its leader starts here.
  void LabelPoint(double x, double y) {
    mark_ = space_.Mark();
    Dot(x, y);
  }
  void Text(const std::string& text, bool endLine) {
    if (!OnPaper(p_.CurrentX(), p_.CurrentY())) return;
    space_.AddText(TextInk(p_, text, p_.CurrentX(), p_.CurrentY()));
    p_.Print(text, endLine);
  }
  // Prints a label at the print position. Where a line of the page runs through that place or a
  // text lies there, the label takes the nearest free place: straight up or down (as allowed)
  // with its leader drawn on to it, else a little aside as well, with a leader from the end of the
  // one drawn to the label's side. A label with no free place near stays where it was meant to
  // be. Returns the print y it was printed at.
  enum class Away { Down, Up, Either };
  double Label(const std::string& label, Away away) {
    const double tx = p_.CurrentX(), ty = p_.CurrentY();
    double dx = 0, dy = 0;
    double ax = 0, ay = 0;  // where a sideways leader meets the label
    const TextMeasures measures = MeasureText(p_, label);
    auto fits = [&](double ox, double oy) {
      const InkBox ink = InkAt(measures, tx + ox, ty + oy);
      if (ink.x1 < 0 || ink.x2 > w_ || ink.y1 < 0 || ink.y2 > h_) return false;
      // Moved, it must keep off its own leader too.
      if (!space_.IsFree(ink, ox == 0 && oy == 0 ? mark_ : space_.Mark())) return false;
      if (ox == 0)
        return oy == 0 || space_.LineIsFree(leaderEndX_, leaderEndY_, leaderEndX_, leaderEndY_ + oy);
      // The leader meets the label's side that faces its end, or its top or bottom when the end
      // lies above or below the label.
      if (leaderEndX_ < ink.x1 || leaderEndX_ > ink.x2) {
        ax = leaderEndX_ < ink.x1 ? ink.x1 - kGap : ink.x2 + kGap;
        ay = (ink.y1 + ink.y2) / 2;
      } else {
        ax = leaderEndX_;
        ay = leaderEndY_ < ink.y1 ? ink.y1 - kGap : ink.y2 + kGap;
      }
      const InkBox inner{ink.x1 + 1, ink.y1 + 1, ink.x2 - 1, ink.y2 - 1};
      return !SegmentCrosses(leaderEndX_, leaderEndY_, ax, ay, inner) &&
             space_.LineIsFree(leaderEndX_, leaderEndY_, ax, ay);
    };
    if (!fits(0, 0)) {
      for (const Offset& o : Offsets()) {
        if ((o.dy > 0 && away == Away::Up) || (o.dy < 0 && away == Away::Down)) continue;
        if (fits(o.dx, o.dy)) {
          dx = o.dx;
          dy = o.dy;
          break;
        }
      }
      if (dx != 0 || dy != 0) {
        p_.SetCurrentX(leaderEndX_);
        p_.SetCurrentY(leaderEndY_);
        if (dx == 0) {
          Draw(leaderEndX_, leaderEndY_ + dy);
        } else {
          Draw(ax, ay);
        }
      }
    }
    p_.SetCurrentX(tx + dx);
    p_.SetCurrentY(ty + dy);
    Text(label, false);
    return ty + dy;
  }
  // Trial moves of a label, nearest first, moves up or down preferred to moves aside.
  struct Offset {
    double dx, dy;
  };
  static const std::vector<Offset>& Offsets() {
    static const std::vector<Offset> offsets = [] {
      std::vector<Offset> all;
      for (int i = -30; i <= 30; ++i) {
        for (int j = -40; j <= 40; ++j) {
          if (i != 0 || j != 0) all.push_back({80.0 * i, 20.0 * j});
        }
      }
      auto cost = [](const Offset& o) { return std::abs(o.dy) + 3 * std::abs(o.dx) + (o.dx != 0 ? 200 : 0); };
      std::stable_sort(all.begin(), all.end(),
                       [&](const Offset& a, const Offset& b) { return cost(a) < cost(b); });
      return all;
    }();
    return offsets;
  }
  static constexpr double kGap = 20;  // between a sideways leader's end and its label
  double Tw(const std::string& text) const { return p_.TextWidth(text); }

  static std::string LowerLabel(double x, double y) {
    return "X=" + FormatPattern(x, "0 ") + "; Y=" + FormatPattern(y, "0 ");
  }
  static std::string UpperLabel(double x, double y) { return " " + LowerLabel(x, y); }

  void PageLine() { Text("page " + NumberText(page_), true); }

  void Header() {
    page_ = 1;
    p_.SetCurrentX(0.5 * w_);
    p_.SetCurrentY(0.02 * h_);
    Text(kProgramTitle, true);
    p_.SetCurrentX(0.5 * w_);
    Text(d_.SailName + " ", true);
    if (d_.Language == 1 || d_.Language == 0) {
      p_.SetCurrentX(0.5 * w_);
      Text((d_.Language == 1 ? "For offset details, see file " : "Pour cotes détaillées, voir fichier ") +
               d_.SailName + ".xyz ",
           true);
    }
    p_.SetCurrentX(0.5 * w_);
    PageLine();
    p_.SetLineStyle(LineStyle::Solid);
    p_.SetLineWidth(2);
    p_.SetCurrentY(p_.CurrentY() + 200);

    const bool longBar = 0.8 * w_ > 1000 * s_ + x0_;
    const double length = longBar ? 1000 : 200;
    const double xb = static_cast<float>(0.1 * w_);
    p_.SetCurrentX(xb);
    Text(longBar ? " 1000 mm" : " 200 mm", true);
    const double y = p_.CurrentY();
    p_.Box(xb, y + 50, xb + length * s_, y + 150);
    for (double by : {y + 50, y + 150}) space_.AddLine(xb, by, xb + length * s_, by);
    ybase_ = static_cast<float>(p_.CurrentY() + 400);
  }

  void Panel(int k) {
    const auto& lx = d_.LowerLineX;
    const auto& ly = d_.LowerLineY;
    const auto& gx = d_.GuideLineX;
    const auto& gy = d_.GuideLineY;

    ybase_ = static_cast<float>(ybase_ + d_.ClothWidth * s_ + std::abs(8 * th_) + 300);
    if (0.9 * h_ + th_ < ybase_) {
      p_.NewPage();
      space_.Clear();
      ++page_;
      p_.SetCurrentX(0.5 * w_);
      p_.SetCurrentY(0.02 * h_);
      Text(d_.SailName, true);
      p_.SetCurrentX(0.5 * w_);
      PageLine();
      ybase_ = static_cast<float>(p_.CurrentY() + d_.ClothWidth * s_ + std::abs(5 * th_) + 300);
    }

    // Outline: lower edge, start part, upper seam line, end part, closing line.
    p_.SetLineWidth(3);
    p_.SetLineStyle(LineStyle::Solid);
    Dot(Px(lx(k, 5)), Py(ly(k, 5)));
    for (int j = 5; j <= 35; ++j) Draw(Px(lx(k, j)), Py(ly(k, j)));
    Dot(Px(lx(k, 5)), Py(ly(k, 5)));
    for (int j = 0; j <= 40; ++j) Draw(Px(gx(k, j)), Py(gy(k, j)));
    Draw(Px(lx(k, 35)), Py(ly(k, 35)));

    // Cutting line with the seam allowance.
    p_.SetLineWidth(1);
    p_.SetLineStyle(LineStyle::Dot);
    Dot(Px(d_.UpperLineX(k, 0)), Py(d_.UpperLineY(k, 0)));
    for (int j = 0; j <= 40; ++j) Draw(Px(d_.UpperLineX(k, j)), Py(d_.UpperLineY(k, j)));

    p_.SetLineWidth(1);
    p_.SetLineStyle(LineStyle::Solid);

    const std::string number = FormatPattern(k + 1, "0 ");
    p_.SetCurrentX(x0_ - Tw(number) - 100);
    p_.SetCurrentY(ybase_ - s_ * (gy(k, 0) + gy(k, 5)) / 2);
    Text(number, false);

    LowerLabels(k);
    UpperLabels(k);
  }

  void LowerLabels(int k) {
    const auto& lx = d_.LowerLineX;
    const auto& ly = d_.LowerLineY;

    // The first leaders of points 20 and 35 go down from them: the labels before keep off there.
    for (int j : {20, 35}) {
      const double x = Px(lx(k, j)), y = Py(ly(k, j));
      space_.Reserve({x - 60, y - 20, x + 160, y + 160});
    }
    std::string label = LowerLabel(lx(k, 5), ly(k, 5));
    LabelPoint(Px(lx(k, 5)), Py(ly(k, 5)));
    Step(-50, 300);
    Label(label, Away::Down);
    lx_ = static_cast<float>(p_.CurrentX() + 300);

    label = LowerLabel(lx(k, 20), ly(k, 20));
    double px = Px(lx(k, 20));
    LabelPoint(px, Py(ly(k, 20)));
    if (lx_ + Tw(label + "0") / 2 < px) {
      Step(0, 300);
      p_.SetCurrentX(p_.CurrentX() - Tw(label) / 2);
    } else if (px > lx_) {
      Step(50, 300);
      p_.SetCurrentX(lx_);
    } else {
      Step(50, 150);
      DrawUnder(lx_ + 100, ybase_ - s_ * ly(k, 20) + 200);
      Step(50, 100);
    }
    Label(label, Away::Down);
    lx_ = static_cast<float>(p_.CurrentX() + 300);
    space_.DropReservations();

    label = LowerLabel(lx(k, 35), ly(k, 35));
    px = Px(lx(k, 35));
    LabelPoint(px, Py(ly(k, 35)));
    if (Tw(label) + lx_ > px) {
      Step(100, 100);
      DrawUnder(lx_, ybase_ - s_ * ly(k, 35) + 150);
      Step(50, 50);
    } else if (0.95 * w_ > px + Tw(label + "00")) {
      Step(-50, 200);
    } else {
      Step(50, 200);
      p_.SetCurrentX(p_.CurrentX() - Tw(label));
    }
    vy_ = static_cast<float>(Label(label, Away::Down));
  }

  // Moves to the label's line height and prints it just above the end of its leader.
  void SharedEnding(const std::string& label) {
    p_.SetCurrentY(static_cast<float>(p_.CurrentY() - 0.8 * th_));
    vy_ = static_cast<float>(Label(label, Away::Up));
  }

  void UpperLabels(int k) {
    const auto& gx = d_.GuideLineX;
    const auto& gy = d_.GuideLineY;
    const bool top = k == PrintablePanels(d_) - 1 || !SewnAbove(d_, k);

    if (gy(k, 38) + 100 < gy(k, 35)) {
      const std::string label = UpperLabel(gx(k, 38), gy(k, 38));
      const double px = Px(gx(k, 38));
      LabelPoint(px, Py(gy(k, 38)));
      if (0.95 * w_ < px + 200 + Tw(label + "0")) {
        Step(-200, 50);
        p_.SetCurrentX(p_.CurrentX() - Tw(label));
      } else {
        Step(200, -50);
      }
      p_.SetCurrentY(static_cast<float>(p_.CurrentY() - th_ / 2));
      vy_ = static_cast<float>(Label(label, Away::Up));
    }

    {
      const std::string label = UpperLabel(gx(k, 35), gy(k, 35));
      const double px = Px(gx(k, 35));
      const double py = Py(gy(k, 35));
      LabelPoint(px, py);
      if (0.95 * w_ < px + 200 + Tw(label + "00")) {
        lx_ = static_cast<float>(0.95 * w_ - Tw(label + "0") - 100);
        Step(50, -200);
        Dot(lx_, p_.CurrentY() - 50);
      } else {
        lx_ = static_cast<float>(px);
        if (vy_ - th_ > py) {
          Step(100, -100);
          Step(50, 0);
        } else {
          Draw(lx_ + 100, vy_ - 50);
          Step(50, 0);
        }
      }
      SharedEnding(label);
    }

    if (top) {
      Placement(k, 25, 35, 50);
      Placement(k, 15, 25, 50);
      Placement(k, 5, 15, 50);
      return;
    }
    Placement(k, 30, 35, 0);
    Placement(k, 20, 30, 50);
    Placement(k, 10, 20, 50);
    Placement(k, 5, 10, 50);

    if (gy(k, 2) != gy(k, 5)) {
      const std::string label = UpperLabel(gx(k, 2), gy(k, 2));
      LabelPoint(Px(gx(k, 2)), Py(gy(k, 2)));
      const double dist = s_ * (gy(k, 2) - gy(k, 0));
      if (dist < 200) {
        Step(300, -50);
        p_.SetCurrentY(p_.CurrentY() - 0.7 * th_);
      } else {
        Step(300, 0);
        p_.SetCurrentY(p_.CurrentY() - th_ / 2);
      }
      Label(label, Away::Either);
    }
  }

  // An upper label at guide point j, the point labelled before it being q; firstDx is the first
  // leader's sideways step when the label fits and the point is not below q.
  void Placement(int k, int j, int q, double firstDx) {
    const auto& gx = d_.GuideLineX;
    const auto& gy = d_.GuideLineY;
    const bool top = k == PrintablePanels(d_) - 1 || !SewnAbove(d_, k);
    const std::string label = UpperLabel(gx(k, j), gy(k, j));
    const double px = Px(gx(k, j));
    // Inner points start their leader a little below the line, clear of the outline's width.
    const double py = j == 5 ? Py(gy(k, j)) : static_cast<float>(ybase_ - s_ * gy(k, j) + 10);
    LabelPoint(px, py);

    if (j == 5 && !top && Tw(label + "0") + 200 <= px) {
      Step(-50, -200);
      Step(-50, 0);
      p_.SetCurrentX(p_.CurrentX() - Tw(label));
      lx_ = static_cast<float>(p_.CurrentX());
      SharedEnding(label);
      return;
    }
    if (lx_ - Tw(label + "0") - 200 > px) {
      lx_ = static_cast<float>(px);
      if (gy(k, j) < gy(k, q)) {
        Step(-50, s_ * (gy(k, j) - gy(k, q)) - 200);
      } else {
        Step(firstDx, -200);
      }
      Step(50, 0);
    } else {
      lx_ = static_cast<float>(px);
      if (vy_ - th_ > py) {
        Step(50, -200);
        Step(50, 0);
      } else {
        Draw(lx_ + 50, vy_ - 50);
        Step(50, 0);
      }
    }
    SharedEnding(label);
  }

  const SailDesign& d_;
  PrintSurface& p_;
  const double w_, h_;
  float s_ = 0, x0_ = 0, ybase_ = 0, lx_ = 0, vy_ = 0;
  SheetSpace space_;
  std::size_t mark_ = 0;
  double leaderEndX_ = 0, leaderEndY_ = 0;
  double th_ = 0;
  std::int16_t page_ = 1;
};

}  // namespace

void PrintPanelSheets(const SailDesign& d, PrintSurface& printer) {
  Sheets(d, printer).Run();
}

}  // namespace korvane::print
