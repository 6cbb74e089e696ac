// The written files read back: every coordinate of a panel file is the array's value rounded to
// the decimals the format writes, every patch ply is a closed outline in the positive quadrant, and
// the design file goes through its readers unchanged.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/design_checks.h"
#include "common/file_text.h"
#include "model/design_file.h"
#include "model/design_import.h"
#include "model/sail_design.h"
#include "model/vb_numerics.h"
#include "output/plotter_writer.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::checks {
namespace {

// Compares the text of written files with the design arrays they were made from. The panel checks
// split the text into lines, follow the layout of their format and hand the parsed points to
// ComparePoints, mostly with a list built by Outline or GuideLine. Patch plies have no such list
// and are judged by their shape in CheckPatchPly. CheckDesignFile reads the text into new records
// instead and compares what those give back. Failures are added to the caller's Findings, and a
// check gives up where the layout can no longer be followed.
struct Pt {
  double x, y;
};

// The cutting outline of panel i as the DXF file lists it: L5, G0..5, U5..35, G35..40, L35..5.
std::vector<Pt> Outline(const SailDesign& d, int i) {
  // Gives 1 + 6 + 31 + 6 + 31 = 75 points, beginning and ending at L5, so the outline closes. The
  // order matters because ComparePoints goes index by index.
  std::vector<Pt> p;
  p.push_back({d.LowerLineX(i, 5), d.LowerLineY(i, 5)});
  for (int j = 0; j <= 5; ++j) p.push_back({d.GuideLineX(i, j), d.GuideLineY(i, j)});
  for (int j = 5; j <= 35; ++j) p.push_back({d.UpperLineX(i, j), d.UpperLineY(i, j)});
  for (int j = 35; j <= 40; ++j) p.push_back({d.GuideLineX(i, j), d.GuideLineY(i, j)});
  for (int j = 35; j >= 5; --j) p.push_back({d.LowerLineX(i, j), d.LowerLineY(i, j)});
  return p;
}
// Both ends are included and the direction follows from the arguments: 5 to 35 gives 31 points, 35
// to 5 the same points reversed, and equal ends give one point.
std::vector<Pt> GuideLine(const SailDesign& d, int i, int from, int to) {
  std::vector<Pt> p;
  for (int j = from; from <= to ? j <= to : j >= to; j += from <= to ? 1 : -1) {
    p.push_back({d.GuideLineX(i, j), d.GuideLineY(i, j)});
  }
  return p;
}

// A written coordinate is the array's value rounded to the pattern's decimals.
bool Matches(double written, double value, int decimals) {
  // For two decimals half is 0.005: 12.34 is accepted for 12.344 but not for 12.346. The tiny
  // extra terms absorb floating-point error when a value lies right on a rounding boundary.
  const double half = 0.5 * std::pow(10.0, -decimals);
  return std::fabs(written - value) <= half * (1 + 1e-9) + 1e-12 * std::fabs(value);
}

void ComparePoints(const std::vector<Pt>& got, const std::vector<Pt>& want, int decimals,
                   const std::string& what, Findings& f) {
  // The sizes must agree before the loop, which uses one index for both lists.
  if (got.size() != want.size()) {
    f.Add(what + ": " + std::to_string(got.size()) + " points, " + std::to_string(want.size()) + " expected");
    return;
  }
  for (std::size_t k = 0; k < got.size(); ++k) {
    if (!Matches(got[k].x, want[k].x, decimals) || !Matches(got[k].y, want[k].y, decimals)) {
      f.Add(what + ": point " + std::to_string(k) + " is (" + NumberText(got[k].x) + "," +
            NumberText(got[k].y) + ") for (" + NumberText(want[k].x) + "," + NumberText(want[k].y) + ")");
      return;
    }
  }
}

// X;Y point lines with one decimal.
std::optional<Pt> ParseXyPoint(const std::string& line) {
  const std::size_t semi = line.find(';');
  if (semi == std::string::npos) return std::nullopt;
  const std::string xs = line.substr(0, semi), ys = line.substr(semi + 1);
  // " 0.0 " fields: a blank in front of the digits (after the "-" of a negative value) and behind.
  if (xs.size() < 2 || ys.size() < 2 || xs.back() != ' ' || ys.back() != ' ') return std::nullopt;
  // ParseFixed strips the outer blanks itself, so the blank behind each number has to be tested
  // before this. The last argument admits a blank after the minus sign.
  const std::optional<double> x = ParseFixed(xs, 1, true), y = ParseFixed(ys, 1, true);
  if (!x || !y) return std::nullopt;
  return Pt{*x, *y};
}

// Plotter point lines: X and Y with one decimal in print zones of 14 characters.
std::optional<Pt> ParsePlotterPoint(const std::string& line) {
  // The shortest possible line is one full zone of 14 characters and one character of Y.
  if (line.size() < 15) return std::nullopt;
  // Skips the first number and the blanks behind it to find where the second begins. That must be
  // a multiple of 14: column 14 normally, 28 if X is too long for one zone. A line with a single
  // number or only blanks gives npos.
  const std::size_t second = line.find_first_not_of(' ', line.find(' ', line.find_first_not_of(' ')));
  if (second == std::string::npos || second % 14 != 0) return std::nullopt;
  const std::optional<double> x = ParseFixed(line.substr(0, second), 1),
                              y = ParseFixed(line.substr(second), 1);
  if (!x || !y || line.back() != ' ') return std::nullopt;
  return Pt{*x, *y};
}

// One ply as the patch files list it: eight points, the first equal to the last, turned into the
// positive quadrant (smallest X and Y at 0, to within the file's rounding).
void CheckPatchPly(const std::vector<Pt>& p, const std::string& what, Findings& f) {
  if (p.size() != 8) {
    f.Add(what + ": " + std::to_string(p.size()) + " points");
    return;
  }
  double mx = 1e300, my = 1e300;
  for (const Pt& q : p) {
    mx = std::min(mx, q.x);
    my = std::min(my, q.y);
  }
  // 0.05 is half a step of a one-decimal number, and the last thousandth leaves room for
  // floating-point error. This finding does not return, so the closing test below still runs.
  if (std::fabs(mx) > 0.051 || std::fabs(my) > 0.051) {
    f.Add(what + ": smallest X, Y " + NumberText(mx) + ", " + NumberText(my) + " instead of 0");
  }
  // Exact comparison works here because the same written text parses to the same double.
  if (p.front().x != p.back().x || p.front().y != p.back().y) f.Add(what + ": does not close");
}

}  // namespace

void CheckPanelDxf(const SailDesign& d, int i, const std::string& text, Findings& f) {
  const std::string file = "panel DXF " + std::to_string(i + 1);
  const std::vector<std::string> l = SplitCrLf(text, f, file);
  if (l.size() < 10 || l[0] != "999" || l[2] != "  0" || l[3] != "SECTION" || l[5] != "ENTITIES" ||
      l[l.size() - 1] != "EOF" || l[l.size() - 3] != "ENDSEC") {
    f.Add(file + ": not a DXF file of the expected frame");
    return;
  }
  std::vector<std::vector<Pt>> polylines;
  for (std::size_t k = 6; k + 1 < l.size(); k += 2) {
    const std::string& code = l[k];
    const std::string& value = l[k + 1];
    if (code == "  0" && value == "POLYLINE") polylines.emplace_back();
    if (code == " 10" || code == " 20" || code == " 30") {
      const std::optional<double> v = ParseFixed(value, 2);
      if (!v || value.back() != ' ') {
        f.Add(file + ": coordinate \"" + value + "\"");
        return;
      }
      // Without an open polyline there is nothing for back() to return, so this has to come before
      // the pushes.
      if (polylines.empty()) {
        f.Add(file + ": a vertex outside a polyline");
        return;
      }
      // Group 10 starts a new vertex and group 20 fills in its y, so the code relies on 10 coming
      // before 20.
      if (code == " 10") polylines.back().push_back({*v, 0});
      if (code == " 20") polylines.back().back().y = *v;
      if (code == " 30" && *v != 0) f.Add(file + ": z is not 0");
    }
  }
  // The order is fixed: the first polyline is the guide line, the second the outline.
  if (polylines.size() != 2) {
    f.Add(file + ": " + std::to_string(polylines.size()) + " polylines");
    return;
  }
  ComparePoints(polylines[0], GuideLine(d, i, 5, 35), 2, file + " guide line", f);
  ComparePoints(polylines[1], Outline(d, i), 2, file + " outline", f);
  if (!polylines[1].empty() &&
      (polylines[1].front().x != polylines[1].back().x || polylines[1].front().y != polylines[1].back().y)) {
    f.Add(file + ": the outline does not close");
  }
}

void CheckXyFile(const SailDesign& d, const std::string& text, Findings& f) {
  const std::vector<std::string> l = SplitCrLf(text, f, "XY file");
  // The count is held to 0 to 91 before it sets the expected number of lines and the array rows
  // read below.
  const int panels = std::clamp<int>(d.PanelCount, 0, 91);
  // One line in front, 114 for each panel and two at the end: 117 lines for one panel, 231 for
  // two. The offsets below depend on this total.
  if (l.size() != static_cast<std::size_t>(3 + 114 * panels) || l.back() != "EOF ") {
    f.Add("XY file: " + std::to_string(l.size()) + " lines for " + std::to_string(panels) + " panels");
    return;
  }
  auto points = [&](std::size_t from, std::size_t count, const std::string& what) {
    std::vector<Pt> p;
    for (std::size_t k = from; k < from + count; ++k) {
      const std::optional<Pt> pt = ParseXyPoint(l[k]);
      if (!pt) {
        f.Add("XY file: " + what + " line \"" + l[k] + "\"");
        // Returning the short list makes ComparePoints add a finding about the number of points as
        // well.
        return p;
      }
      p.push_back(*pt);
    }
    return p;
  };
  for (int i = 0; i < panels; ++i) {
    // A panel's points lie at b + 3 to b + 33, b + 36 to b + 80 and b + 83 to b + 113, and the
    // next panel starts at b + 114. The lines between these runs are not compared.
    const std::size_t b = 1 + 114 * static_cast<std::size_t>(i);
    const std::string what = "panel " + std::to_string(i + 1);
    const std::vector<Pt> outline = Outline(d, i);
    std::vector<Pt> lower;
    for (int j = 5; j <= 35; ++j) lower.push_back({d.LowerLineX(i, j), d.LowerLineY(i, j)});
    ComparePoints(points(b + 3, 31, what), lower, 1, "XY " + what + " lower edge", f);
    // The first 45 outline points run from L5 over the guide and upper lines to L35, that is 1 + 6
    // + 31 + 6 + 1.
    ComparePoints(points(b + 36, 45, what), std::vector<Pt>(outline.begin(), outline.begin() + 45), 1,
                  "XY " + what + " upper edge", f);
    ComparePoints(points(b + 83, 31, what), GuideLine(d, i, 5, 35), 1, "XY " + what + " guide line", f);
  }
}

void CheckCarlsonFile(const SailDesign& d, const std::string& text, Findings& f) {
  const std::vector<std::string> l = SplitCrLf(text, f, "plotter file");
  const int panels = std::clamp<int>(d.PanelCount, 0, 91);
  // The cursor through the file, moved on by the loop and by list. Starting at 1 leaves the first
  // line unread.
  std::size_t k = 1;
  auto list = [&](const std::string& word, std::size_t count, const std::string& what) {
    std::vector<Pt> p;
    if (k >= l.size() || l[k] != output::PrintZones(word, NumberText(static_cast<double>(count)))) {
      f.Add("plotter file: " + what + " has no \"" + word + "\" " + std::to_string(count));
      // Moving the cursor to the end stops the panel loop and makes the closing test fail too,
      // since nothing after a broken list can be located.
      k = l.size();
      return p;
    }
    ++k;
    // A file that ends early gives a short list here, which ComparePoints then reports by its
    // size.
    for (std::size_t n = 0; n < count && k < l.size(); ++n, ++k) {
      const std::optional<Pt> pt = ParsePlotterPoint(l[k]);
      if (!pt) {
        f.Add("plotter file: " + what + " line \"" + l[k] + "\"");
        k = l.size();
        return p;
      }
      p.push_back(*pt);
    }
    return p;
  };
  for (int i = 0; i < panels && k < l.size(); ++i) {
    const std::string what = "panel " + std::to_string(i + 1);
    // Searching backwards from position 0 makes rfind a prefix test; the first panel's line must
    // start with "panel,01,".
    if (l[k].rfind("panel," + FormatPattern(i + 1, "00") + ",", 0) != 0 || HasNonFiniteWord(l[k])) {
      f.Add("plotter file: text command of " + what + ": \"" + l[k] + "\"");
      return;
    }
    ++k;
    if (i < panels - 1) {
      ComparePoints(list("draw", 31, what), GuideLine(d, i, 35, 5), 1, "plotter " + what + " draw", f);
      ComparePoints(list("cut", 75, what), Outline(d, i), 1, "plotter " + what + " cut", f);
    } else {
      // The last panel has no draw list, and its cut follows the whole guide line in place of the
      // upper edge: 1 + 41 + 31 = 73 points.
      std::vector<Pt> want{{d.LowerLineX(i, 5), d.LowerLineY(i, 5)}};
      for (const Pt& p : GuideLine(d, i, 0, 40)) want.push_back(p);
      for (int j = 35; j >= 5; --j) want.push_back({d.LowerLineX(i, j), d.LowerLineY(i, j)});
      ComparePoints(list("cut", 73, what), want, 1, "plotter " + what + " cut", f);
    }
  }
  // The cursor must rest on the very last line. For an empty file the first test is already true,
  // so l.back() is not called.
  if (k + 1 != l.size() || l.back() != "EOF " + d.SailName)
    f.Add("plotter file: does not end after the panels");
}

void CheckVrmlFile(const SailDesign& d, const std::string& text, Findings& f) {
  const std::vector<std::string> l = SplitCrLf(text, f, "VRML scene");
  if (l.empty() || l[0] != "#VRML V2.0 utf8 ") {
    f.Add("VRML scene: no header");
    return;
  }
  const int panels = std::clamp<int>(d.PanelCount, 0, 91);
  int shapes = 0;
  for (std::size_t k = 0; k < l.size(); ++k) {
    if (HasNonFiniteWord(l[k])) {
      f.Add("VRML scene: \"" + l[k] + "\"");
      return;
    }
    if (l[k] != "            point [ ") continue;
    const int i = shapes++;
    // The counter has already moved past this shape, so the first one too many leaves panels + 1
    // and the final test reports it.
    if (i >= panels) break;
    for (int j = 0; j <= 40; ++j) {
      for (int side = 0; side <= 1; ++side) {
        // The points alternate between row i and row i + 1, 82 lines for j from 0 to 40. The min
        // keeps the index inside a file that ends early.
        const std::string& line = l.at(std::min(k + 1 + 2 * j + side, l.size() - 1));
        std::istringstream in(line);
        double v[3];
        std::string comma;
        in >> v[0] >> v[1] >> v[2] >> comma;
        const double want[3] = {d.SurfX(i + side, j), d.SurfY(i + side, j), d.SurfZ(i + side, j)};
        if (!in || comma != ",") {
          f.Add("VRML scene: point line \"" + line + "\"");
          return;
        }
        for (int a = 0; a < 3; ++a) {
          // The scene holds thousandths of the array's values: 2345.6 is compared as 2.3456, for
          // which 2.346 is accepted.
          if (!Matches(v[a], want[a] / 1000, 3)) {
            f.Add("VRML scene: panel " + std::to_string(i + 1) + " point " + std::to_string(j) + " is \"" +
                  line + "\"");
            return;
          }
        }
      }
    }
  }
  if (shapes != panels)
    f.Add("VRML scene: " + std::to_string(shapes) + " shapes for " + std::to_string(panels));
}

void CheckPatchPlotterFile(const SailDesign& d, const std::string& text, Findings& f) {
  const std::vector<std::string> l = SplitCrLf(text, f, "patch plotter file");
  // A short gaff leaves six plies and a file of 62 lines; otherwise eight plies make 82.
  const std::size_t plies = d.ShortGaff ? 6 : 8;
  if (l.size() != 2 + 10 * plies) {
    f.Add("patch plotter file: " + std::to_string(l.size()) + " lines");
    return;
  }
  for (std::size_t ply = 0; ply < plies; ++ply) {
    const std::size_t b = 1 + 10 * ply;
    std::vector<Pt> p;
    for (std::size_t k = b + 2; k < b + 10; ++k) {
      const std::optional<Pt> pt = ParsePlotterPoint(l[k]);
      if (!pt) {
        f.Add("patch plotter file: line \"" + l[k] + "\"");
        return;
      }
      p.push_back(*pt);
    }
    CheckPatchPly(p, "patch plotter ply " + std::to_string(ply), f);
  }
}

void CheckPatchDxf(const std::string& text, const std::string& what, Findings& f) {
  const std::vector<std::string> l = SplitCrLf(text, f, what);
  // Vertices of the whole text go into one list, so a second outline would show up as a wrong
  // number of points.
  std::vector<Pt> p;
  for (std::size_t k = 0; k + 1 < l.size(); k += 2) {
    if (l[k] == " 10" || l[k] == " 20") {
      const std::optional<double> v = ParseFixed(l[k + 1], 2);
      if (!v) {
        f.Add(what + ": coordinate \"" + l[k + 1] + "\"");
        return;
      }
      if (l[k] == " 10") {
        p.push_back({*v, 0});
      } else if (!p.empty()) {
        p.back().y = *v;
      }
    }
  }
  if (l.empty() || l.back() != "EOF") f.Add(what + ": no end of file");
  // DXF coordinates carry two decimals: the smallest is 0 to within half a hundredth.
  CheckPatchPly(p, what, f);
}

void CheckDesignFile(const SailDesign& d, const std::string& text, Findings& f) {
  if (text != DesignFileText(d)) f.Add("the design file on disk differs from the record's text");
  auto back = std::make_unique<SailDesign>();
  RecordingNotifier n;
  std::istringstream in(text);
  if (!ReadDataFile(*back, in, n)) {
    f.Add("the design file does not read back: " + (n.messages.empty() ? "" : n.messages[0].text));
    return;
  }
  // Comparing the texts covers the fields the file holds, without naming them one by one.
  if (DesignFileText(*back) != text) f.Add("the design file reads back differently");
  auto mould = std::make_unique<SailDesign>();
  std::istringstream in2(text);
  if (!ReadMouldFile(*mould, in2, n)) f.Add("the design file's mould does not read back");
  for (int i = 0; i <= 2; ++i) {
    // Both records come from the same text, so the values must be exactly equal. A failed mould
    // read does not skip this loop, which can add up to three findings.
    if (mould->Depth(i) != back->Depth(i) || mould->LuffShape(i) != back->LuffShape(i) ||
        mould->LeechShape(i) != back->LeechShape(i)) {
      f.Add("the mould read alone differs from the design read whole");
    }
  }
}

}  // namespace korvane::checks
