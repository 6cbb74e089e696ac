// PageFit and the sail drawing print on the recording printer.
#include "print/sail_drawing_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/radial_fan.h"
#include "platform/headless/recording_print_surface.h"

namespace korvane::print {
namespace {

using Op = RecordingPrintSurface::Op;
using Call = RecordingPrintSurface::Call;

struct FitCase {
  const char* what;
  double luffRound, leechLength, peakY, clewX, clewY, footRound;
  int16 cloth;
  double originX, originY, s;
};

// Expected values worked out by hand from the page of A4 (11906 x 16838 twips): usable width
// 10115.4, usable height 14854.2.
TEST(PageFit, ScaleAndOriginOnA4) {
  const FitCase cases[] = {
      // A hollow luff counts as no round; the clew 300 below the tack sets the span below it.
      {"negative luff round, clew below tack", -50, 5000, 4000, 3000, -300, 100, 1000, 2467.1363636363635,
       11403.889090909091, 1.8937090909090908},
      // The foot round less half the (negative) clew height is larger than |ClewY|.
      {"foot round below a low clew", -50, 5000, 4000, 3000, -300, 400, 1000, 2467.1363636363635,
       11167.175454545455, 1.8937090909090908},
      // A tall sail: the height scale is the smaller one; a clew above the tack gives
      // below = FootRound - ClewY / 2.
      {"tall sail, clew above tack", 100, 3000, 6000, 2500, 200, 170, 890, 2343.7, 14694.6, 2.28},
  };
  for (const FitCase& c : cases) {
    auto d = std::make_unique<SailDesign>();
    d->LuffRound = c.luffRound;
    d->LeechLength = c.leechLength;
    d->PeakY = c.peakY;
    d->ClewX = c.clewX;
    d->ClewY = c.clewY;
    d->FootRound = c.footRound;
    d->ClothWidth = c.cloth;
    RecordingPrintSurface p;
    const PagePlacement fit = PageFit(*d, p);
    EXPECT_NEAR(fit.originX, c.originX, 1e-6) << c.what;
    EXPECT_NEAR(fit.originY, c.originY, 1e-6) << c.what;
    EXPECT_NEAR(fit.s, c.s, 1e-9) << c.what;
    EXPECT_EQ(fit.yFactor, -fit.s) << c.what;
  }
}

// A four-sided sail in its design frame with a three-panel grid of straight seams.
std::unique_ptr<SailDesign> Sail() {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  d->SailName = "NEWSAIL";
  d->ClewX = 3600;
  d->ClewY = 0;
  d->PeakX = 2000;
  d->PeakY = 6000;
  d->LeechLength = std::hypot(1600, 6000);
  d->PanelCount = 3;
  for (int i = 0; i <= 3; ++i) {
    const double y = 2000.0 * i;
    for (int j = 0; j <= 40; ++j) {
      d->SurfX(i, j) = (3600 - 1600 * y / 6000) * j / 40;
      d->SurfY(i, j) = y;
    }
  }
  return d;
}

struct Printed {
  RecordingPrintSurface p;
  double ox = 0, oy = 0, s = 0;
  double X(double x) const { return static_cast<float>(ox + s * x); }
  double Y(double y) const { return static_cast<float>(oy - s * y); }
};

void Print(const SailDesign& d, Printed& out) {
  const PagePlacement fit = PageFit(d, out.p);
  out.ox = fit.originX;
  out.oy = fit.originY;
  out.s = fit.s;
  PrintSailDrawing(d, out.p);
}

// The points and lines of one polyline: a point then the lines that follow it.
std::vector<std::vector<Call>> Polylines(const RecordingPrintSurface& p) {
  std::vector<std::vector<Call>> out;
  for (const Call& c : p.Calls()) {
    if (c.op == Op::Point) out.push_back({c});
    if (c.op == Op::Line && !out.empty()) out.back().push_back(c);
  }
  return out;
}

TEST(SailDrawingPrint, TitleNameAndBarAtTheTopRight) {
  auto d = Sail();
  d->SailName = "A LONGER SAIL NAME";
  Printed r;
  Print(*d, r);
  const auto texts = r.p.Of(Op::Text);
  ASSERT_GE(texts.size(), 3u);
  const double right = 0.9 * 11906 - r.p.TextWidth("n");
  EXPECT_EQ(texts[0].text, "Korvane 2000  Demo");
  EXPECT_EQ(texts[1].text, "A LONGER SAIL NAME");
  EXPECT_DOUBLE_EQ(texts[0].x2, right);
  EXPECT_DOUBLE_EQ(texts[1].x2, right);
  EXPECT_DOUBLE_EQ(texts[0].y1, 0.02 * 16838);
  EXPECT_DOUBLE_EQ(texts[1].y1, 0.02 * 16838 + 240);

  EXPECT_EQ(texts[2].text, " 1000 mm");
  EXPECT_DOUBLE_EQ(texts[2].y1, 0.02 * 16838 + 2 * 240 + 100);
  const auto boxes = r.p.Of(Op::Box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_DOUBLE_EQ(boxes[0].x1, texts[2].x1);
  EXPECT_NEAR(boxes[0].x2, 0.9 * 11906, 1e-6);  // the bar ends under the title
  EXPECT_NEAR(boxes[0].x2 - boxes[0].x1, 1000 * r.s, 1e-6);
  EXPECT_DOUBLE_EQ(boxes[0].y1, texts[2].y2 + 50);
  EXPECT_DOUBLE_EQ(boxes[0].y2, texts[2].y2 + 150);
  EXPECT_EQ(boxes[0].width, 2);
}

// A sail so small that a metre of it reaches past 0.8 of the page width gets the 200 mm bar.
TEST(SailDrawingPrint, SmallSailGetsTheShortBar) {
  auto d = Sail();
  d->ClewX = 600;
  d->PeakX = 300;
  d->PeakY = 1000;
  d->LeechLength = std::hypot(300, 1000);
  d->LuffLength = 1000;
  d->LuffRound = 0;
  d->FootRound = 0;
  d->ClothWidth = 300;
  d->PanelCount = 0;
  Printed r;
  Print(*d, r);
  ASSERT_GE(1000 * r.s + r.ox, 0.8 * 11906);
  const auto texts = r.p.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2], " 200 mm");
  const auto box = r.p.Of(Op::Box).at(0);
  EXPECT_NEAR(box.x2 - box.x1, 200 * r.s, 1e-6);
  EXPECT_NEAR(box.x2, 0.9 * 11906, 1e-6);
}

TEST(SailDrawingPrint, OutlineEdgesWithTheirRoundsAndWidths) {
  auto d = Sail();
  d->LuffRoundPos = 50;
  d->LeechRoundPos = 50;
  Printed r;
  Print(*d, r);
  const auto lines = Polylines(r.p);
  // Luff, gaff, leech, foot, then two seams and three number points.
  ASSERT_EQ(lines.size(), 4u + 2 + 3);
  struct Edge {
    double x1, y1, x2, y2;  // corners
    double midX, midY;      // the vertex at t = 0.5, pushed by the largest round
    int width;
  };
  const double gaffLen = std::hypot(2000, 6000 - d->LuffLength);
  const double leechLen = d->LeechLength;
  const Edge edges[] = {
      {0, 0, 0, d->LuffLength, -d->LuffRound, d->LuffLength / 2, 4},
      {0, d->LuffLength, 2000, 6000, 1000 - d->GaffRound * (6000 - d->LuffLength) / gaffLen,
       (d->LuffLength + 6000) / 2 + d->GaffRound * 2000 / gaffLen, 2},
      // A hollow leech (negative round) comes in towards the luff.
      {3600, 0, 2000, 6000, 2800 + d->LeechRound * 6000 / leechLen, 3000 + d->LeechRound * 1600 / leechLen,
       2},
      {0, 0, 3600, 0, 1800, -d->FootRound, 2},
  };
  for (int e = 0; e < 4; ++e) {
    const auto& pl = lines[static_cast<std::size_t>(e)];
    const Edge& x = edges[e];
    ASSERT_EQ(pl.size(), 22u) << e;
    EXPECT_DOUBLE_EQ(pl[0].x1, r.X(x.x1)) << e;
    EXPECT_DOUBLE_EQ(pl[0].y1, r.Y(x.y1)) << e;
    EXPECT_NEAR(pl[11].x2, r.X(x.midX), 0.01) << e;
    EXPECT_NEAR(pl[11].y2, r.Y(x.midY), 0.01) << e;
    EXPECT_NEAR(pl[21].x2, r.X(x.x2), 0.01) << e;  // the rounds vanish at the far corner
    EXPECT_NEAR(pl[21].y2, r.Y(x.y2), 0.01) << e;
    for (const Call& c : pl) {
      EXPECT_EQ(c.width, x.width) << e;
      EXPECT_EQ(c.style, LineStyle::Solid) << e;
    }
  }
}

TEST(SailDrawingPrint, SeamsDashedAndNumbersInsideTheirPanels) {
  auto d = Sail();
  Printed r;
  Print(*d, r);
  const auto lines = Polylines(r.p);
  ASSERT_EQ(lines.size(), 9u);
  for (int i = 1; i <= 2; ++i) {
    const auto& seam = lines[static_cast<std::size_t>(3 + i)];
    ASSERT_EQ(seam.size(), 2u);
    EXPECT_DOUBLE_EQ(seam[1].x1, r.X(d->SurfX(i, 5)));
    EXPECT_DOUBLE_EQ(seam[1].y1, r.Y(d->SurfY(i, 5)));
    EXPECT_DOUBLE_EQ(seam[1].x2, r.X(d->SurfX(i, 35)));
    EXPECT_DOUBLE_EQ(seam[1].y2, r.Y(d->SurfY(i, 35)));
    EXPECT_EQ(seam[1].style, LineStyle::Dash);
    EXPECT_EQ(seam[1].width, 1);
  }
  const auto texts = r.p.Of(Op::Text);
  ASSERT_EQ(texts.size(), 6u);
  for (int n = 1; n <= 3; ++n) {
    const Call& t = texts[static_cast<std::size_t>(2 + n)];
    EXPECT_EQ(t.text, std::to_string(n));
    EXPECT_DOUBLE_EQ(t.x1, r.X((d->SurfX(n - 1, 30) + d->SurfX(n, 10)) / 2));
    EXPECT_DOUBLE_EQ(t.y1, r.Y((d->SurfY(n, 30) + d->SurfY(n - 1, 15)) / 2));
    // Between the seams below and above it.
    EXPECT_GT(t.y1, r.Y(2000.0 * n));
    EXPECT_LT(t.y1, r.Y(2000.0 * (n - 1)));
  }
  EXPECT_EQ(r.p.Calls().back().op, Op::EndDoc);
  EXPECT_EQ(r.p.Pages(), 1);
}

// The radial cut: the seams between two gores of a section are dashed (lines 1, H-C, and 4,
// K-C; the others lie on the edges), then the three section seams from the centre C to A, B and
// F; each gore's number stands inside its own gore.
TEST(SailDrawingPrint, RadialCutDashesItsGoreSeamsAndNumbersEachGore) {
  auto d = fixtures::RadialFan();
  Printed r;
  Print(*d, r);
  std::vector<Call> dashed;
  for (const Call& c : r.p.Of(Op::Line))
    if (c.style == LineStyle::Dash) dashed.push_back(c);
  ASSERT_EQ(dashed.size(), 5u);
  for (std::size_t n = 0; n < 2; ++n) {
    const int line = n == 0 ? 1 : 4;
    EXPECT_DOUBLE_EQ(dashed[n].x1, r.X(d->SurfX(line, 5)));
    EXPECT_DOUBLE_EQ(dashed[n].y1, r.Y(d->SurfY(line, 5)));
    EXPECT_DOUBLE_EQ(dashed[n].x2, r.X(d->SurfX(line, 35)));
    EXPECT_DOUBLE_EQ(dashed[n].y2, r.Y(d->SurfY(line, 35)));
  }
  const std::pair<double, double> ends[] = {{0, 500}, {500, 500}, {250, 0}};
  for (std::size_t n = 0; n < 3; ++n) {
    EXPECT_DOUBLE_EQ(dashed[2 + n].x1, r.X(250));
    EXPECT_DOUBLE_EQ(dashed[2 + n].y1, r.Y(500));
    EXPECT_DOUBLE_EQ(dashed[2 + n].x2, r.X(ends[n].first));
    EXPECT_DOUBLE_EQ(dashed[2 + n].y2, r.Y(ends[n].second));
  }
  // Gore by gore, its corners in design millimetres: head, clew, tack sections.
  const std::vector<std::vector<std::pair<double, double>>> gores = {
      {{0, 1000}, {0, 500}, {250, 500}},
      {{0, 1000}, {250, 500}, {500, 500}},
      {{250, 0}, {1000, 0}, {250, 500}},
      {{250, 500}, {1000, 0}, {500, 500}},
      {{0, 500}, {0, 0}, {250, 0}, {250, 500}}};
  const auto texts = r.p.Of(Op::Text);
  ASSERT_EQ(texts.size(), 3u + 5);
  for (std::size_t n = 0; n < 5; ++n) {
    const Call& t = texts[3 + n];
    EXPECT_EQ(t.text, std::to_string(n + 1));
    // The text's middle back in design millimetres, strictly inside the gore (a convex polygon,
    // counter-clockwise).
    const double x = ((t.x1 + t.x2) / 2 - r.ox) / r.s, y = (r.oy - (t.y1 + t.y2) / 2) / r.s;
    const auto& g = gores[n];
    for (std::size_t e = 0; e < g.size(); ++e) {
      const auto& [ax, ay] = g[e];
      const auto& [bx, by] = g[(e + 1) % g.size()];
      EXPECT_GT((bx - ax) * (y - ay) - (by - ay) * (x - ax), 0) << "number " << n + 1 << " edge " << e;
    }
  }
}

TEST(SailDrawingPrint, OnePanelOrNoneGivesOutlineTitleAndBarOnly) {
  for (int count : {0, 1}) {
    auto d = Sail();
    d->PanelCount = static_cast<int16>(count);
    Printed r;
    Print(*d, r);
    EXPECT_EQ(Polylines(r.p).size(), 4u) << count;
    EXPECT_EQ(r.p.Texts().size(), 3u) << count;
    for (const Call& c : r.p.Of(Op::Line)) EXPECT_EQ(c.style, LineStyle::Solid);
  }
}

// A panel count read from a damaged file never reaches past the grid.
TEST(SailDrawingPrint, PanelCountBeyondTheGridIsHeldToIt) {
  auto d = Sail();
  d->PanelCount = 500;
  Printed r;
  Print(*d, r);
  EXPECT_EQ(r.p.Texts().size(), 3u + 91);
}

}  // namespace
}  // namespace korvane::print
