// The line and number readers of the file checks, and reading a file whole.
#include "common/file_text.h"

#include <cmath>
#include <cstddef>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/vb_numerics.h"

namespace korvane::checks {

// Takes written text apart for the checks and reads whole files. SplitCrLf cuts only at CR LF
// pairs and still returns the lines when it has added a finding, whereas ParseFixed and
// HasNonFiniteWord judge one field or line and answer through their return value. Slurp opens the
// file in binary mode, because a text-mode read on Windows would turn the CR LF pairs into single
// LFs before SplitCrLf could see them.
std::vector<std::string> SplitCrLf(const std::string& text, Findings& f, const std::string& file) {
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
    // The split has removed the full pairs, so a CR or LF found here stands alone.
    if (l.find_first_of("\r\n") != std::string::npos) {
      f.Add(file + ": a bare CR or LF inside a line");
      break;
    }
  }
  return lines;
}

std::optional<double> ParseFixed(std::string_view s, int decimals, bool blankAfterSign) {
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
  // With decimals 2, "12.34" passes while "12.3", "12.345" and "12.34e5" do not.
  if (i != s.size() || static_cast<int>(i - fracStart) != decimals) return std::nullopt;
  const std::optional<double> v = CheckedLeadingNumberValue(s);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

bool HasNonFiniteWord(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t start = line.find_first_not_of(" ,;", i);
    if (start == std::string::npos) break;
    std::size_t end = line.find_first_of(" ,;", start);
    if (end == std::string::npos) end = line.size();
    std::string w = LowerCase(line.substr(start, end - start));
    // One sign is dropped so that "-nan" is found; the whole word must match, so "info" is not.
    if (!w.empty() && (w[0] == '-' || w[0] == '+')) w.erase(0, 1);
    if (w == "nan" || w == "inf" || w == "infinity") return true;
    i = end;
  }
  return false;
}

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace korvane::checks
