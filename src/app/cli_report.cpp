// korvane-cli's summary and JSON output.
#include "app/cli_report.h"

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

std::string PanelsWiderThanClothText(const SailDesign& d, const std::vector<geometry::PanelExcess>& wide) {
  std::string text = "panels wider than the cloth (" + std::to_string(d.ClothWidth) + " mm):";
  for (std::size_t k = 0; k < wide.size(); ++k) {
    text += (k == 0 ? " " : ", ") + std::to_string(wide[k].panel + 1) + " by" +
            FormatPattern(wide[k].excess, " 0.0 ") + "mm";
  }
  return text;
}

void PrintSummary(std::ostream& out, const SailDesign& d, const forms::DimensionsForm& form,
                  const std::vector<std::string>& files) {
  out << "Sail:          " << d.SailName << "\n"
      << "Cut:           " << d.CutType << "\n"
      << "LP:           " << form.LpFigure << " mm\n"
      << "Leech length: " << form.LeechLengthFigure << " mm\n"
      << "Sail area:     " << form.AreaFigure << " m2\n"
      << "Panels:        " << d.PanelCount << "\n"
      << "Files written: " << files.size() << "\n";
  for (const std::string& f : files) out << "  " << f << "\n";
}

void PrintJson(std::ostream& out, const SailDesign& d, const std::vector<std::string>& files,
               const std::vector<std::string>& inputWarnings) {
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
  out << "  \"SailName\": " << JsonString(d.SailName) << ",\n";
  out << "  \"CutType\": " << JsonString(d.CutType) << ",\n";
  out << "  \"PanelCount\": " << d.PanelCount << ",\n";
  for (const auto& [name, value] : numbers) out << "  \"" << name << "\": " << JsonNumber(value) << ",\n";
  out << "  \"ClothWidth\": " << d.ClothWidth << ",\n";
  out << "  \"SeamWidth\": " << d.SeamWidth << ",\n";
  out << "  \"PanelsWiderThanCloth\": [";
  const std::vector<geometry::PanelExcess> wide = geometry::PanelsWiderThanCloth(d);
  for (std::size_t k = 0; k < wide.size(); ++k) {
    out << (k == 0 ? "" : ", ") << "{\"Panel\": " << wide[k].panel + 1
        << ", \"Excess\": " << JsonNumber(wide[k].excess) << "}";
  }
  out << "],\n";
  out << "  \"Files\": [";
  for (std::size_t k = 0; k < files.size(); ++k) out << (k == 0 ? "" : ", ") << JsonString(files[k]);
  out << "],\n";
  out << "  \"InputWarnings\": [";
  for (std::size_t k = 0; k < inputWarnings.size(); ++k)
    out << (k == 0 ? "" : ", ") << JsonString(inputWarnings[k]);
  out << "]\n}\n";
}

}  // namespace korvane::cli
