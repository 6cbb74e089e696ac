// The cloth plan's cutting files. The DXF is an R12 file, as the panel files are, but whole: a
// header that gives the units, the four layers declared, 2D polylines, texts and lines. Checked in
// ezdxf (readfile, audit without errors) and LibreCAD (dxf2pdf); the SVG in librsvg.
#include "output/cloth_plan_files.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/cloth_plan_lines.h"
#include "model/text_file.h"
#include "output/file_names.h"

namespace korvane::output {
namespace {

using geometry::PanelOnRoll;

// Coordinates to the hundredth of a millimetre, as in the panel files.
std::string Mm(double v) {
  // Both the DXF and the SVG code take their coordinates from here, so the two files agree to the
  // last digit. A coordinate that is not finite ends the writer with an exception, so callers that
  // must not leave a half-written record format first and write afterwards.
  return Pattern(v, "0.00");
}

// One entry per placed panel, in the plan's order. The writers fetch these once and use them
// twice: first for the extent, then for drawing.
std::vector<PanelOnRoll> PanelLines(const SailDesign& d, const geometry::ClothPlan& plan) {
  std::vector<PanelOnRoll> lines;
  lines.reserve(plan.panels.size());
  for (const geometry::PlacedPanel& placed : plan.panels)
    lines.push_back(geometry::PanelLinesOnRoll(d, placed));
  return lines;
}

// The height of the panel numbers, mm: large enough to read on the table, small enough for a pen.
double NumberHeight(const PanelOnRoll& lines) {
  // Shared by the DXF and the SVG writer, so a panel's number has the same height in both.
  return geometry::LabelHeight(lines, 5, 60);
}

// What the files take in: the roll and every outline, mm.
struct Extent {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};
Extent PlanExtent(const geometry::ClothPlan& plan, const std::vector<PanelOnRoll>& panels) {
  // Starts from the roll's own rectangle, so a plan without panels still has an extent, and an
  // outline can only widen it: on a 5000 by 1500 roll, a point at x = -3.5 moves minX to -3.5 and
  // leaves the rest.
  Extent e{0, 0, plan.rollLength, plan.clothWidth};
  for (const PanelOnRoll& p : panels) {
    for (const std::vector<PlanePoint>* line : {&p.cut, &p.draw}) {
      for (const PlanePoint& q : *line) {
        // std::min and std::max would pass over a NaN, since comparing with one is false; hence
        // each coordinate goes through Finite before it is compared.
        e.minX = std::min(e.minX, Finite(q.x));
        e.maxX = std::max(e.maxX, Finite(q.x));
        e.minY = std::min(e.minY, Finite(q.y));
        e.maxY = std::max(e.maxY, Finite(q.y));
      }
    }
  }
  return e;
}

// --- DXF -----------------------------------------------------------------------------------------

void Pair(std::ostream& out, const char* code, const std::string& value) {
  // A DXF file is a run of two-line pairs, group code then value. Sending everything through here
  // keeps the two in step; one line too many or too few would make a reader take values for codes.
  Line(out, code);
  Line(out, value);
}

// Both fields are text because they are written as they stand, the colour as the value of group
// 62.
struct Layer {
  const char* name;
  const char* colour;
};
// The cutting outlines white (black on paper), the seam lines blue as in the panel files, the
// numbers green, the roll grey.
constexpr Layer kLayers[] = {{"0", "7"}, {"CUT", "7"}, {"DRAW", "5"}, {"LABEL", "3"}, {"ROLL", "8"}};

void DxfHeader(std::ostream& out, const Extent& e) {
  Pair(out, "999", std::string(kProgramTitle) + " - cloth plan");
  Pair(out, "  0", "SECTION");
  Pair(out, "  2", "HEADER");
  Pair(out, "  9", "$ACADVER");
  Pair(out, "  1", "AC1009");
  Pair(out, "  9", "$INSUNITS");  // millimetres
  Pair(out, " 70", "4");
  Pair(out, "  9", "$MEASUREMENT");  // metric
  Pair(out, " 70", "1");
  Pair(out, "  9", "$EXTMIN");
  // The extent is that of the geometry itself; the 10 mm margin belongs to the SVG page only.
  Pair(out, " 10", Mm(e.minX));
  Pair(out, " 20", Mm(e.minY));
  Pair(out, " 30", "0.00");
  Pair(out, "  9", "$EXTMAX");
  Pair(out, " 10", Mm(e.maxX));
  Pair(out, " 20", Mm(e.maxY));
  Pair(out, " 30", "0.00");
  Pair(out, "  0", "ENDSEC");

  Pair(out, "  0", "SECTION");
  Pair(out, "  2", "TABLES");
  // The line type table comes before the layers because each layer names CONTINUOUS as its line
  // type.
  Pair(out, "  0", "TABLE");
  Pair(out, "  2", "LTYPE");
  Pair(out, " 70", "1");
  Pair(out, "  0", "LTYPE");
  Pair(out, "  2", "CONTINUOUS");
  Pair(out, " 70", "0");
  Pair(out, "  3", "Solid line");
  Pair(out, " 72", "65");
  Pair(out, " 73", "0");
  Pair(out, " 40", "0.0");
  Pair(out, "  0", "ENDTAB");
  Pair(out, "  0", "TABLE");
  Pair(out, "  2", "LAYER");
  // The count is taken from the array, so a layer added to kLayers is declared and counted in one
  // step. The names there must match those WriteClothPlanDxf passes to the entity functions.
  Pair(out, " 70", std::to_string(std::size(kLayers)));
  for (const Layer& l : kLayers) {
    Pair(out, "  0", "LAYER");
    Pair(out, "  2", l.name);
    Pair(out, " 70", "0");
    Pair(out, " 62", l.colour);
    Pair(out, "  6", "CONTINUOUS");
  }
  Pair(out, "  0", "ENDTAB");
  Pair(out, "  0", "TABLE");
  Pair(out, "  2", "STYLE");
  Pair(out, " 70", "1");
  Pair(out, "  0", "STYLE");
  Pair(out, "  2", "STANDARD");
  Pair(out, " 70", "0");
  Pair(out, " 40", "0.0");
  Pair(out, " 41", "1.0");
  Pair(out, " 50", "0.0");
  Pair(out, " 71", "0");
  Pair(out, " 42", "2.5");
  Pair(out, "  3", "txt");
  Pair(out, "  4", "");
  Pair(out, "  0", "ENDTAB");
  Pair(out, "  0", "ENDSEC");
}

void DxfPolyline(std::ostream& out, const char* layer, const std::vector<PlanePoint>& points, bool closed) {
  Pair(out, "  0", "POLYLINE");
  Pair(out, "  8", layer);
  // Group 66 announces that VERTEX records follow, which run until SEQEND. The point after it is
  // only a placeholder; the real coordinates are in the vertices.
  Pair(out, " 66", "1");
  Pair(out, " 10", "0.00");
  Pair(out, " 20", "0.00");
  Pair(out, " 30", "0.00");
  // With flag 1 the reader joins the last vertex to the first, so a closed outline needs no
  // repeated first point.
  Pair(out, " 70", closed ? "1" : "0");
  for (const PlanePoint& p : points) {
    // Formatted before the VERTEX record is begun, because Mm can throw.
    const std::string x = Mm(p.x), y = Mm(p.y);
    Pair(out, "  0", "VERTEX");
    Pair(out, "  8", layer);
    Pair(out, " 10", x);
    Pair(out, " 20", y);
    Pair(out, " 30", "0.00");
  }
  Pair(out, "  0", "SEQEND");
  Pair(out, "  8", layer);
}

void DxfLine(std::ostream& out, const char* layer, PlanePoint a, PlanePoint b) {
  Pair(out, "  0", "LINE");
  Pair(out, "  8", layer);
  Pair(out, " 10", Mm(a.x));
  Pair(out, " 20", Mm(a.y));
  Pair(out, " 30", "0.00");
  Pair(out, " 11", Mm(b.x));
  Pair(out, " 21", Mm(b.y));
  Pair(out, " 31", "0.00");
}

// A text centred on p, both ways.
void DxfText(std::ostream& out, const char* layer, PlanePoint p, double height, const std::string& text) {
  // The same point serves twice, as insertion point (10, 20) and as alignment point (11, 21).
  const std::string x = Mm(p.x), y = Mm(p.y);
  Pair(out, "  0", "TEXT");
  Pair(out, "  8", layer);
  Pair(out, " 10", x);
  Pair(out, " 20", y);
  Pair(out, " 30", "0.00");
  Pair(out, " 40", Mm(height));
  Pair(out, "  1", text);
  // 72 = 1 centres the text horizontally and 73 = 2 vertically. With these set, readers place the
  // text by the alignment point, so leaving out groups 11 and 21 would lose the centring.
  Pair(out, " 72", "1");
  Pair(out, " 11", x);
  Pair(out, " 21", y);
  Pair(out, " 31", "0.00");
  Pair(out, " 73", "2");
}

// --- SVG -----------------------------------------------------------------------------------------

// Text for XML: the five characters that markup takes escaped.
std::string Xml(std::string_view s) {
  // A single pass over the input, so the "&" of an escape just written is not escaped again:
  // "A&B<" becomes "A&amp;B&lt;". Bytes outside ASCII are copied, which keeps UTF-8 text intact.
  std::string out;
  for (const char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// SVG's y grows downwards: the roll's y is drawn as -y, so the plan reads as in the DXF.
std::string Points(const std::vector<PlanePoint>& points) {
  std::string text;
  for (const PlanePoint& p : points) {
    // The blank goes between points only: (10, 20) and (30, -5) give "10.00,-20.00 30.00,5.00".
    if (!text.empty()) text += ' ';
    text += Mm(p.x) + "," + Mm(-p.y);
  }
  return text;
}

// Writes the whole file at path, then says in the design's language that it is saved; a failure
// is shown under the same title.
template <typename Write>
WriteOutcome SaveClothPlanFile(const SailDesign& d, const std::string& path, Notifier& notifier,
                               const char* titleSuffix, Write write) {
  const std::string title = std::string(kProgramTitle) + titleSuffix;
  WriteOutcome outcome = WriteFileOrReport(path, title, notifier, write);
  // The failure has been reported by then, so returning here keeps the "saved" message from
  // following it.
  if (!outcome.ok) return outcome;
  // Either separator counts, whatever the platform; the message shows only the part after the last
  // one.
  const std::size_t sep = path.find_last_of("/\\");
  const std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
  // Language 0 is French. The accented letter is spelled as its two UTF-8 bytes; the blank after
  // \xA9 also ends the escape, which would otherwise swallow a following hex digit.
  notifier.Information(d.Language != 0 ? "Cloth plan saved in file: " + name
                                       : "Plan de coupe sauvegard\xC3\xA9 dans le fichier : " + name,
                       title);
  return outcome;
}

}  // namespace

std::string ClothPlanFileName(const std::string& base, ClothPlanFile kind) {
  switch (kind) {
    case ClothPlanFile::Dxf:
      return base + "-cloth.dxf";
    case ClothPlanFile::Svg:
      return base + "-cloth.svg";
    case ClothPlanFile::Pdf:
      return base + "-cloth.pdf";
  }
  // Reached only by a value outside the enumerators; the base then comes back without a suffix.
  return base;
}

void WriteClothPlanDxf(std::ostream& out, const SailDesign& d, const geometry::ClothPlan& plan) {
  // Every outline is worked out before the first line is written, because the header at the top
  // already needs the extent of them all.
  const std::vector<PanelOnRoll> panels = PanelLines(d, plan);
  DxfHeader(out, PlanExtent(plan, panels));
  Pair(out, "  0", "SECTION");
  Pair(out, "  2", "ENTITIES");
  // A roll of length 0 would give only lines of no length or lines on top of each other, so none
  // are drawn.
  if (plan.rollLength > 0) {
    DxfLine(out, "ROLL", {0, 0}, {plan.rollLength, 0});
    DxfLine(out, "ROLL", {0, plan.clothWidth}, {plan.rollLength, plan.clothWidth});
    // Its start and where it is cut off.
    DxfLine(out, "ROLL", {0, 0}, {0, plan.clothWidth});
    DxfLine(out, "ROLL", {plan.rollLength, 0}, {plan.rollLength, plan.clothWidth});
  }
  for (const PanelOnRoll& p : panels) {
    DxfPolyline(out, "CUT", p.cut, true);
    DxfPolyline(out, "DRAW", p.draw, false);
    // p.panel counts from 0 and the label from 1: panel 0 is marked "1". The number follows the
    // panel's own index, not its place in this loop.
    DxfText(out, "LABEL", p.label, NumberHeight(p), std::to_string(p.panel + 1));
  }
  Pair(out, "  0", "ENDSEC");
  Pair(out, "  0", "EOF");
}

void WriteClothPlanSvg(std::ostream& out, const SailDesign& d, const geometry::ClothPlan& plan) {
  const std::vector<PanelOnRoll> panels = PanelLines(d, plan);
  const Extent e = PlanExtent(plan, panels);
  // A margin of 10 mm all round keeps the roll's edges and the outer lines whole on the page.
  const double m = 10;
  // For a 5000 by 1500 roll with nothing outside it, the page is 5020 by 1520 and the viewBox
  // "-10.00 -1510.00 5020.00 1520.00".
  const double width = e.maxX - e.minX + 2 * m, height = e.maxY - e.minY + 2 * m;
  Line(out, R"(<?xml version="1.0" encoding="UTF-8"?>)");
  // The size in mm and the viewBox use the same figures, which makes one user unit one millimetre;
  // stroke widths and font sizes below are therefore in mm too. Changing one without the other
  // would lose the 1:1 scale. As y is negated, the top of the page is -maxY less the margin.
  Line(out, R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width=")" + Mm(width) +
                R"(mm" height=")" + Mm(height) + R"(mm" viewBox=")" + Mm(e.minX - m) + " " + Mm(-e.maxY - m) +
                " " + Mm(width) + " " + Mm(height) + R"(">)");
  // Escaping comes last, over the whole title, so a markup character still in the name cannot
  // break the XML.
  Line(out, "<title>" + Xml(std::string(kProgramTitle) + " - cloth plan: " + SafeFileBase(d.SailName)) +
                "</title>");
  Line(out, "<desc>" +
                Xml("Millimetres at 1:1. The roll runs along x from 0 to " + Mm(plan.rollLength) +
                    "; across it, " + Mm(plan.clothWidth) +
                    " mm of cloth, drawn upwards (y = 0 is the lower edge).") +
                "</desc>");
  Line(out, R"(<g id="roll" class="ROLL" fill="none" stroke="#808080" stroke-width="1">)");
  // Negates y as Points does; the two must agree, or the roll and the panels would part.
  const auto line = [&](PlanePoint a, PlanePoint b) {
    Line(out, R"(<line x1=")" + Mm(a.x) + R"(" y1=")" + Mm(-a.y) + R"(" x2=")" + Mm(b.x) + R"(" y2=")" +
                  Mm(-b.y) + R"("/>)");
  };
  if (plan.rollLength > 0) {
    line({0, 0}, {plan.rollLength, 0});
    line({0, plan.clothWidth}, {plan.rollLength, plan.clothWidth});
    line({0, 0}, {0, plan.clothWidth});
    line({plan.rollLength, 0}, {plan.rollLength, plan.clothWidth});
  }
  Line(out, "</g>");
  for (const PanelOnRoll& p : panels) {
    // Used for the group's id and for the visible number. Ids must be unique within an XML
    // document, so this relies on no panel being placed twice.
    const std::string n = std::to_string(p.panel + 1);
    Line(out, R"(<g id="panel-)" + n + R"(" class="panel">)");
    // A polygon closes itself, matching the closed CUT polyline of the DXF; the seam lines use
    // polyline, which stays open.
    Line(out, R"(<polygon class="CUT" fill="none" stroke="#000000" stroke-width="0.5" points=")" +
                  Points(p.cut) + R"("/>)");
    Line(out, R"(<polyline class="DRAW" fill="none" stroke="#0000ff" stroke-width="0.3" points=")" +
                  Points(p.draw) + R"("/>)");
    // The anchor and baseline settings centre the number on its point, the counterpart of groups
    // 72 and 73 in DxfText.
    Line(
        out,
        R"(<text class="LABEL" x=")" + Mm(p.label.x) + R"(" y=")" + Mm(-p.label.y) + R"(" font-size=")" +
            Mm(NumberHeight(p)) +
            R"(" font-family="sans-serif" fill="#008000" text-anchor="middle" dominant-baseline="central">)" +
            n + "</text>");
    Line(out, "</g>");
  }
  Line(out, "</svg>");
}

WriteOutcome SaveClothPlanDxf(const SailDesign& d, const geometry::ClothPlan& plan, const std::string& path,
                              Notifier& notifier) {
  // The lambda holds d and plan by reference, so it must run before this call returns. The same
  // goes for the SVG below.
  return SaveClothPlanFile(d, path, notifier, " : cloth plan DXF",
                           [&](std::ostream& out) { WriteClothPlanDxf(out, d, plan); });
}
WriteOutcome SaveClothPlanSvg(const SailDesign& d, const geometry::ClothPlan& plan, const std::string& path,
                              Notifier& notifier) {
  return SaveClothPlanFile(d, path, notifier, " : cloth plan SVG",
                           [&](std::ostream& out) { WriteClothPlanSvg(out, d, plan); });
}

}  // namespace korvane::output
