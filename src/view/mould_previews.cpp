// The mould dialog's previews, drawn with the mould's own profile and depth functions so that
// what the dialog shows is the shape the panels are cut to.
#include "view/mould_previews.h"

#include "geometry/mould.h"
#include "model/vb_numerics.h"

namespace korvane::view {
namespace {

using geometry::ProfileScale;
using geometry::SectionProfile;

constexpr int kCurveWidth = 2;

// The picture's own units: window units from its top-left corner, y downwards.
void UseOwnUnits(Canvas& c) {
  c.SetScale(0, 0, c.Width(), c.Height());
}

// Positions go through a DisplayPen: a depth read from a file may be far beyond any drawable
// value, and such a point is left out rather than handed to the drawing area.
void PrintAt(Canvas& c, double x, double y, const std::string& text) {
  DisplayPen pen(c);
  pen.MoveTo(x, y);
  if (pen.AtPoint()) c.Print(text, false);
}

// A vertical mark from the curve down past the chord, its text at the lower end.
void Mark(Canvas& c, double x, double yTop, double yEnd, Colour colour, const std::string& text) {
  c.SetForeColour(colour);
  c.SetLineStyle(LineStyle::Dash);
  DisplayPen pen(c);
  pen.MoveTo(x, yTop);
  pen.LineTo(x, yEnd);
  c.SetLineStyle(LineStyle::Solid);
  if (pen.AtPoint()) c.Print(text, false);
}

void DrawSection(const SailDesign& d, int i, Canvas& c, double S, std::string& label20,
                 std::string& label80) {
  const double x0 = 100;
  const double L = d.LuffShape(i), K = d.LeechShape(i), D = d.Depth(i);
  UseOwnUnits(c);
  const double base = c.Height() - 300;
  c.Clear();
  const double n = ProfileScale(L, K);

  // A depth of 10 % of the chord at the chord's own scale.
  c.SetForeColour(kPreviewBlack);
  c.SetLineStyle(LineStyle::Dot);
  c.Line(x0, base - 0.1 * S, S - 500, base - 0.1 * S);
  c.SetLineStyle(LineStyle::Solid);
  c.Print("10%", false);

  c.SetForeColour(kPreviewRed);
  PrintAt(c, x0, base + 50, "0%");
  for (const double x : {0.2, 0.8}) {
    const double depth = SectionProfile(L, K, n, x) * D / 100;
    Mark(c, x0 + S * x, base - S * depth, base + 50, kPreviewRed, NumberText(x * 100) + "%");
  }

  // The profile itself drawn heavier than the marks, so that it stands out at a glance.
  c.SetForeColour(kPreviewBlue);
  c.SetLineWidth(kCurveWidth);
  DisplayPen pen(c);
  pen.MoveTo(x0, base);
  double dmax = 0;
  int jmax = 0;
  for (int j = 0; j <= 100; ++j) {
    const double x = j / 100.0;
    const double depth = SectionProfile(L, K, n, x) * D / 100;
    if (depth > dmax) {
      dmax = depth;
      jmax = j;
    }
    pen.LineTo(x0 + S * x, base - S * depth);
  }
  c.SetLineWidth(1);
  c.SetForeColour(kPreviewBlack);
  pen.LineTo(x0, base);  // the chord

  const double xmax = x0 + S * jmax / 100.0;
  Mark(c, xmax, base - S * dmax, base + 50, kPreviewBlue, NumberText(jmax) + " %");
  c.SetForeColour(kPreviewBlack);
  c.Refresh();

  label20 = FormatPattern(SectionProfile(L, K, n, 0.2) * D, "0.0");
  label80 = FormatPattern(SectionProfile(L, K, n, 0.8) * D, "0.0");
}

}  // namespace

double SectionDepthPercent(const SailDesign& d, int i, double x) {
  const double L = d.LuffShape(i), K = d.LeechShape(i);
  return SectionProfile(L, K, ProfileScale(L, K), x) * d.Depth(i);
}

void DrawSectionPreviews(const SailDesign& d, Canvas& middle, Canvas& top, Array1<std::string, 1, 2>& label20,
                         Array1<std::string, 1, 2>& label80) {
  const double S = middle.Width() - 200;  // the chord on screen
  DrawSection(d, 1, middle, S, label20(1), label80(1));
  DrawSection(d, 2, top, S, label20(2), label80(2));
}

void DrawDepthPreview(const SailDesign& d, Canvas& c) {
  UseOwnUnits(c);
  const double H = c.Height();
  const double base = H - 50;
  const double S = H - 250;  // the sail's height on screen
  c.Clear();
  c.SetForeColour(kPreviewBlack);
  c.SetLineStyle(LineStyle::Dot);
  c.Line(0.1 * S, base, 0.1 * S, 50);
  c.SetLineStyle(LineStyle::Solid);
  PrintAt(c, 0.1 * S - 400, 50, "10%");

  c.SetForeColour(kPreviewBlue);
  c.SetLineWidth(kCurveWidth);
  DisplayPen pen(c);
  pen.MoveTo(0, base);
  for (int j = 0; j <= 39; ++j) {
    const double h = j / 40.0;
    pen.LineTo(S * geometry::DepthAt(d, h), base - S * h);
  }
  c.SetLineWidth(1);
  c.SetForeColour(kPreviewBlack);
  c.Refresh();
}

}  // namespace korvane::view
