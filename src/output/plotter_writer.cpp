// Carlson plotter file. No Carlson controller is at hand here: the output is checked against the
// command layout (print zones, counts, label positions) and read back by a parser that walks the
// text commands and the draw and cut lists by their counts and print zones, as the plotter does.
#include "output/plotter_writer.h"

#include <algorithm>
#include <vector>

#include "geometry/seam_lines.h"

namespace korvane::output {
namespace {

constexpr std::size_t kZone = 14;

// Whether panel i is sewn to one above it: its upper line is a seam, not an edge of the sail (the
// top panel's, and in the radial cut the last gore's of each section).
bool SewnAbove(const SailDesign& d, int i) {
  const std::vector<int> seams = geometry::InteriorSeamLines(d);
  return std::binary_search(seams.begin(), seams.end(), geometry::PanelSeamLines(d, i).upper);
}

}  // namespace

std::string PrintZones(std::string_view first, std::string_view second) {
  std::string out(first);
  out.append((first.size() / kZone + 1) * kZone - first.size(), ' ');
  out += second;
  return out;
}

std::string PlotterPoint(double x, double y) {
  return PrintZones(Pattern(x, "0.0 "), Pattern(y, "0.0 "));
}

std::string PlotterTextCommand(std::string_view name, double x, double y) {
  return "panel," + std::string(name) + "," + NumberText(1) + "," + Number(x) + "," + Number(y) + "," +
         NumberText(0) + "," + NumberText(6);
}

PlanePoint PanelLabelPosition(const SailDesign& d, int i) {
  // A radial gore is labelled where it is wide: towards its far end, away from its corner (point 5
  // of the head section's lines, point 35 of the others').
  if (geometry::RadialSection(d, i) >= 0) {
    const int j = geometry::FromCorner(d, i, 28);
    return {d.LowerLineX(i, j) + 10, d.LowerLineY(i, j) + 5};
  }
  const geometry::PanelLines lines = geometry::PanelSeamLines(d, i);
  const double a = EndFlag(d, lines.lower), b = EndFlag(d, lines.upper);
  if (b == 0) return {d.LowerLineX(i, 8) + 10, d.LowerLineY(i, 8) + 5};  // foot
  if ((a == 0 && b == 1) || (a == 1 && b == 1) || (a == 1 && b == 2))    // tack, luff, head
    return {d.LowerLineX(i, 6) + 10, d.LowerLineY(i, 6) + 5};
  return {d.GuideLineX(i, 6) + 10, d.LowerLineY(i, 6) + 5};  // gaff
}

void WriteCarlson(std::ostream& out, const SailDesign& d) {
  Line(out, std::string(kProgramTitle) + " Carlson Plotter Development: " + d.SailName);
  const int count = PanelsToWrite(d.PanelCount);
  for (int i = 0; i < count; ++i) {
    const PlanePoint label = PanelLabelPosition(d, i);
    Line(out, PlotterTextCommand(FormatPattern(i + 1, "00"), label.x, label.y));
    if (i < count - 1 && SewnAbove(d, i)) {
      Line(out, PrintZones("draw", NumberText(31)));
      for (int j = 35; j >= 5; --j) Line(out, PlotterPoint(d.GuideLineX(i, j), d.GuideLineY(i, j)));
      Line(out, PrintZones("cut", NumberText(75)));
      Line(out, PlotterPoint(d.LowerLineX(i, 5), d.LowerLineY(i, 5)));
      for (int j = 0; j <= 5; ++j) Line(out, PlotterPoint(d.GuideLineX(i, j), d.GuideLineY(i, j)));
      for (int j = 5; j <= 35; ++j) Line(out, PlotterPoint(d.UpperLineX(i, j), d.UpperLineY(i, j)));
      for (int j = 35; j <= 40; ++j) Line(out, PlotterPoint(d.GuideLineX(i, j), d.GuideLineY(i, j)));
    } else {
      // The head of the sail (or a radial section's edge) is cut along its seam line itself: there
      // is no panel above to sew on.
      Line(out, PrintZones("cut", NumberText(73)));
      Line(out, PlotterPoint(d.LowerLineX(i, 5), d.LowerLineY(i, 5)));
      for (int j = 0; j <= 40; ++j) Line(out, PlotterPoint(d.GuideLineX(i, j), d.GuideLineY(i, j)));
    }
    for (int j = 35; j >= 5; --j) Line(out, PlotterPoint(d.LowerLineX(i, j), d.LowerLineY(i, j)));
  }
  Line(out, "EOF " + d.SailName);
}

WriteOutcome eCarlson(const SailDesign& d, const std::string& path, Notifier& notifier) {
  return WriteFileOrReport(path, std::string(kProgramTitle) + " : SUB eCarlson", notifier,
                           [&](std::ostream& out) { WriteCarlson(out, d); });
}

}  // namespace korvane::output
