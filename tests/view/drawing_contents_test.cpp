// The flat outline, the labels, the redraw in each mode and the Redraw, Labels and Develop buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "view/drawing_view.h"
#include "view/view_test_support.h"

namespace korvane::view {
namespace {

using namespace testing;

// Draws small made-up sails on a RecordingCanvas and checks the logged calls for their kind,
// order, place and colour. Expected places come from FlatMap on the same design or from plain
// arithmetic on its corners. The outline and label tests call the drawing functions directly, and
// the later ones go through RedrawView, the buttons and the window's handlers. The sails start at
// a view scale of 0.8, so a different scale afterwards shows that the view was fitted.
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kWhite = Rgb(255, 255, 255);

struct Polyline {
  Call move;
  std::vector<Call> lines;
};
// The polylines of the outline: each MoveTo and the lines that follow it.
std::vector<Polyline> Polylines(const RecordingCanvas& c) {
  std::vector<Polyline> out;
  for (const Call& k : c.Calls()) {
    // A MoveTo opens an entry even if no line follows it, and lines before the first MoveTo are
    // dropped, so the number of entries is the number of MoveTo calls.
    if (k.op == Op::MoveTo) out.push_back({k, {}});
    if (k.op == Op::Line && !out.empty()) out.back().lines.push_back(k);
  }
  return out;
}

TEST(DrawOutline, ZeroRoundsDrawFourStraightPolylinesOf21SegmentsAndTheDiagonal) {
  for (auto make : {FourSidedSail, ThreeSidedSail}) {
    auto d = make();
    d->LuffRake = 0.05;
    RecordingCanvas c;
    DrawOutline(*d, c);
    const auto polys = Polylines(c);
    ASSERT_EQ(polys.size(), 5u);
    struct Edge {
      double x0, y0, x1, y1;
    };
    // Listed in drawing order, since edges[e] is compared with polys[e]. The leech runs upwards
    // from clew to peak and the foot from tack to clew, so swapping the ends of an edge fails the
    // test.
    const Edge edges[] = {{0, 0, 0, d->LuffLength},
                          {0, d->LuffLength, d->PeakX, d->PeakY},
                          {d->ClewX, d->ClewY, d->PeakX, d->PeakY},
                          {0, 0, d->ClewX, d->ClewY}};
    for (int e = 0; e < 4; ++e) {
      SCOPED_TRACE(e);
      const Polyline& p = polys[e];
      const PlanePoint start = FlatMap(*d, edges[e].x0, edges[e].y0);
      EXPECT_NEAR(p.move.x1, start.x, 1e-3);
      EXPECT_NEAR(p.move.y1, start.y, 1e-3);
      // There are 21 lines for 20 intervals because the first one ends where the MoveTo already
      // stands: k = 0 gives t = 0, k = 10 the middle and k = 20 the far corner.
      ASSERT_EQ(p.lines.size(), 21u);
      for (int k = 0; k <= 20; ++k) {
        const double t = k / 20.0;
        const PlanePoint at = FlatMap(*d, edges[e].x0 + t * (edges[e].x1 - edges[e].x0),
                                      edges[e].y0 + t * (edges[e].y1 - edges[e].y0));
        EXPECT_NEAR(p.lines[k].x2, at.x, 1e-3);
        EXPECT_NEAR(p.lines[k].y2, at.y, 1e-3);
        EXPECT_EQ(p.lines[k].colour, 0);
        EXPECT_EQ(p.lines[k].style, LineStyle::Solid);
        EXPECT_EQ(p.lines[k].width, 1);
      }
    }
    // The diagonal: dashed, red, throat to clew; solid again afterwards.
    const Polyline& diag = polys[4];
    ASSERT_EQ(diag.lines.size(), 1u);
    EXPECT_EQ(diag.lines[0].colour, kRed);
    EXPECT_EQ(diag.lines[0].style, LineStyle::Dash);
    EXPECT_NEAR(diag.lines[0].x2, FlatMap(*d, d->ClewX, d->ClewY).x, 1e-3);
    // The dash must not leak into whatever is drawn next.
    EXPECT_EQ(c.CurrentLineStyle(), LineStyle::Solid);
    EXPECT_TRUE(AllFiniteSingle(c));
  }
}

TEST(DrawOutline, ALuffRoundAtHalfHeightIsTheParabola) {
  auto d = FourSidedSail();
  d->LuffRound = 100;
  d->LuffRoundPos = 50;
  const EdgeVertices luff = OutlineEdgeVertices(*d, OutlineEdge::Luff);
  for (int k = 0; k <= 20; ++k) {
    // With the greatest round at half height, g is 0 at k = 0, 0.75 at k = 5 and 1 at k = 10, so x
    // goes 0, -75, -100 and back. Forward of the luff is negative x.
    const double g = 1 - (k / 10.0 - 1) * (k / 10.0 - 1);
    EXPECT_NEAR(luff.v[k].x, -100 * g, 1e-9) << k;
    EXPECT_NEAR(luff.v[k].y, d->LuffLength * k / 20.0, 1e-9) << k;
  }
}

TEST(DrawOutline, ARoundIsGreatestAtItsPositionAndEndsAtTheCorners) {
  auto d = FourSidedSail();
  d->LuffRound = 100;
  d->LuffRoundPos = 60;
  const EdgeVertices luff = OutlineEdgeVertices(*d, OutlineEdge::Luff);
  EXPECT_NEAR(luff.v[0].x, 0, 1e-9);
  EXPECT_NEAR(luff.v[20].x, 0, 1e-9);
  // Position 60 is a percentage of the edge, and 60 % of 20 intervals is vertex 12.
  EXPECT_NEAR(luff.v[12].x, -100, 1e-9);
  for (const EdgeVertex& p : luff.v) EXPECT_GE(p.x, -100 - 1e-9);
}

// Positive rounds all bulge out of the sail: the luff forward, the gaff up, the leech aft and the
// foot down, each by its round at mid-edge.
TEST(DrawOutline, PositiveRoundsBulgeOutwards) {
  auto d = FourSidedSail();
  d->LuffRound = 100;
  d->GaffRound = 130;
  d->LeechRound = 80;
  d->FootRound = 170;
  // The mean of the four corners; the tack at (0, 0) and the throat's x of 0 add nothing to the
  // sums.
  const double cx = (d->ClewX + d->PeakX) / 4, cy = (d->LuffLength + d->PeakY + d->ClewY) / 4;
  struct Case {
    OutlineEdge edge;
    double round, x0, y0, x1, y1;
  };
  const Case cases[] = {{OutlineEdge::Luff, 100, 0, 0, 0, d->LuffLength},
                        {OutlineEdge::Gaff, 130, 0, d->LuffLength, d->PeakX, d->PeakY},
                        {OutlineEdge::Leech, 80, d->ClewX, d->ClewY, d->PeakX, d->PeakY},
                        {OutlineEdge::Foot, 170, 0, 0, d->ClewX, d->ClewY}};
  for (const Case& k : cases) {
    const EdgeVertices e = OutlineEdgeVertices(*d, k.edge);
    const double mx = (k.x0 + k.x1) / 2, my = (k.y0 + k.y1) / 2;
    // Vertex 10 of 0..20 belongs to the middle of the straight edge, so its distance from there is
    // the whole push, whatever its direction.
    EXPECT_NEAR(std::hypot(e.v[10].x - mx, e.v[10].y - my), k.round, 1e-9);
    // The push is along the normal of the edge that points away from the sail's middle.
    double nx = -(k.y1 - k.y0), ny = k.x1 - k.x0;
    // The normal is flipped if it points towards the middle of the sail. For the luff it starts as
    // (-LuffLength, 0), already away from a middle at positive x, and a vertex at x = -100 then
    // projects to +100. As both the distance and the projection equal the round, the push has no
    // part along the edge.
    if (nx * (mx - cx) + ny * (my - cy) < 0) nx = -nx, ny = -ny;
    const double len = std::hypot(nx, ny);
    EXPECT_NEAR(((e.v[10].x - mx) * nx + (e.v[10].y - my) * ny) / len, k.round, 1e-9);
  }
}

TEST(DrawOutline, TheDummyGaffOfAThreeSidedSailStaysAtTheThroat) {
  auto d = ThreeSidedSail();
  const EdgeVertices gaff = OutlineEdgeVertices(*d, OutlineEdge::Gaff);
  // The bound is 6 and not 0, so the dummy edge may have a small length of its own.
  for (const EdgeVertex& p : gaff.v) EXPECT_LT(std::hypot(p.x, p.y - d->LuffLength), 6);
}

// One sail shape and language with the texts expected in printing order. A three-sided sail has
// five instead of seven, as its diagonal and leech share one label and the gaff gets none.
struct LabelCase {
  bool fourSided;
  int16 language;
  std::vector<std::string> texts;
};

TEST(DrawLabels, NamesTheEdgesAndCornersInTheUsersLanguage) {
  // Language 0 gives French, while 1, 2 and -1 all give English, so a language number outside the
  // known ones still yields labels.
  const LabelCase cases[] = {
      {true, 1, {"Luff", "Head", "Foot", "clew", " Diagonal", "Leech", " Gaff"}},
      {true, 0, {"Guindant", "Tête", "Bordure", "écoute", " Diagonale", "Chute", " Vergue"}},
      {true, 2, {"Luff", "Head", "Foot", "clew", " Diagonal", "Leech", " Gaff"}},
      {false, 1, {"Luff", "Head", "Foot", "clew", " Diagonal = Leech"}},
      {false, 0, {"Guindant", "Tête", "Bordure", "écoute", " Diagonale = Chute"}},
      {false, -1, {"Luff", "Head", "Foot", "clew", " Diagonal = Leech"}},
  };
  for (const LabelCase& k : cases) {
    SCOPED_TRACE(k.texts.back());
    auto d = k.fourSided ? FourSidedSail() : ThreeSidedSail();
    d->Language = k.language;
    d->LuffRake = -0.04;
    RecordingCanvas c;
    DrawLabels(*d, c);
    EXPECT_EQ(c.Texts(), k.texts);
    // Each text stands on a white point, ends its line and is black, but the four-sided diagonal.
    const auto calls = c.Calls();
    for (std::size_t n = 0; n < calls.size(); ++n) {
      if (calls[n].op != Op::Print) continue;
      // Guards the look at calls[n - 1] below.
      ASSERT_GT(n, 0u);
      EXPECT_EQ(calls[n - 1].op, Op::Point);
      EXPECT_EQ(calls[n - 1].colour, kWhite);
      EXPECT_EQ(calls[n].x1, calls[n - 1].x1);
      EXPECT_EQ(calls[n].y1, calls[n - 1].y1);
      EXPECT_TRUE(calls[n].endLine);
      // The comparison is with the whole text, so the joint label " Diagonal = Leech" of a
      // three-sided sail counts as black.
      EXPECT_EQ(calls[n].colour, calls[n].text == " Diagonal" || calls[n].text == " Diagonale" ? kRed : 0);
    }
    EXPECT_EQ(c.ForeColour(), 0);
    // The head label sits 100 right of and 150 below the throat.
    const PlanePoint throat = FlatMap(*d, 0, d->LuffLength);
    const auto prints = c.Of(Op::Print);
    // The head label is the second text in every case above, hence index 1.
    EXPECT_NEAR(prints[1].x1, throat.x + 100, 1e-3);
    EXPECT_NEAR(prints[1].y1, throat.y - 150, 1e-3);
  }
}

TEST(RedrawView, ModeZeroFitsAndDrawsTheFlatSailWithItsLabels) {
  auto d = FourSidedSail();
  StraightGrid(*d, 2);
  RecordingCanvas c;
  DrawingView v;
  RedrawView(*d, c, v, 0);
  EXPECT_EQ(c.Calls().front().op, Op::Clear);
  EXPECT_EQ(c.Calls().back().op, Op::Refresh);
  EXPECT_NE(d->ViewScale, 0.8);  // fitted
  // Four edges of 21 lines and one diagonal, 85 in all.
  EXPECT_EQ(c.Count(Op::Line), 4 * 21 + 1);
  EXPECT_EQ(c.Count(Op::Print), 7);
  EXPECT_EQ(d->ViewMode, 0);
}

TEST(RedrawView, ModeOneDrawsTheSeamLinesAtTheBarsAnglesWithoutFitting) {
  auto d = FourSidedSail();
  StraightGrid(*d, 2);
  d->ViewMode = 1;
  RecordingCanvas c;
  DrawingView v;
  v.HScroll1 = 25;
  RedrawView(*d, c, v, d->ViewMode);
  EXPECT_EQ(d->ViewScale, 0.8);
  // 41 lines that do not depend on the panels and 42 for each panel, here 125.
  EXPECT_EQ(c.Count(Op::Line), 41 + 2 * 42);
  // A bar at 0 shows 90. Read as hundredths of a radian, 25 is about 14.3 degrees, which makes
  // 104.
  EXPECT_EQ(c.Texts()[0], "azimuth= 104");
}

TEST(RedrawView, AnyOtherModeOnlyClears) {
  auto d = FourSidedSail();
  RecordingCanvas c;
  DrawingView v;
  RedrawView(*d, c, v, 7);
  ASSERT_EQ(c.Calls().size(), 2u);
  EXPECT_EQ(c.Calls()[0].op, Op::Clear);
  EXPECT_EQ(c.Calls()[1].op, Op::Refresh);
}

TEST(Buttons, RedrawShowsTheFittedSeamViewFromTheFront) {
  auto d = FourSidedSail();
  StraightGrid(*d, 3);
  RecordingCanvas c;
  DrawingView v;
  // The bars start away from 0 so that their reset shows.
  v.HScroll1 = 60;
  v.VScroll1 = -20;
  Clean(*d, c, v);
  EXPECT_EQ(d->ViewMode, 1);
  EXPECT_EQ(v.HScroll1, 0);
  EXPECT_EQ(v.VScroll1, 0);
  RecordingCanvas fitted;
  auto e = FourSidedSail();
  // A second sail fitted by FitView alone supplies the expected scale, so the test needs no fixed
  // number. It has no seam grid, which means the fit must not depend on one.
  ASSERT_TRUE(FitView(*e, fitted));
  EXPECT_DOUBLE_EQ(d->ViewScale, e->ViewScale);
  const auto calls = c.SinceLastClear();
  const auto texts = c.Texts(true);
  // The two angles come first, which leaves six texts for the three panels.
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0], "azimuth= 90");
  EXPECT_EQ(texts[1], "   elevation= 0");
  for (const Call& k : c.Of(Op::Print, true)) EXPECT_EQ(k.colour, 0);
  EXPECT_EQ(c.Count(Op::Line, true), 41 + 3 * 42);
}

TEST(Buttons, LabelsDrawsTheFlatSailButKeepsTheViewMode) {
  auto d = FourSidedSail();
  d->ViewMode = 1;
  RecordingCanvas c;
  DrawingView v;
  Legende1(*d, c, v);
  // The seven labels belong to the flat sail, yet the stored mode stays 1, so a later OnActivate
  // goes back to the seam view.
  EXPECT_EQ(d->ViewMode, 1);
  EXPECT_EQ(c.Count(Op::Print), 7);
}

TEST(Buttons, DevelopDrawsEveryPanelBesideThePictureWithoutClearing) {
  auto d = FourSidedSail();
  StraightGrid(*d, 3);
  FlatPanels(*d);
  RecordingCanvas c;
  Developing(*d, c);
  EXPECT_TRUE(d->PanelsDeveloped);
  EXPECT_EQ(c.Count(Op::Clear), 0);
  // Each panel takes 73 lines: 31 for the lower line, 41 for the guide line and one to close, so
  // three panels make 219.
  EXPECT_EQ(c.Count(Op::Line), 3 * 73);
  EXPECT_EQ(c.Count(Op::Circle), 3);
  EXPECT_EQ(c.Calls().back().op, Op::Refresh);
}

TEST(Buttons, DevelopWithNoPanelsDrawsNothingButRemembersIt) {
  auto d = FourSidedSail();
  d->PanelCount = 0;
  RecordingCanvas c;
  Developing(*d, c);
  // The flag is set even though there was nothing to draw, so it does not prove that panels are on
  // the canvas.
  EXPECT_TRUE(d->PanelsDeveloped);
  EXPECT_TRUE(Drawing(c).empty());
}

TEST(Activation, RefitsAndRedrawsInTheCurrentMode) {
  for (int16 mode : {0, 1}) {
    auto d = FourSidedSail();
    StraightGrid(*d, 2);
    d->ViewMode = mode;
    RecordingCanvas c;
    DrawingView v;
    OnActivate(*d, c, v);
    // Both modes are refitted here, although RedrawView in mode 1 leaves the scale alone, so the
    // fit in that mode comes from OnActivate.
    EXPECT_NE(d->ViewScale, 0.8);
    EXPECT_EQ(c.Count(Op::Print, true), mode == 0 ? 7 : 6);
  }
}

// An empty or damaged record draws what it can: no handler fails and nothing that is not a finite
// single-precision number reaches the canvas.
TEST(DamagedRecord, NothingFailsAndNoBadNumberIsDrawn) {
  // A bare record on which NewSailDefaults was never run, unlike the other one, which is a good
  // sail with single values spoilt.
  auto empty = std::make_unique<SailDesign>();
  auto poisoned = FourSidedSail();
  StraightGrid(*poisoned, 2);
  FlatPanels(*poisoned);
  poisoned->LuffRake = std::nan("");
  poisoned->SurfZ(1, 20) = HUGE_VAL;
  poisoned->LowerLineX(1, 10) = std::nan("");
  // Finite as a double but beyond the largest float, about 3.4e38, so it turns bad when narrowed
  // to single precision.
  poisoned->ViewScale = 1e39;
  for (SailDesign* d : {empty.get(), poisoned.get()}) {
    RecordingCanvas c;
    DrawingView v;
    // Canvas and view are kept across both modes, so whatever one handler leaves behind reaches
    // the next. Each press has its release, so no pass begins in the middle of a drag.
    for (int16 mode : {0, 1}) {
      d->ViewMode = mode;
      OnActivate(*d, c, v);
      Clean(*d, c, v);
      Legende1(*d, c, v);
      Developing(*d, c);
      OnHScrollChange(*d, c, v, -157);
      OnVScrollChange(*d, c, v, 157);
      OnMouseDown(*d, c, v, kLeftButton, 100, 100);
      OnMouseMove(*d, c, v, kLeftButton, 2000, 2000);
      OnMouseUp(*d, c, v, kLeftButton, 2000, 2000);
      OnMouseDown(*d, c, v, kRightButton, 100, 100);
      OnMouseUp(*d, c, v, kRightButton, 600, -100);
    }
    EXPECT_TRUE(AllFiniteSingle(c));
    // The canvas check cannot see this: a NaN kept in the view origin would spoil every point
    // placed from it later, even after the rake was put right.
    EXPECT_FALSE(std::isnan(d->ViewOriginX));
  }
}

}  // namespace
}  // namespace korvane::view
