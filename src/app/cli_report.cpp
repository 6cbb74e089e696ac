// korvane-cli's summary and JSON output.
#include "app/cli_report.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "app/cli_text.h"
#include "geometry/seam_lines.h"
#include "model/vb_numerics.h"

namespace korvane::cli {
namespace {

using Json = nlohmann::ordered_json;

// Puts the result of a run into words: a readable summary, warning lines and the JSON report. The
// report is built as an ordered JSON value, so its keys come out in the order they are assigned.
// On the way in, texts are made valid UTF-8 and numbers that JSON cannot hold become null; on the
// way out, the dumped text is gone through once more to make the escapes of control characters
// uniform. Panels are counted from 0 in the data and from 1 in what is printed, as in the names of
// their files.
void Hex4(std::string& out, unsigned v) {
  static const char* digits = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[(v >> shift) & 0xFu];
}

}  // namespace

// Copies valid UTF-8 as it stands and takes every other byte for Latin-1, so mixed text comes
// through as well. Without this, JsonDump would put replacement characters where such bytes stood.
std::string JsonText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : Utf8Sequence(s, i);
    // Zero means that no valid sequence starts here. ASCII has been given length 1 above, so the
    // byte is 0x80 or more and needs two bytes in UTF-8.
    if (n == 0) {
      // A Latin-1 byte becomes its code point (é of an 8-bit sail file stays é).
      out += static_cast<char>(0xC0 | (c >> 6));
      // The low six bits go into the second byte: 0xE9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 |
      // 0x29).
      out += static_cast<char>(0x80 | (c & 0x3F));
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

// Gives 12 for 12.0, 12.5 for 12.5 and null for an infinity or NaN, which JSON has no way to
// write. The size limit also keeps the cast within the range of a 64-bit integer.
Json JsonNumber(double v) {
  if (!std::isfinite(v)) return nullptr;
  // Integers below 2^53 are exact in a double: written without a fraction, as the figures always were.
  if (v == std::trunc(v) && std::fabs(v) < 9007199254740992.0) return static_cast<std::int64_t>(v);
  return v;
}

// Works on the finished text, where a backslash occurs only inside strings as the start of an
// escape. Bytes that are still not valid UTF-8 are replaced rather than making dump throw. The
// result ends with a line feed.
std::string JsonDump(const Json& value) {
  // The library escapes the controls below U+0020, a few by their short names; the escapes are
  // made one kind (\u00XX, but \n), and DEL and the C1 controls, which it leaves, escaped too.
  const std::string text = value.dump(2, ' ', false, Json::error_handler_t::replace);
  std::string out;
  out.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\' && i + 1 < text.size()) {
      // The character after the backslash is consumed together with it. An escaped backslash is
      // thus passed as a pair, and its second half is not mistaken for the start of another escape
      // when a "b" or "t" follows.
      const char e = text[++i];
      const char* const shortNames = "btfr";
      const unsigned codes[] = {0x08, 0x09, 0x0C, 0x0D};
      if (const char* k = std::strchr(shortNames, e); k != nullptr && e != '\0') {
        Hex4(out, codes[k - shortNames]);
      } else {
        out += '\\';
        out += e;
      }
    } else if (c == 0x7F) {
      Hex4(out, c);
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      Hex4(out, static_cast<unsigned char>(text[++i]));  // U+0080 to U+009F, the C1 controls
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\n";
}

std::string RunStatusName(RunStatus status) {
  switch (status) {
    case RunStatus::Ok:
      return "ok";
    case RunStatus::Problems:
      return "problems";
    case RunStatus::Failed:
      return "failed";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

// Gives at most one line for each kind of problem, in a fixed order, and none for a kind that does
// not occur. Within a line the panels keep the order of problems.
std::vector<std::string> PanelWarnings(const SailDesign& d,
                                       const std::vector<geometry::PanelProblem>& problems) {
  using geometry::PanelProblemKind;
  std::vector<std::string> lines;
  // Collects the panels of one kind behind its heading, item turning the amount into words.
  // Crossings of 1 and 2 on panels 0 and 3 end the line with ": 1 (1 crossing), 4 (2 crossings)".
  const auto line = [&](PanelProblemKind kind, std::string head, auto item) {
    std::string text;
    for (const geometry::PanelProblem& p : problems) {
      if (p.kind == kind) text += (text.empty() ? " " : ", ") + std::to_string(p.panel + 1) + item(p.amount);
    }
    if (!text.empty()) lines.push_back(head + ":" + text);
  };
  line(PanelProblemKind::OutsideCloth,
       "panels outside the cloth (0 to " + std::to_string(d.ClothWidth) + " mm across the roll)",
       [](double mm) {
         return std::isfinite(mm) ? " by" + FormatPattern(mm, " 0.0 ") + "mm" : " (not finite)";
       });
  line(PanelProblemKind::Crossing, "panels whose outline crosses itself, so that they cannot be cut flat",
       [](double n) {
         // The amount of a crossing is a count held in a double, so it is rounded to a whole
         // number before choosing singular or plural.
         const long count = std::lround(n);
         return " (" + std::to_string(count) + (count == 1 ? " crossing)" : " crossings)");
       });
  line(PanelProblemKind::AreaMismatch,
       "panels whose developed area differs from their area on the sail by more than" +
           FormatPattern(geometry::kAreaTolerancePercent, " 0.0 ") + "%",
       [](double percent) {
         // A plus sign is added for a panel developed larger than on the sail, so that the
         // direction of the difference shows. An amount that is not finite is put down to a panel
         // without area on the sail.
         return std::isfinite(percent)
                    ? " by " + std::string(percent > 0 ? "+" : "") + FormatPattern(percent, "0.0") + " %"
                    : " (no area on the sail)";
       });
  return lines;
}

// Meant for a layout that has failed. An overflowIndex of 0 stands for no panel at all, any other
// value for the seam index at which there were too many.
std::string LayoutFailureText(const SailDesign& d, const forms::LayoutOutcome& layout) {
  const forms::ClothWidthSuggestion& s = layout.suggestion;
  if (layout.overflowIndex == 0) {
    if (geometry::IsRadialCut(d)) {
      return "the radial cut found no sections: the clew is not lower than the throat and the peak; no "
             "panel file written";
    }
    return "the layout gave no panel with a " + std::to_string(d.ClothWidth) +
           " mm cloth; no panel file written";
  }
  // The width that failed is taken from the suggestion and not from d.ClothWidth, since the design
  // file is to hold the width that was found instead.
  std::string text = "too many panels (seam index " + std::to_string(layout.overflowIndex) + ") with a " +
                     std::to_string(s.failedWidth) + " mm cloth; no panel file written; ";
  // width is empty when the search found none; the largest width tried is then named.
  if (s.width) {
    text +=
        "a " + std::to_string(*s.width) + " mm cloth lays the sail out and is written into the design file";
  } else {
    text += "no cloth width up to " + std::to_string(s.largestWidth) + " mm lays the sail out";
  }
  return text;
}

// The LP, leech and area come as the form's own figures, so they read as in the dialog; the rest
// is taken from the design and the cloth plan.
void PrintSummary(std::ostream& out, const SailDesign& d, const forms::DimensionsForm& form,
                  const std::vector<std::string>& files, const geometry::ClothPlan* cloth) {
  out << "Sail:          " << d.SailName << "\n"
      << "Cut:           " << d.CutType << "\n"
      << "LP:           " << form.LpFigure << " mm\n"
      << "Leech length: " << form.LeechLengthFigure << " mm\n"
      << "Sail area:     " << form.AreaFigure << " m2\n"
      << "Panels:        " << d.PanelCount << "\n";
  // A null plan or one without panels leaves out the roll length and the yield.
  if (cloth != nullptr && !cloth->panels.empty()) {
    out << "Roll length:  " << FormatPattern(cloth->rollLength, " 0 ") << "mm of"
        << FormatPattern(cloth->clothWidth, " 0 ") << "mm cloth (at least"
        << FormatPattern(cloth->lowerBound, " 0 ") << "mm)\n"
        << "Yield:        " << FormatPattern(100 * cloth->yield, " 0.0 ") << "%\n";
  }
  out << "Files written: " << files.size() << "\n";
  for (const std::string& f : files) out << "  " << f << "\n";
}

// Gap and StartMargin come from the options the plan was made with, the other figures from the
// plan itself.
Json ClothPlanJson(const geometry::ClothPlan& cloth, const geometry::ClothPlanOptions& clothOptions) {
  Json plan = Json::object();
  const std::pair<const char*, double> figures[] = {
      {"RollLength", cloth.rollLength}, {"PanelArea", cloth.panelArea},
      {"Yield", cloth.yield},           {"LowerBound", cloth.lowerBound},
      {"Gap", clothOptions.gap},        {"StartMargin", clothOptions.startMargin},
  };
  // Goes through JsonNumber, so a figure that is not finite shows as null and its key is still
  // there.
  for (const auto& [name, value] : figures) plan[name] = JsonNumber(value);
  Json panels = Json::array();
  for (const geometry::PlacedPanel& p : cloth.panels) {
    panels.push_back(Json{{"Panel", p.panel + 1},
                          {"Turned", p.turned},
                          {"OffsetX", JsonNumber(p.offsetX)},
                          {"OffsetY", JsonNumber(p.offsetY)},
                          {"Start", JsonNumber(p.start)},
                          {"Length", JsonNumber(p.length)},
                          {"Width", JsonNumber(p.width)},
                          {"Area", JsonNumber(p.area)},
                          {"Fits", p.fits}});
  }
  plan["Panels"] = std::move(panels);
  return plan;
}

// Every key is written on every run, with an empty array or null where there is nothing to tell,
// so a reader need not test for missing keys.
Json JsonReport(const SailDesign& d, RunStatus status, const std::vector<geometry::PanelProblem>& problems,
                const std::vector<std::string>& files, const std::vector<std::string>& inputWarnings,
                const geometry::ClothPlan* cloth, const geometry::ClothPlanOptions& clothOptions) {
  const std::pair<const char*, double> numbers[] = {
      {"ClewX", d.ClewX},           {"ClewY", d.ClewY},
      {"PeakX", d.PeakX},           {"PeakY", d.PeakY},
      {"PeakZ", d.PeakZ},           {"FootAngle", d.FootAngle},
      {"LeechAngle", d.LeechAngle}, {"LeechLength", d.LeechLength},
      {"SailArea", d.SailArea},     {"LuffLength", d.LuffLength},
      {"FootLength", d.FootLength}, {"DiagLength", d.DiagLength},
      {"GaffLength", d.GaffLength}, {"GaffAngle", d.GaffAngle},
      {"LuffRake", d.LuffRake},     {"Twist", d.Twist},
  };
  // File names and warnings may hold bytes of an 8-bit encoding, so each passes through JsonText.
  const auto texts = [](const std::vector<std::string>& list) {
    Json array = Json::array();
    for (const std::string& s : list) array.push_back(JsonText(s));
    return array;
  };
  Json j = Json::object();
  j["SchemaVersion"] = kJsonSchemaVersion;
  j["Status"] = RunStatusName(status);
  j["SailName"] = JsonText(d.SailName);
  j["CutType"] = JsonText(d.CutType);
  j["PanelCount"] = d.PanelCount;
  for (const auto& [name, value] : numbers) j[name] = JsonNumber(value);
  j["ClothWidth"] = d.ClothWidth;
  j["SeamWidth"] = d.SeamWidth;
  j["LP"] = JsonNumber(d.ClewX);  // the perpendicular from the clew to the luff
  // Each panel's cutting outline, as the cloth plan measured it before laying it on the roll.
  Json panels = Json::array();
  // Without a plan Panels stays an empty array, while ClothPlan below becomes null.
  if (cloth != nullptr) {
    for (const geometry::PlacedPanel& p : cloth->panels) {
      panels.push_back(Json{{"Panel", p.panel + 1},
                            {"Length", JsonNumber(p.length)},
                            {"Width", JsonNumber(p.width)},
                            {"Area", JsonNumber(p.area)}});
    }
  }
  j["Panels"] = std::move(panels);
  // The width problems again, under the name the JSON has always had for them.
  Json wide = Json::array();
  // Excess is the same number as Amount in Problems, so a panel too wide for the cloth is listed
  // in both arrays.
  for (const geometry::PanelProblem& p : problems) {
    if (p.kind == geometry::PanelProblemKind::OutsideCloth)
      wide.push_back(Json{{"Panel", p.panel + 1}, {"Excess", JsonNumber(p.amount)}});
  }
  j["PanelsWiderThanCloth"] = std::move(wide);
  Json found = Json::array();
  for (const geometry::PanelProblem& p : problems) {
    found.push_back(Json{{"Panel", p.panel + 1},
                         {"Kind", geometry::ProblemKindName(p.kind)},
                         {"Amount", JsonNumber(p.amount)}});
  }
  j["Problems"] = std::move(found);
  // The null is spelled as a Json so that both branches of the conditional have one type.
  j["ClothPlan"] = cloth != nullptr ? ClothPlanJson(*cloth, clothOptions) : Json(nullptr);
  j["Files"] = texts(files);
  j["InputWarnings"] = texts(inputWarnings);
  return j;
}

void PrintJson(std::ostream& out, const SailDesign& d, RunStatus status,
               const std::vector<geometry::PanelProblem>& problems, const std::vector<std::string>& files,
               const std::vector<std::string>& inputWarnings, const geometry::ClothPlan* cloth,
               const geometry::ClothPlanOptions& clothOptions) {
  // The whole text is built before anything is sent to out.
  out << JsonDump(JsonReport(d, status, problems, files, inputWarnings, cloth, clothOptions));
}

}  // namespace korvane::cli
