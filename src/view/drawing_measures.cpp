// The measures over the flat sail (panel numbers and widths, the main lengths) and the picture of a
// sail whose layout did not come off.
#include "view/drawing_measures.h"

#include <algorithm>
#include <string>
#include <vector>

#include "geometry/layouts.h"
#include "geometry/panel_mesh.h"
#include "geometry/seam_lines.h"
#include "model/vb_numerics.h"

namespace korvane::view {

namespace {

// Grid lines the record holds; a count beyond them (a damaged design) stops at the last one.
constexpr int kLastGridLine = decltype(SailDesign::SurfX)::kHi1;
// The middle of a seam line: its points 5..35 are the seam.
constexpr int kMidSeam = 20;
// Two thirds along a radial gore's lines from its corner, where the gore is wide enough for its
// number.
constexpr int kGoreMiddle = 25;

enum class Align { Centre, Left, Right };

// Text placed about the anchor (display units, y upwards): centred on it, or starting or ending
// at it, the line's middle at the anchor's height.
void PrintAt(Canvas& canvas, double x, double y, const std::string& text, Align align) {
  const double w = canvas.TextWidth(text), h = canvas.TextHeight(text);
  double left = x;
  if (align == Align::Centre) left = x - w / 2;
  if (align == Align::Right) left = x - w;
  DisplayPen pen(canvas);
  pen.MoveTo(left, y + h / 2);  // the current position is the top-left corner of the text
  if (pen.AtPoint()) canvas.Print(text, false);
}

// A whole number of millimetres as the dialog's figures show it, without the leading blank.
std::string Millimetres(double v) {
  std::string t = NumberText(Int(v + 0.5));
  if (!t.empty() && t.front() == ' ') t.erase(0, 1);
  return t + " mm";
}

int LastPanel(const SailDesign& d) {
  if (geometry::IsRadialCut(d)) return geometry::PanelsOnGrid(d) - 1;
  return std::min<int>(d.PanelCount, kLastGridLine) - 1;
}

// The radial cut's gores, each line once and each gore's ends (its corner, and the far boundary
// along the section seams, which so draws them).
void DrawFlatGores(const SailDesign& d, Canvas& canvas) {
  for (const auto& [from, to] : geometry::SeamSegments(d, LastPanel(d) + 1)) {
    const PlanePoint a = FlatMap(d, d.SurfX(from.first, from.second), d.SurfY(from.first, from.second));
    const PlanePoint b = FlatMap(d, d.SurfX(to.first, to.second), d.SurfY(to.first, to.second));
    DisplayPen pen(canvas);
    pen.MoveTo(a.x, a.y);
    pen.LineTo(b.x, b.y, kFlatSeamColour);
  }
}

void DrawFlatSeams(const SailDesign& d, Canvas& canvas) {
  canvas.SetLineStyle(LineStyle::Solid);
  canvas.SetLineWidth(1);
  if (geometry::IsRadialCut(d)) {
    DrawFlatGores(d, canvas);
    return;
  }
  for (int i = 0; i <= LastPanel(d) + 1; ++i) {
    DisplayPen pen(canvas);
    for (int j = 0; j <= 40; ++j) {
      const PlanePoint at = FlatMap(d, d.SurfX(i, j), d.SurfY(i, j));
      if (j == 0) {
        pen.MoveTo(at.x, at.y);
      } else {
        pen.LineTo(at.x, at.y, kFlatSeamColour);
      }
    }
  }
}

void DrawPanelMeasures(const SailDesign& d, Canvas& canvas) {
  for (int k = 0; k <= LastPanel(d); ++k) {
    const PlanePoint m = PanelNumberPoint(d, k);
    const PlanePoint at = FlatMap(d, m.x, m.y);
    const std::string number = PanelNumberText(k), width = PanelWidthText(d, k);
    const double h = canvas.TextHeight(number);
    // The number above the panel's middle, its width below.
    canvas.SetForeColour(kPanelNumberColour);
    PrintAt(canvas, at.x, at.y + h / 2, number, Align::Centre);
    canvas.SetForeColour(kPanelWidthColour);
    PrintAt(canvas, at.x, at.y - h / 2, width, Align::Centre);
  }
}

// Each length goes on the line under the name of its edge, where DrawLabels prints it (the same
// model points and display offsets).
void DrawMainLengths(const SailDesign& d, Canvas& canvas) {
  canvas.SetForeColour(kLengthColour);
  struct Under {
    double x, y;    // model point of the edge's name
    double dx, dy;  // its display offset
    MainLength length;
  };
  const double lx = d.ClewX, ly = d.ClewY;
  std::vector<Under> lengths = {
      {0, d.LuffLength / 3, 50, 0, MainLength::Luff},
      {lx / 2, ly / 2, 0, 100, MainLength::Foot},
  };
  if (d.GaffLength >= 6) {
    lengths.push_back({lx / 2, d.LuffLength / 2.4, 0, 0, MainLength::Diagonal});
    lengths.push_back({(d.PeakX + lx) / 2, (d.PeakY + ly) / 2, 100, 0, MainLength::Leech});
    lengths.push_back({d.PeakX / 2, (d.PeakY + d.LuffLength) / 2, 100, 100, MainLength::Gaff});
  } else {
    // A three-sided sail: under " Diagonal = Leech".
    lengths.push_back({lx / 2, d.LuffLength / 2, 100, 0, MainLength::Leech});
  }
  for (const Under& u : lengths) {
    const PlanePoint at = FlatMap(d, u.x, u.y);
    const std::string text = MainLengthText(d, u.length);
    DisplayPen pen(canvas);
    // The name's line starts at the offset point; this one under it.
    pen.MoveTo(at.x + u.dx, at.y + u.dy - canvas.TextHeight(text));
    if (pen.AtPoint()) canvas.Print(text, false);
  }
  canvas.SetForeColour(Rgb(0, 0, 0));
}

}  // namespace

PlanePoint PanelNumberPoint(const SailDesign& d, int k) {
  const auto [lo, up] = geometry::PanelSeamLines(d, k);
  const int j = geometry::IsRadialCut(d) ? geometry::FromCorner(d, k, kGoreMiddle) : kMidSeam;
  return {(d.SurfX(lo, j) + d.SurfX(up, j)) / 2, (d.SurfY(lo, j) + d.SurfY(up, j)) / 2};
}

std::string PanelNumberText(int k) {
  return std::to_string(k + 1);
}

std::string PanelWidthText(const SailDesign& d, int k) {
  return Millimetres(geometry::PanelCuttingWidth(d, k));
}

std::string MainLengthText(const SailDesign& d, MainLength which) {
  const bool english = d.Language != 0;
  switch (which) {
    case MainLength::Luff:
      return (english ? "Luff " : "Guindant ") + Millimetres(d.LuffLength);
    case MainLength::Leech:
      return (english ? "Leech " : "Chute ") + Millimetres(d.LeechLength);
    case MainLength::Foot:
      return (english ? "Foot " : "Bordure ") + Millimetres(d.FootLength);
    case MainLength::Diagonal:
      return (english ? "Diagonal " : "Diagonale ") + Millimetres(d.DiagLength);
    case MainLength::Gaff:
      return (english ? "Gaff " : "Vergue ") + Millimetres(d.GaffLength);
  }
  return {};
}

void DrawMeasures(const SailDesign& d, Canvas& canvas, bool withSeams) {
  const Colour fore = canvas.ForeColour();
  if (withSeams) DrawFlatSeams(d, canvas);
  DrawPanelMeasures(d, canvas);
  DrawMainLengths(d, canvas);
  canvas.SetForeColour(fore);
}

bool MeasuresShown(const DrawingView& view, int16 mode) {
  if (!view.ShowMeasures) return false;
  return mode == 0 || (mode == 1 && view.HScroll1 == 0 && view.VScroll1 == 0);
}

std::string LayoutNoteText(const SailDesign& d, LayoutNote note) {
  const bool english = d.Language != 0;
  switch (note) {
    case LayoutNote::TooManyPanels:
      return english ? "Sail not laid out: too many panels\nLeave the dialog for a wider cloth"
                     : "Voile non taill\xC3\xA9"
                       "e : trop de laizes\nQuittez le dialogue pour un tissu plus large";
    case LayoutNote::NoPanel:
      return english ? "Sail not laid out: no panel\nLeave the dialog to see why"
                     : "Voile non taill\xC3\xA9"
                       "e : aucune laize\nQuittez le dialogue pour en savoir plus";
    case LayoutNote::NoCut:
      return english ? "Sail not laid out: no cut chosen\nChoose a cut in the dialog"
                     : "Voile non taill\xC3\xA9"
                       "e : aucune coupe choisie\nChoisissez une coupe dans le dialogue";
  }
  return {};
}

void DrawSailNotLaidOut(SailDesign& d, Canvas& canvas, const DrawingView& view, LayoutNote note) {
  canvas.Clear();
  FitView(d, canvas);
  DrawOutline(d, canvas);
  DrawLabels(d, canvas);
  if (view.ShowMeasures) DrawMainLengths(d, canvas);
  canvas.SetForeColour(kNoteColour);
  DisplayPen pen(canvas);
  pen.MoveTo(0, canvas.Height());
  if (pen.AtPoint()) {
    const std::string text = LayoutNoteText(d, note);
    std::size_t from = 0;
    while (from <= text.size()) {
      const std::size_t end = std::min(text.find('\n', from), text.size());
      canvas.Print(text.substr(from, end - from), true);
      from = end + 1;
    }
  }
  canvas.SetForeColour(Rgb(0, 0, 0));
  canvas.Refresh();
}

}  // namespace korvane::view
