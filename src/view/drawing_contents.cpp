// What the drawing window shows besides the seam lines: the flat outline, the edge and corner names,
// the redraw in either view mode and the Redraw, Labels and Develop buttons.
#include <string>

#include "geometry/developed_panel_drawing.h"
#include "geometry/edges.h"
#include "geometry/plane_geometry.h"
#include "view/drawing_measures.h"
#include "view/drawing_view.h"
#include "view/view_zoom.h"

namespace korvane::view {

namespace {

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kWhite = Rgb(255, 255, 255);

// Cubic round of an edge whose greatest round lies at position/100: 0 at both ends, 1 at the
// position. The coefficients use the position held within 0.3..0.7, u the position as stored.
double CubicRound(double t, double position) {
  double q = position / 100;
  const geometry::RoundCoefficients r = geometry::EdgeRoundCoefficients(q);
  const double u = t - position / 100;
  return r.c + r.b * u * u + r.a * u * u * u;
}

// Round at mid-edge, at vertex k of 20.
double ParabolicRound(int k) {
  const double h = k / 10.0 - 1;
  return 1 - h * h;
}

void DrawEdge(const SailDesign& d, Canvas& canvas, OutlineEdge edge) {
  const EdgeVertices e = OutlineEdgeVertices(d, edge);
  DisplayPen pen(canvas);
  const PlanePoint first = FlatMap(d, e.first.x, e.first.y);
  pen.MoveTo(first.x, first.y);
  for (const EdgeVertex& v : e.v) {
    const PlanePoint at = FlatMap(d, v.x, v.y);
    pen.LineTo(at.x, at.y);
  }
}

struct Label {
  double x, y;    // model point
  double dx, dy;  // display offset
  const char* english;
  const char* french;
};

void DrawLabel(const SailDesign& d, Canvas& canvas, const Label& l) {
  const PlanePoint at = FlatMap(d, l.x, l.y);
  DisplayPen pen(canvas);
  // The white point makes the position the current text position.
  pen.Point(at.x + l.dx, at.y + l.dy, kWhite);
  if (pen.AtPoint()) canvas.Print(d.Language != 0 ? l.english : l.french, true);
}

}  // namespace

EdgeVertices OutlineEdgeVertices(const SailDesign& d, OutlineEdge edge) {
  const EdgeVertex tack{0, 0}, throat{0, d.LuffLength}, peak{d.PeakX, d.PeakY}, clew{d.ClewX, d.ClewY};
  EdgeVertex a{}, b{};
  switch (edge) {
    case OutlineEdge::Luff:
      a = tack, b = throat;
      break;
    case OutlineEdge::Gaff:
      a = throat, b = peak;
      break;
    case OutlineEdge::Leech:
      a = clew, b = peak;
      break;
    case OutlineEdge::Foot:
      a = tack, b = clew;
      break;
  }
  EdgeVertices out{};
  out.first = a;
  for (int k = 0; k <= 20; ++k) {
    const double t = k / 20.0;
    double off = 0;
    switch (edge) {
      case OutlineEdge::Luff:
        off = d.LuffRound * CubicRound(t, d.LuffRoundPos);  // positive bulges forward
        break;
      case OutlineEdge::Gaff:
        off = d.GaffRound * ParabolicRound(k);
        break;
      case OutlineEdge::Leech:
        off = -d.LeechRound * CubicRound(t, d.LeechRoundPos);  // positive bulges aft
        break;
      case OutlineEdge::Foot:
        off = -d.FootRound * ParabolicRound(k);  // positive bulges downwards
        break;
    }
    double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
    geometry::OffsetPoint(a.x, a.y, x, y, off);
    out.v[k] = {x, y};
  }
  return out;
}

void DrawOutline(const SailDesign& d, Canvas& canvas) {
  canvas.SetLineStyle(LineStyle::Solid);
  canvas.SetLineWidth(1);
  canvas.SetForeColour(kBlack);
  for (OutlineEdge e : {OutlineEdge::Luff, OutlineEdge::Gaff, OutlineEdge::Leech, OutlineEdge::Foot})
    DrawEdge(d, canvas, e);

  canvas.SetLineStyle(LineStyle::Dash);
  DisplayPen pen(canvas);
  const PlanePoint head = FlatMap(d, 0, d.LuffLength);
  pen.MoveTo(head.x, head.y);
  const PlanePoint clew = FlatMap(d, d.ClewX, d.ClewY);
  pen.LineTo(clew.x, clew.y, kRed);
  canvas.SetLineStyle(LineStyle::Solid);
}

void DrawLabels(const SailDesign& d, Canvas& canvas) {
  canvas.SetForeColour(kBlack);
  const Label common[] = {
      {0, d.LuffLength / 3, 50, 0, "Luff", "Guindant"},
      {0, d.LuffLength, 100, -150, "Head", "Tête"},
      {d.ClewX / 2, d.ClewY / 2, 0, 100, "Foot", "Bordure"},
      {d.ClewX, d.ClewY, 50, 50, "clew", "écoute"},
  };
  for (const Label& l : common) DrawLabel(d, canvas, l);

  if (d.GaffLength >= 6) {
    canvas.SetForeColour(kRed);
    DrawLabel(d, canvas, {d.ClewX / 2, d.LuffLength / 2.4, 0, 0, " Diagonal", " Diagonale"});
    canvas.SetForeColour(kBlack);
    DrawLabel(d, canvas, {(d.PeakX + d.ClewX) / 2, (d.PeakY + d.ClewY) / 2, 100, 0, "Leech", "Chute"});
    DrawLabel(d, canvas, {d.PeakX / 2, (d.PeakY + d.LuffLength) / 2, 100, 100, " Gaff", " Vergue"});
  } else {
    // A three-sided sail: the diagonal is the leech.
    DrawLabel(d, canvas, {d.ClewX / 2, d.LuffLength / 2, 100, 0, " Diagonal = Leech", " Diagonale = Chute"});
  }
}

void RedrawView(SailDesign& d, Canvas& canvas, const DrawingView& view, int16 mode) {
  canvas.Clear();
  if (mode == 0) {
    FitView(d, canvas);
    ApplyKeptView(d, view.Kept);
    DrawOutline(d, canvas);
    DrawLabels(d, canvas);
    if (MeasuresShown(view, mode)) DrawMeasures(d, canvas, true);
  } else if (mode == 1) {
    DrawSeamLines(d, canvas, view, view.HScroll1 / 100.0, view.VScroll1 / 100.0);
    if (MeasuresShown(view, mode)) DrawMeasures(d, canvas, false);
  }
  canvas.Refresh();
}

void Clean(SailDesign& d, Canvas& canvas, DrawingView& view) {
  view.Kept = {};
  d.ViewMode = 1;
  view.HScroll1 = 0;
  view.VScroll1 = 0;
  canvas.Clear();
  FitView(d, canvas);
  RedrawView(d, canvas, view, d.ViewMode);
}

void Legende1(SailDesign& d, Canvas& canvas, const DrawingView& view) {
  RedrawView(d, canvas, view, 0);
}

void Developing(SailDesign& d, Canvas& canvas) {
  d.PanelsDeveloped = true;
  // Not cleared first: the panels go beside the picture already there.
  for (int k = 0; k <= d.PanelCount - 1; ++k)
    geometry::DrawDevelopedPanel(d, canvas, k, kDevelopedPanelColour);
  canvas.Refresh();
}

void OnActivate(SailDesign& d, Canvas& canvas, const DrawingView& view) {
  FitView(d, canvas);
  ApplyKeptView(d, view.Kept);
  RedrawView(d, canvas, view, d.ViewMode);
}

}  // namespace korvane::view
