// Whole-program checks of one design, shared by the randomized design test and the pipeline fuzz
// target. A design is entered as a user types it into the dimensions, mould and patches dialogs,
// goes through the box rules and ComputeSail, and is then written by every writer, drawn by every
// drawing and printed on every sheet. What must hold for any design is collected as findings:
// only finite numbers in the record, the drawings and the sheets; every writer succeeds; every
// file holds exactly the numbers of the arrays it was written from, and the design file reads
// back unchanged.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "forms/patches_form.h"
#include "forms/compute_sail.h"
#include "geometry/layouts.h"
#include "geometry/patches.h"
#include "model/design_file.h"
#include "model/design_import.h"
#include "forms/dimension_rules.h"
#include "model/sail_design.h"
#include "model/vb_numerics.h"
#include "output/dxf_writer.h"
#include "output/patch_files.h"
#include "output/plotter_writer.h"
#include "output/vrml_writer.h"
#include "output/xy_writer.h"
#include "platform/headless/recording_canvas.h"
#include "platform/headless/recording_notifier.h"
#include "platform/headless/recording_print_surface.h"
#include "print/data_sheet.h"
#include "print/panel_sheets.h"
#include "print/sail_drawing_print.h"
#include "view/drawing_view.h"
#include "view/mould_previews.h"
#include "view/patch_picture.h"

using namespace korvane::forms;

namespace korvane::checks {

// What went wrong with one design; a few findings are enough to see the fault.
class Findings {
 public:
  void Add(const std::string& what) {
    if (items_.size() < 12) items_.push_back(what);
    ++count_;
  }
  bool Empty() const { return count_ == 0; }
  std::string Text() const {
    std::string s;
    for (const std::string& i : items_) s += "  " + i + "\n";
    if (count_ > items_.size()) s += "  ... " + std::to_string(count_ - items_.size()) + " more\n";
    return s;
  }

 private:
  std::vector<std::string> items_;
  std::size_t count_ = 0;
};

// What a user types and chooses: the texts of the dimensions dialog's boxes (confirmed one after
// the other), the cut, the mould dialog's bar values and the patches dialog's per-cent boxes.
struct DesignInput {
  int language = 1;
  std::string sailName = "RANDOM";
  std::string luff, rake, foot, diag, gaff, gaffAngle;
  std::string luffRound, luffRoundPos, leechRound, leechRoundPos, footRound, gaffRound;
  std::string depth[3];
  std::string twist, cloth, seam;
  int cut = 0;
  double luffShape1 = 3, luffShape2 = 6, leechShape1 = 0.06, leechShape2 = 0.08, depthPos = 4;
  std::string patchHeight[4], patchWidth[4];
  // A last change before leaving: 0 none, 1 the luff, 2 the foot, 3 the diagonal box typed with
  // lastText and confirmed (a minimum there stops its cascade just before ComputeSail).
  int lastBox = 0;
  std::string lastText;
};

// ---- Entering the design ----

// The dimensions dialog shown, every box typed into and confirmed, the cut chosen, the mould set,
// and the dialog left (ComputeSail). When the layout gave up with too many panels, the dialog is
// shown and left once more, as the user does after the message, with the cloth width it set.
inline void EnterDesign(SailDesign& d, DimensionsForm& form, Notifier& notifier, const DesignInput& in) {
  d.Language = static_cast<int16>(in.language);
  NewSailDefaults(d);
  d.ViewMode = 1;
  FillDimensionsDialog(d, form);
  RuleContext c{d, form, notifier};
  ConfirmLuff(c);

  form.SailName.text = in.sailName;
  ConfirmSailName(c);
  form.Luff.text = in.luff;
  ConfirmLuff(c);
  form.Foot.text = in.foot;
  ConfirmFoot(c);
  form.Diag.text = in.diag;
  ConfirmDiagonal(c);
  form.Gaff.text = in.gaff;
  ConfirmGaff(c);
  form.GaffAngle.text = in.gaffAngle;
  ConfirmGaffAngle(c);
  form.LuffRake.text = in.rake;  // rake and twist are taken by the next derivation
  form.Twist.text = in.twist;
  form.LuffRond.text = in.luffRound;
  ConfirmRound(c, Edge::Luff);
  form.LeechRond.text = in.leechRound;
  ConfirmRound(c, Edge::Leech);
  form.FootRond.text = in.footRound;
  ConfirmRound(c, Edge::Foot);
  form.GaffRond.text = in.gaffRound;
  ConfirmRound(c, Edge::Gaff);
  form.LuffRondPos.text = in.luffRoundPos;
  ConfirmRoundPos(c, Edge::Luff);
  form.LeechRondPos.text = in.leechRoundPos;
  ConfirmRoundPos(c, Edge::Leech);
  for (int i = 0; i <= 2; ++i) {
    form.SDepth(i).text = in.depth[i];
    ConfirmDepth(c, i);
  }
  form.ClothWidth.text = in.cloth;
  form.SeamWidth.text = in.seam;
  SelectCut(d, form, in.cut);
  // The mould dialog's bars.
  d.LuffShape(1) = in.luffShape1;
  d.LuffShape(2) = in.luffShape2;
  d.LeechShape(1) = in.leechShape1;
  d.LeechShape(2) = in.leechShape2;
  d.DepthPos = in.depthPos;
  if (in.lastBox >= 1 && in.lastBox <= 3) {
    Box DimensionsForm::*const boxes[] = {&DimensionsForm::Luff, &DimensionsForm::Foot,
                                          &DimensionsForm::Diag};
    void (*const rules[])(RuleContext&) = {ConfirmLuff, ConfirmFoot, ConfirmDiagonal};
    (form.*boxes[in.lastBox - 1]).text = in.lastText;
    rules[in.lastBox - 1](c);
  }

  forms::ComputeSail(d, form, notifier);
  if (d.PanelCount == 0) {
    FillDimensionsDialog(d, form);
    ConfirmLuff(c);
    forms::ComputeSail(d, form, notifier);
  }
}

// The patches dialog: every per-cent box typed into and confirmed.
inline void EnterPatches(SailDesign& d, forms::PatchesForm& form, const DesignInput& in) {
  forms::FillPatchesForm(d, form);
  for (int c = 0; c <= 3; ++c) {
    if (!in.patchHeight[c].empty()) form.Height(c).text = in.patchHeight[c];
    if (!in.patchWidth[c].empty()) form.Width(c).text = in.patchWidth[c];
    forms::ApplyPatchInput(d, form, c);
  }
}

// A design file opened as the Open command and the dimensions dialog do: read (a ".kv4" file of
// the other generation by its import), the dialog shown (boxes from the record, the cascade, the
// cut button from CutType) and left.
inline bool OpenAndCompute(SailDesign& d, DimensionsForm& form, Notifier& notifier, std::istream& file,
                           bool otherGeneration = false) {
  d.Language = 1;
  NewSailDefaults(d);
  const bool read = otherGeneration ? ImportDataFile(d, file, notifier) : ReadDataFile(d, file, notifier);
  d.ViewMode = 1;
  FillDimensionsDialog(d, form);
  RuleContext c{d, form, notifier};
  ConfirmLuff(c);
  forms::ComputeSail(d, form, notifier);
  return read;
}

// ---- The record ----

template <typename A>
void CheckFinite1(const A& a, const char* name, Findings& f) {
  for (int i = A::kLo; i <= A::kHi; ++i) {
    if (!std::isfinite(a(i))) {
      f.Add(std::string(name) + "(" + std::to_string(i) + ") is not finite");
      return;
    }
  }
}

template <typename A>
void CheckFinite2(const A& a, const char* name, Findings& f) {
  for (int j = A::kLo2; j <= A::kHi2; ++j) {
    for (int i = A::kLo1; i <= A::kHi1; ++i) {
      if (!std::isfinite(a(i, j))) {
        f.Add(std::string(name) + "(" + std::to_string(i) + ", " + std::to_string(j) + ") is not finite");
        return;
      }
    }
  }
}

// A developed panel is laid out from the true lengths of its grid: every developed point is
// reached from the first one along developed edges as long as the grid's, so no coordinate lies
// further out than the lengths of the panel and of the one above it (whose lower edge's curve it
// takes), plus the seam allowance. A coordinate beyond that is a numerical blow-up, not cloth.
inline double GridChain(const SailDesign& d, int k) {
  auto dist = [&](int i1, int j1, int i2, int j2) {
    return std::hypot(d.SurfX(i1, j1) - d.SurfX(i2, j2), d.SurfY(i1, j1) - d.SurfY(i2, j2),
                      d.SurfZ(i1, j1) - d.SurfZ(i2, j2));
  };
  double sum = dist(k + 1, 6, k, 6) + dist(k + 1, 34, k, 34);
  for (int j = 0; j < 40; ++j) sum += dist(k, j, k, j + 1) + dist(k + 1, j, k + 1, j + 1);
  return sum;
}

inline void CheckDevelopedSize(const SailDesign& d, Findings& f) {
  const int panels = std::clamp<int>(d.PanelCount, 0, 90);
  for (int k = 0; k < panels; ++k) {
    const double bound =
        2 * (GridChain(d, k) + (k + 1 < panels ? GridChain(d, k + 1) : 0)) + 2 * d.SeamWidth + 1;
    for (int j = 0; j <= 40; ++j) {
      const double v[] = {d.LowerLineX(k, j), d.LowerLineY(k, j), d.GuideLineX(k, j),
                          d.GuideLineY(k, j), d.UpperLineX(k, j), d.UpperLineY(k, j)};
      for (double c : v) {
        if (std::fabs(c) > bound) {
          f.Add("panel " + std::to_string(k + 1) + " point " + std::to_string(j) + " at " + NumberText(c) +
                " lies beyond the panel's size " + NumberText(bound));
          return;
        }
      }
    }
  }
}

inline void CheckRecord(const SailDesign& d, Findings& f) {
  const struct {
    const char* name;
    double v;
  } scalars[] = {{"LuffLength", d.LuffLength},
                 {"LuffRake", d.LuffRake},
                 {"FootLength", d.FootLength},
                 {"DiagLength", d.DiagLength},
                 {"GaffLength", d.GaffLength},
                 {"GaffAngle", d.GaffAngle},
                 {"Twist", d.Twist},
                 {"ClewX", d.ClewX},
                 {"ClewY", d.ClewY},
                 {"PeakX", d.PeakX},
                 {"PeakY", d.PeakY},
                 {"PeakZ", d.PeakZ},
                 {"LeechLength", d.LeechLength},
                 {"LeechAngle", d.LeechAngle},
                 {"FootAngle", d.FootAngle},
                 {"SailArea", d.SailArea},
                 {"LuffRound", d.LuffRound},
                 {"LeechRound", d.LeechRound},
                 {"FootRound", d.FootRound},
                 {"DepthPos", d.DepthPos},
                 {"ViewOriginX", d.ViewOriginX},
                 {"ViewOriginY", d.ViewOriginY},
                 {"ViewScale", d.ViewScale},
                 {"DevelopOriginX", d.DevelopOriginX},
                 {"DevelopOriginY", d.DevelopOriginY}};
  for (const auto& s : scalars) {
    if (!std::isfinite(s.v)) f.Add(std::string(s.name) + " is not finite");
  }
  CheckFinite1(d.Depth, "Depth", f);
  CheckFinite1(d.LuffShape, "LuffShape", f);
  CheckFinite1(d.LeechShape, "LeechShape", f);
  CheckFinite1(d.PanelTaper, "PanelTaper", f);
  CheckFinite2(d.SurfX, "SurfX", f);
  CheckFinite2(d.SurfY, "SurfY", f);
  CheckFinite2(d.SurfZ, "SurfZ", f);
  CheckFinite2(d.LowerLineX, "LowerLineX", f);
  CheckFinite2(d.LowerLineY, "LowerLineY", f);
  CheckFinite2(d.GuideLineX, "GuideLineX", f);
  CheckFinite2(d.GuideLineY, "GuideLineY", f);
  CheckFinite2(d.UpperLineX, "UpperLineX", f);
  CheckFinite2(d.UpperLineY, "UpperLineY", f);
  // The sail the corners were placed from: sides at least their minimums, making a real triangle.
  const double l = d.LuffLength, ft = d.FootLength, dg = d.DiagLength, s = (l + ft + dg) / 2;
  if (l < 200 || ft < 100 || dg < 100 || s - l <= 1e-7 * s || s - ft <= 1e-7 * s || s - dg <= 1e-7 * s) {
    f.Add("luff " + NumberText(l) + ", foot " + NumberText(ft) + ", diagonal " + NumberText(dg) +
          " do not make the sail's triangle");
  }
  if (d.PanelCount < 0 || d.PanelCount > 71) f.Add("PanelCount " + std::to_string(d.PanelCount));
  CheckDevelopedSize(d, f);
  for (int i = 0; i <= std::clamp<int>(d.PanelCount, 0, 91); ++i) {
    const double flag = EndFlag(d, i);
    if (flag != 0 && flag != 1 && flag != 2)
      f.Add("EndFlag(" + std::to_string(i) + ") = " + NumberText(flag));
  }
  // The cloth and seam limits of a laid-out sail: a cloth of at least a fiftieth of the diagonal,
  // a seam of at most a tenth of the cloth (which rounds to 0 on the narrowest cloth). Too many
  // panels leave no panel and the cloth at a fiftieth of the peak's height, whatever that is.
  if (d.PanelCount > 0 && (d.ClothWidth <= 0 || d.SeamWidth < 0 || d.SeamWidth >= d.ClothWidth)) {
    f.Add("cloth " + std::to_string(d.ClothWidth) + ", seam " + std::to_string(d.SeamWidth));
  }
}

inline void CheckPatches(const SailDesign& d, Findings& f) {
  for (int l = 0; l <= 1; ++l) {
    for (int c = 0; c <= 3; ++c) {
      for (int p = 0; p <= 6; ++p) {
        if (!std::isfinite(d.PatchX(l, c, p)) || !std::isfinite(d.PatchY(l, c, p)) ||
            d.PatchZ(l, c, p) != 0) {
          f.Add("patch point " + std::to_string(l) + "," + std::to_string(c) + "," + std::to_string(p) +
                " is not a finite flat point");
          return;
        }
      }
    }
  }
  // Heights 4..20; widths 5..20 at the clew and tack, up to 100 at the head and peak, where a
  // short gaff makes the width follow the foot and may take it below 5.
  for (int c = 0; c <= 3; ++c) {
    const int wmin = c < 2 ? 5 : 0, wmax = c < 2 ? 20 : 100;
    if (d.PatchHeightPct(c) < 4 || d.PatchHeightPct(c) > 20 || d.PatchWidthPct(c) < wmin ||
        d.PatchWidthPct(c) > wmax) {
      f.Add("patch per-cents of corner " + std::to_string(c) + ": " + std::to_string(d.PatchHeightPct(c)) +
            ", " + std::to_string(d.PatchWidthPct(c)));
    }
  }
}

// ---- Reading the files back ----

inline std::vector<std::string> SplitCrLf(const std::string& text, Findings& f, const std::string& file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      f.Add(file + ": last line without CR LF");
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  for (const std::string& l : lines) {
    if (l.find_first_of("\r\n") != std::string::npos) {
      f.Add(file + ": a bare CR or LF inside a line");
      break;
    }
  }
  return lines;
}

// A coordinate as the format patterns write it: an optional "-" (with a blank after it where the
// pattern starts with one), digits, a point and exactly `decimals` digits, the blanks around it
// given. nullopt for anything else.
inline std::optional<double> ParseFixed(std::string_view s, int decimals, bool blankAfterSign = false) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') {
    ++i;
    if (blankAfterSign && i < s.size() && s[i] == ' ') ++i;
  }
  const std::size_t intStart = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i == intStart || i >= s.size() || s[i] != '.') return std::nullopt;
  const std::size_t fracStart = ++i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i != s.size() || static_cast<int>(i - fracStart) != decimals) return std::nullopt;
  const std::optional<double> v = CheckedLeadingNumberValue(s);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

// A word of a line that is how a number that is not finite would be written.
inline bool HasNonFiniteWord(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t start = line.find_first_not_of(" ,;", i);
    if (start == std::string::npos) break;
    std::size_t end = line.find_first_of(" ,;", start);
    if (end == std::string::npos) end = line.size();
    std::string w = LowerCase(line.substr(start, end - start));
    if (!w.empty() && (w[0] == '-' || w[0] == '+')) w.erase(0, 1);
    if (w == "nan" || w == "inf" || w == "infinity") return true;
    i = end;
  }
  return false;
}

struct Pt {
  double x, y;
};

// The cutting outline of panel i as the DXF file lists it: L5, G0..5, U5..35, G35..40, L35..5.
inline std::vector<Pt> Outline(const SailDesign& d, int i) {
  std::vector<Pt> p;
  p.push_back({d.LowerLineX(i, 5), d.LowerLineY(i, 5)});
  for (int j = 0; j <= 5; ++j) p.push_back({d.GuideLineX(i, j), d.GuideLineY(i, j)});
  for (int j = 5; j <= 35; ++j) p.push_back({d.UpperLineX(i, j), d.UpperLineY(i, j)});
  for (int j = 35; j <= 40; ++j) p.push_back({d.GuideLineX(i, j), d.GuideLineY(i, j)});
  for (int j = 35; j >= 5; --j) p.push_back({d.LowerLineX(i, j), d.LowerLineY(i, j)});
  return p;
}
inline std::vector<Pt> GuideLine(const SailDesign& d, int i, int from, int to) {
  std::vector<Pt> p;
  for (int j = from; from <= to ? j <= to : j >= to; j += from <= to ? 1 : -1) {
    p.push_back({d.GuideLineX(i, j), d.GuideLineY(i, j)});
  }
  return p;
}

// A written coordinate is the array's value rounded to the pattern's decimals.
inline bool Matches(double written, double value, int decimals) {
  const double half = 0.5 * std::pow(10.0, -decimals);
  return std::fabs(written - value) <= half * (1 + 1e-9) + 1e-12 * std::fabs(value);
}

inline void ComparePoints(const std::vector<Pt>& got, const std::vector<Pt>& want, int decimals,
                          const std::string& what, Findings& f) {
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

// A panel DXF file: comment, the ENTITIES section with the guide line (31 vertices, colour 5) and
// the closed outline (75 vertices, colour 7), each vertex at z 0, and the end of file.
inline void CheckPanelDxf(const SailDesign& d, int i, const std::string& text, Findings& f) {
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
      if (polylines.empty()) {
        f.Add(file + ": a vertex outside a polyline");
        return;
      }
      if (code == " 10") polylines.back().push_back({*v, 0});
      if (code == " 20") polylines.back().back().y = *v;
      if (code == " 30" && *v != 0) f.Add(file + ": z is not 0");
    }
  }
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

// X;Y point lines with one decimal.
inline std::optional<Pt> ParseXyPoint(const std::string& line) {
  const std::size_t semi = line.find(';');
  if (semi == std::string::npos) return std::nullopt;
  const std::string xs = line.substr(0, semi), ys = line.substr(semi + 1);
  // " 0.0 " fields: a blank in front of the digits (after the "-" of a negative value) and behind.
  if (xs.size() < 2 || ys.size() < 2 || xs.back() != ' ' || ys.back() != ' ') return std::nullopt;
  const std::optional<double> x = ParseFixed(xs, 1, true), y = ParseFixed(ys, 1, true);
  if (!x || !y) return std::nullopt;
  return Pt{*x, *y};
}

inline void CheckXyFile(const SailDesign& d, const std::string& text, Findings& f) {
  const std::vector<std::string> l = SplitCrLf(text, f, "XY file");
  const int panels = std::clamp<int>(d.PanelCount, 0, 91);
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
        return p;
      }
      p.push_back(*pt);
    }
    return p;
  };
  for (int i = 0; i < panels; ++i) {
    const std::size_t b = 1 + 114 * static_cast<std::size_t>(i);
    const std::string what = "panel " + std::to_string(i + 1);
    const std::vector<Pt> outline = Outline(d, i);
    std::vector<Pt> lower;
    for (int j = 5; j <= 35; ++j) lower.push_back({d.LowerLineX(i, j), d.LowerLineY(i, j)});
    ComparePoints(points(b + 3, 31, what), lower, 1, "XY " + what + " lower edge", f);
    ComparePoints(points(b + 36, 45, what), std::vector<Pt>(outline.begin(), outline.begin() + 45), 1,
                  "XY " + what + " upper edge", f);
    ComparePoints(points(b + 83, 31, what), GuideLine(d, i, 5, 35), 1, "XY " + what + " guide line", f);
  }
}

// Plotter point lines: X and Y with one decimal in print zones of 14 characters.
inline std::optional<Pt> ParsePlotterPoint(const std::string& line) {
  if (line.size() < 15) return std::nullopt;
  const std::size_t second = line.find_first_not_of(' ', line.find(' ', line.find_first_not_of(' ')));
  if (second == std::string::npos || second % 14 != 0) return std::nullopt;
  const std::optional<double> x = ParseFixed(line.substr(0, second), 1),
                              y = ParseFixed(line.substr(second), 1);
  if (!x || !y || line.back() != ' ') return std::nullopt;
  return Pt{*x, *y};
}

inline void CheckCarlsonFile(const SailDesign& d, const std::string& text, Findings& f) {
  const std::vector<std::string> l = SplitCrLf(text, f, "plotter file");
  const int panels = std::clamp<int>(d.PanelCount, 0, 91);
  std::size_t k = 1;
  auto list = [&](const std::string& word, std::size_t count, const std::string& what) {
    std::vector<Pt> p;
    if (k >= l.size() || l[k] != output::PrintZones(word, NumberText(static_cast<double>(count)))) {
      f.Add("plotter file: " + what + " has no \"" + word + "\" " + std::to_string(count));
      k = l.size();
      return p;
    }
    ++k;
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
    if (l[k].rfind("panel," + FormatPattern(i + 1, "00") + ",", 0) != 0 || HasNonFiniteWord(l[k])) {
      f.Add("plotter file: text command of " + what + ": \"" + l[k] + "\"");
      return;
    }
    ++k;
    if (i < panels - 1) {
      ComparePoints(list("draw", 31, what), GuideLine(d, i, 35, 5), 1, "plotter " + what + " draw", f);
      ComparePoints(list("cut", 75, what), Outline(d, i), 1, "plotter " + what + " cut", f);
    } else {
      std::vector<Pt> want{{d.LowerLineX(i, 5), d.LowerLineY(i, 5)}};
      for (const Pt& p : GuideLine(d, i, 0, 40)) want.push_back(p);
      for (int j = 35; j >= 5; --j) want.push_back({d.LowerLineX(i, j), d.LowerLineY(i, j)});
      ComparePoints(list("cut", 73, what), want, 1, "plotter " + what + " cut", f);
    }
  }
  if (k + 1 != l.size() || l.back() != "EOF " + d.SailName)
    f.Add("plotter file: does not end after the panels");
}

// The VRML scene: one shape of 82 points per panel, each the grid point in metres.
inline void CheckVrmlFile(const SailDesign& d, const std::string& text, Findings& f) {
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
    if (i >= panels) break;
    for (int j = 0; j <= 40; ++j) {
      for (int side = 0; side <= 1; ++side) {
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

// The patch plotter file: per ply a text command, "cut" 8 and eight points, the first equal to the
// last, every ply turned into the positive quadrant (smallest X and Y at 0).
inline void CheckPatchPly(const std::vector<Pt>& p, const std::string& what, Findings& f) {
  if (p.size() != 8) {
    f.Add(what + ": " + std::to_string(p.size()) + " points");
    return;
  }
  double mx = 1e300, my = 1e300;
  for (const Pt& q : p) {
    mx = std::min(mx, q.x);
    my = std::min(my, q.y);
  }
  if (std::fabs(mx) > 0.051 || std::fabs(my) > 0.051) {
    f.Add(what + ": smallest X, Y " + NumberText(mx) + ", " + NumberText(my) + " instead of 0");
  }
  if (p.front().x != p.back().x || p.front().y != p.back().y) f.Add(what + ": does not close");
}

inline void CheckPatchPlotterFile(const SailDesign& d, const std::string& text, Findings& f) {
  const std::vector<std::string> l = SplitCrLf(text, f, "patch plotter file");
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

inline void CheckPatchDxf(const std::string& text, const std::string& what, Findings& f) {
  const std::vector<std::string> l = SplitCrLf(text, f, what);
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

// ---- Writing every file ----

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The design file read back by its reader (the whole design, and the mould alone) gives the same
// file.
inline void CheckDesignFile(const SailDesign& d, const std::string& text, Findings& f) {
  if (text != DesignFileText(d)) f.Add("the design file on disk differs from the record's text");
  auto back = std::make_unique<SailDesign>();
  RecordingNotifier n;
  std::istringstream in(text);
  if (!ReadDataFile(*back, in, n)) {
    f.Add("the design file does not read back: " + (n.messages.empty() ? "" : n.messages[0].text));
    return;
  }
  if (DesignFileText(*back) != text) f.Add("the design file reads back differently");
  auto mould = std::make_unique<SailDesign>();
  std::istringstream in2(text);
  if (!ReadMouldFile(*mould, in2, n)) f.Add("the design file's mould does not read back");
  for (int i = 0; i <= 2; ++i) {
    if (mould->Depth(i) != back->Depth(i) || mould->LuffShape(i) != back->LuffShape(i) ||
        mould->LeechShape(i) != back->LeechShape(i)) {
      f.Add("the mould read alone differs from the design read whole");
    }
  }
}

// Every writer into memory, and every file checked against the record.
inline void CheckWritersInMemory(SailDesign& d, forms::PatchesForm& pform, Findings& f) {
  auto guarded = [&](const char* what, const std::function<void()>& write) {
    try {
      write();
    } catch (const std::exception& e) {
      f.Add(std::string(what) + " failed: " + e.what());
    }
  };
  guarded("design file", [&] { CheckDesignFile(d, DesignFileText(d), f); });
  guarded("panel DXF", [&] {
    for (int i = 0; i < output::PanelsToWrite(d.PanelCount); ++i) {
      std::ostringstream out;
      std::string stage;
      output::WritePanelDxf(out, d, i, stage);
      CheckPanelDxf(d, i, out.str(), f);
    }
  });
  guarded("XY file", [&] {
    std::ostringstream out;
    output::WritePanelXY(out, d);
    CheckXyFile(d, out.str(), f);
  });
  guarded("plotter file", [&] {
    std::ostringstream out;
    output::WriteCarlson(out, d);
    CheckCarlsonFile(d, out.str(), f);
  });
  guarded("VRML scene", [&] {
    std::ostringstream out;
    output::WriteVrml(out, d);
    CheckVrmlFile(d, out.str(), f);
  });
  guarded("patch files", [&] {
    for (int c = 0; c <= 3; ++c) forms::ApplyPatchInput(d, pform, c);
    std::ostringstream plot;
    output::WritePatchPlotter(plot, d);
    CheckPatchPlotterFile(d, plot.str(), f);
    for (int c = 0; c <= (d.ShortGaff ? 2 : 3); ++c) {
      for (int l = 0; l <= 1; ++l) {
        for (int k = 0; k <= 3; ++k) forms::ApplyPatchInput(d, pform, k);
        std::ostringstream dxf;
        output::WritePatchDxf(dxf, d, l, c);
        CheckPatchDxf(dxf.str(), output::PatchDxfFileName(c, l), f);
      }
    }
  });
}

// Every writer through its command's procedure into folder, each file read back from the disk.
inline void CheckWritersOnDisk(SailDesign& d, forms::PatchesForm& pform,
                               const std::filesystem::path& folder, Findings& f) {
  namespace fs = std::filesystem;
  RecordingNotifier n;
  auto failed = [&](const char* what, const output::WriteOutcome& o) {
    if (o.ok) return false;
    f.Add(std::string(what) + " failed: " + (n.messages.empty() ? "" : n.messages.back().text));
    return true;
  };
  if (!eData2(d, (folder / "sail.kv3").string(), n)) {
    f.Add("eData2 failed: " + (n.messages.empty() ? "" : n.messages.back().text));
  } else {
    CheckDesignFile(d, Slurp(folder / "sail.kv3"), f);
  }
  const output::WriteOutcome dxf = output::ePanelDXF(d, (folder / "sail.dxf").string(), n);
  if (!failed("ePanelDXF", dxf)) {
    const int panels = output::PanelsToWrite(d.PanelCount);
    if (dxf.files.size() != static_cast<std::size_t>(panels))
      f.Add("ePanelDXF wrote a wrong number of files");
    for (int i = 0; i < panels && i < static_cast<int>(dxf.files.size()); ++i) {
      CheckPanelDxf(d, i, Slurp(dxf.files[static_cast<std::size_t>(i)]), f);
    }
  }
  if (!failed("ePanelXY", output::ePanelXY(d, (folder / "sail.xyz").string(), n))) {
    CheckXyFile(d, Slurp(folder / "sail.xyz"), f);
  }
  if (!failed("eCarlson", output::eCarlson(d, (folder / "sail.sp4").string(), n))) {
    CheckCarlsonFile(d, Slurp(folder / "sail.sp4"), f);
  }
  if (!failed("VRML2", output::VRML2(d, (folder / "sail.WRL").string(), n))) {
    CheckVrmlFile(d, Slurp(folder / "sail.WRL"), f);
  }
  if (!failed("patch plotter", forms::ExportPatches(d, pform, 0, folder.string(), n))) {
    CheckPatchPlotterFile(d, Slurp(folder / output::kPatchPlotterFileName), f);
  }
  if (!failed("patch DXF", forms::ExportPatches(d, pform, 1, folder.string(), n))) {
    for (int c = 0; c <= 3; ++c) {
      for (int l = 0; l <= 1; ++l) {
        const fs::path p = folder / output::PatchDxfFileName(c, l);
        const bool expected = c < 3 || !d.ShortGaff;
        if (fs::exists(p) != expected) {
          f.Add(p.filename().string() + (expected ? " missing" : " left behind"));
        } else if (expected) {
          CheckPatchDxf(Slurp(p), p.filename().string(), f);
        }
      }
    }
  }
}

// ---- Drawings and sheets ----

inline bool FiniteCall(double a, double b, double c, double e, double r) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(e) && std::isfinite(r);
}

inline void CheckCanvas(const RecordingCanvas& canvas, const std::string& what, Findings& f) {
  for (const RecordingCanvas::Call& call : canvas.Calls()) {
    if (!FiniteCall(call.x1, call.y1, call.x2, call.y2, call.r)) {
      f.Add(what + ": a drawing call with a coordinate that is not finite");
      return;
    }
  }
}

inline void CheckPrinted(const RecordingPrintSurface& p, const std::string& what, Findings& f) {
  for (const RecordingPrintSurface::Call& call : p.Calls()) {
    if (!FiniteCall(call.x1, call.y1, call.x2, call.y2, 0)) {
      f.Add(what + ": a printing call with a coordinate that is not finite");
      return;
    }
    if (call.op == RecordingPrintSurface::Op::Text && HasNonFiniteWord(call.text)) {
      f.Add(what + ": printed \"" + call.text + "\"");
      return;
    }
  }
  if (p.EndDocs() != 1) f.Add(what + ": the print job was ended " + std::to_string(p.EndDocs()) + " times");
}

// The drawing window as a user works it: activation, the panels developed, the view turned by
// both bars, a zoom box and a pan, the redraw and labels buttons; the patches and mould pictures.
inline void CheckDrawings(SailDesign& d, int hscroll, int vscroll, Findings& f) {
  RecordingCanvas canvas;
  view::ApplyResizeScale(canvas);
  view::DrawingView v;
  view::OnActivate(d, canvas, v);
  view::Developing(d, canvas);
  view::OnHScrollChange(d, canvas, v, hscroll);
  view::OnVScrollChange(d, canvas, v, vscroll);
  view::OnMouseDown(d, canvas, v, view::kRightButton, 100, 100);
  view::OnMouseMove(d, canvas, v, view::kRightButton, 900, 700);
  view::OnMouseUp(d, canvas, v, view::kRightButton, 900, 700);
  view::OnMouseDown(d, canvas, v, view::kLeftButton, 300, 300);
  view::OnMouseMove(d, canvas, v, view::kLeftButton, 250, 350);
  view::OnMouseUp(d, canvas, v, view::kLeftButton, 250, 350);
  view::Legende1(d, canvas, v);
  view::Clean(d, canvas, v);
  view::RedrawView(d, canvas, v, 0);
  CheckCanvas(canvas, "drawing window", f);

  RecordingCanvas patches(4000, 5000);
  view::SetPatchPictureScale(d, patches);
  view::DrawPatchSail(d, patches);
  view::DrawPatchPlies(d, patches, 0);
  view::DrawPatchPlies(d, patches, 1);
  CheckCanvas(patches, "patches picture", f);

  RecordingCanvas middle(view::kSectionPictureWidth, view::kSectionPictureHeight);
  RecordingCanvas top(view::kSectionPictureWidth, view::kSectionPictureHeight);
  RecordingCanvas depth(view::kDepthPictureWidth, view::kDepthPictureHeight);
  Array1<std::string, 1, 2> label20, label80;
  view::DrawSectionPreviews(d, middle, top, label20, label80);
  view::DrawDepthPreview(d, depth);
  CheckCanvas(middle, "mould preview", f);
  CheckCanvas(top, "mould preview", f);
  CheckCanvas(depth, "mould depth preview", f);
}

inline void CheckSheets(const SailDesign& d, Findings& f) {
  RecordingNotifier n;
  RecordingPrintSurface data;
  print::PrintDataSheet(d, data, n);
  if (!n.messages.empty()) f.Add("data sheet: " + n.messages[0].text);
  CheckPrinted(data, "data sheet", f);
  try {
    RecordingPrintSurface drawing;
    print::PrintSailDrawing(d, drawing);
    CheckPrinted(drawing, "sail drawing", f);
    RecordingPrintSurface sheets;
    print::PrintPanelSheets(d, sheets);
    CheckPrinted(sheets, "panel sheets", f);
  } catch (const std::exception& e) {
    f.Add(std::string("printing failed: ") + e.what());
  }
}

}  // namespace korvane::checks
