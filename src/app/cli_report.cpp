// korvane-cli's summary and JSON output.
#include "app/cli_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/cli_text.h"
#include "model/vb_numerics.h"

namespace korvane::cli {
namespace {

void Hex4(std::string& out, unsigned v) {
  static const char* digits = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[(v >> shift) & 0xFu];
}

}  // namespace

std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c == 0x7F) {
      Hex4(out, c);
    } else if (c >= 0x80) {
      const std::size_t n = Utf8Sequence(s, i);
      if (n == 0 && c < 0xA0) {
        Hex4(out, c);  // a C1 control in Latin-1, escaped as every control is
      } else if (n == 0) {
        // A Latin-1 byte becomes its code point (é of an 8-bit sail file stays é).
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
      } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) {
        Hex4(out, static_cast<unsigned char>(s[i + 1]));  // U+0080 to U+009F, the C1 controls
        i += n;
        continue;
      } else {
        out.append(s.substr(i, n));
        i += n;
        continue;
      }
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out + "\"";
}

std::string JsonNumber(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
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
  return "";
}

std::vector<std::string> PanelWarnings(const SailDesign& d,
                                       const std::vector<geometry::PanelProblem>& problems) {
  using geometry::PanelProblemKind;
  std::vector<std::string> lines;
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
         const long count = std::lround(n);
         return " (" + std::to_string(count) + (count == 1 ? " crossing)" : " crossings)");
       });
  line(PanelProblemKind::AreaMismatch,
       "panels whose developed area differs from their area on the sail by more than" +
           FormatPattern(geometry::kAreaTolerancePercent, " 0.0 ") + "%",
       [](double percent) {
         return std::isfinite(percent)
                    ? " by " + std::string(percent > 0 ? "+" : "") + FormatPattern(percent, "0.0") + " %"
                    : " (no area on the sail)";
       });
  return lines;
}

std::string LayoutFailureText(const SailDesign& d, const forms::LayoutOutcome& layout) {
  const forms::ClothWidthSuggestion& s = layout.suggestion;
  if (layout.overflowIndex == 0) {
    return "the layout gave no panel with a " + std::to_string(d.ClothWidth) +
           " mm cloth; no panel file written";
  }
  std::string text = "too many panels (seam index " + std::to_string(layout.overflowIndex) + ") with a " +
                     std::to_string(s.failedWidth) + " mm cloth; no panel file written; ";
  if (s.width) {
    text +=
        "a " + std::to_string(*s.width) + " mm cloth lays the sail out and is written into the design file";
  } else {
    text += "no cloth width up to " + std::to_string(s.largestWidth) + " mm lays the sail out";
  }
  return text;
}

void PrintSummary(std::ostream& out, const SailDesign& d, const forms::DimensionsForm& form,
                  const std::vector<std::string>& files, const geometry::ClothPlan* cloth) {
  out << "Sail:          " << d.SailName << "\n"
      << "Cut:           " << d.CutType << "\n"
      << "LP:           " << form.LpFigure << " mm\n"
      << "Leech length: " << form.LeechLengthFigure << " mm\n"
      << "Sail area:     " << form.AreaFigure << " m2\n"
      << "Panels:        " << d.PanelCount << "\n";
  if (cloth != nullptr && !cloth->panels.empty()) {
    out << "Roll length:  " << FormatPattern(cloth->rollLength, " 0 ") << "mm of"
        << FormatPattern(cloth->clothWidth, " 0 ") << "mm cloth (at least"
        << FormatPattern(cloth->lowerBound, " 0 ") << "mm)\n"
        << "Yield:        " << FormatPattern(100 * cloth->yield, " 0.0 ") << "%\n";
  }
  out << "Files written: " << files.size() << "\n";
  for (const std::string& f : files) out << "  " << f << "\n";
}

void PrintClothPlanJson(std::ostream& out, const geometry::ClothPlan& cloth,
                        const geometry::ClothPlanOptions& clothOptions) {
  out << "{\n";
  const std::pair<const char*, double> figures[] = {
      {"RollLength", cloth.rollLength}, {"PanelArea", cloth.panelArea},
      {"Yield", cloth.yield},           {"LowerBound", cloth.lowerBound},
      {"Gap", clothOptions.gap},        {"StartMargin", clothOptions.startMargin},
  };
  for (const auto& [name, value] : figures) out << "    \"" << name << "\": " << JsonNumber(value) << ",\n";
  out << "    \"Panels\": [";
  for (std::size_t k = 0; k < cloth.panels.size(); ++k) {
    const geometry::PlacedPanel& p = cloth.panels[k];
    out << (k == 0 ? "\n" : ",\n") << "      {\"Panel\": " << p.panel + 1
        << ", \"Turned\": " << (p.turned ? "true" : "false") << ", \"OffsetX\": " << JsonNumber(p.offsetX)
        << ", \"OffsetY\": " << JsonNumber(p.offsetY) << ", \"Start\": " << JsonNumber(p.start)
        << ", \"Length\": " << JsonNumber(p.length) << ", \"Width\": " << JsonNumber(p.width)
        << ", \"Area\": " << JsonNumber(p.area) << ", \"Fits\": " << (p.fits ? "true" : "false") << "}";
  }
  out << (cloth.panels.empty() ? "]" : "\n    ]") << "\n  }";
}

void PrintJson(std::ostream& out, const SailDesign& d, RunStatus status,
               const std::vector<geometry::PanelProblem>& problems, const std::vector<std::string>& files,
               const std::vector<std::string>& inputWarnings, const geometry::ClothPlan* cloth,
               const geometry::ClothPlanOptions& clothOptions) {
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
  out << "{\n";
  out << "  \"Status\": " << JsonString(RunStatusName(status)) << ",\n";
  out << "  \"SailName\": " << JsonString(d.SailName) << ",\n";
  out << "  \"CutType\": " << JsonString(d.CutType) << ",\n";
  out << "  \"PanelCount\": " << d.PanelCount << ",\n";
  for (const auto& [name, value] : numbers) out << "  \"" << name << "\": " << JsonNumber(value) << ",\n";
  out << "  \"ClothWidth\": " << d.ClothWidth << ",\n";
  out << "  \"SeamWidth\": " << d.SeamWidth << ",\n";
  out << "  \"PanelsWiderThanCloth\": [";
  // The width problems again, under the name the JSON has always had for them.
  bool first = true;
  for (const geometry::PanelProblem& p : problems) {
    if (p.kind != geometry::PanelProblemKind::OutsideCloth) continue;
    out << (first ? "" : ", ") << "{\"Panel\": " << p.panel + 1 << ", \"Excess\": " << JsonNumber(p.amount)
        << "}";
    first = false;
  }
  out << "],\n";
  out << "  \"Problems\": [";
  for (std::size_t k = 0; k < problems.size(); ++k) {
    out << (k == 0 ? "" : ", ") << "{\"Panel\": " << problems[k].panel + 1
        << ", \"Kind\": " << JsonString(geometry::ProblemKindName(problems[k].kind))
        << ", \"Amount\": " << JsonNumber(problems[k].amount) << "}";
  }
  out << "],\n";
  out << "  \"ClothPlan\": ";
  if (cloth != nullptr) {
    PrintClothPlanJson(out, *cloth, clothOptions);
  } else {
    out << "null";
  }
  out << ",\n";
  out << "  \"Files\": [";
  for (std::size_t k = 0; k < files.size(); ++k) out << (k == 0 ? "" : ", ") << JsonString(files[k]);
  out << "],\n";
  out << "  \"InputWarnings\": [";
  for (std::size_t k = 0; k < inputWarnings.size(); ++k)
    out << (k == 0 ? "" : ", ") << JsonString(inputWarnings[k]);
  out << "]\n}\n";
}

}  // namespace korvane::cli
