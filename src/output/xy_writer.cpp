// Developed-panel XY file. Output checked by reading it back with Python's csv module (";" as the
// delimiter): every point line gives two numbers and the two CUT lists close the outline.
#include "output/xy_writer.h"

#include "geometry/seam_lines.h"

namespace korvane::output {
namespace {

// Both numbers are formatted before anything is written, so a non-finite x or y throws without
// leaving half a line in the stream.
void Point(std::ostream& out, double x, double y) {
  Line(out, Pattern(x, " 0.0 ") + ";" + Pattern(y, " 0.0 "));
}

}  // namespace

// Sections 0 to 2 are named directly; any other value falls through to the end flags of the two
// seam lines.
std::string PanelKindLabel(const SailDesign& d, int i) {
  switch (geometry::RadialSection(d, i)) {
    case 0:
      return " head section / section de tete";
    case 1:
      return " clew section / section d'ecoute";
    case 2:
      return " tack section / section d'amure";
    default:
      break;
  }
  const geometry::PanelLines lines = geometry::PanelSeamLines(d, i);
  const double a = EndFlag(d, lines.lower), b = EndFlag(d, lines.upper);
  // Tested first and on the upper flag alone, so a is ignored here. Pairs not matched below, such
  // as 0 and 2 or 2 and 2, end as gaff.
  if (b == 0) return " foot / bordure";
  if (a == 0 && b == 1) return " tack / amure";
  if (a == 1 && b == 1) return " luff / guindant";
  if (a == 1 && b == 2) return " luff head / tete guindant";
  return " gaff / vergue";
}

void WritePanelXY(std::ostream& out, const SailDesign& d) {
  Line(out, d.SailName + ";" + " Panels development XY");
  // Throws above 91 panels; a negative count leaves just the title and EOF lines.
  const int count = PanelsToWrite(d.PanelCount);
  for (int i = 0; i < count; ++i) {
    Line(out, "");
    // Panels are numbered from 1 in the file but from 0 in the arrays.
    Line(out, "PANEL;" + FormatPattern(i + 1, " #0 ") + ";" + PanelKindLabel(d, i));
    Line(out, " CUT ;lower edge");
    for (int j = 5; j <= 35; ++j) Point(out, d.LowerLineX(i, j), d.LowerLineY(i, j));
    Line(out, "");
    Line(out, " CUT ;upper edge");
    // Starts and ends on the lower edge's end points (j = 5 and 35), going round by guide points 0
    // to 5, the upper line and guide points 35 to 40: 45 points in all.
    Point(out, d.LowerLineX(i, 5), d.LowerLineY(i, 5));
    for (int j = 0; j <= 5; ++j) Point(out, d.GuideLineX(i, j), d.GuideLineY(i, j));
    for (int j = 5; j <= 35; ++j) Point(out, d.UpperLineX(i, j), d.UpperLineY(i, j));
    for (int j = 35; j <= 40; ++j) Point(out, d.GuideLineX(i, j), d.GuideLineY(i, j));
    Point(out, d.LowerLineX(i, 35), d.LowerLineY(i, 35));
    Line(out, "");
    Line(out, " DRAW ;upper edge guideline");
    for (int j = 5; j <= 35; ++j) Point(out, d.GuideLineX(i, j), d.GuideLineY(i, j));
  }
  Line(out, "");
  Line(out, "EOF ");
}

WriteOutcome ePanelXY(const SailDesign& d, const std::string& path, Notifier& notifier) {
  return WriteFileOrReport(path, std::string(kProgramTitle) + " : SUB ePanelXY", notifier,
                           [&](std::ostream& out) { WritePanelXY(out, d); });
}

}  // namespace korvane::output
