// Line and number helpers shared by the file writers: CR LF lines, format patterns that refuse to
// put a non-finite number into a cutting file, the outcome a writer hands back to its caller, and
// the step that formats a whole file before putting it on disk.
#pragma once

#include <cmath>
#include <exception>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/seam_lines.h"
#include "model/text_file.h"
#include "model/vb_numerics.h"

namespace korvane::output {

// What a writer did: false when it failed (it has shown its own message); the files it put on disk
// either way, in the order written.
struct WriteOutcome {
  bool ok = true;
  std::vector<std::string> files;
};

// The developed arrays hold 91 panels (0..90) and the grid 92 seam lines: no writer may go past.
inline constexpr int kMaxPanels = 91;

// A number that cannot be written: a NaN or an infinity from a degenerate design. A cutting table
// would take "NaN" for a coordinate, so the writer stops and reports it instead.
class UnwritableNumber : public std::runtime_error {
 public:
  UnwritableNumber() : std::runtime_error("A coordinate is not a finite number") {}
};

inline double Finite(double v) {
  if (!std::isfinite(v)) throw UnwritableNumber();
  return v;
}

// FormatPattern of a finite value.
inline std::string Pattern(double v, std::string_view pattern) {
  return FormatPattern(Finite(v), pattern);
}
// NumberText of a finite value.
inline std::string Number(double v) {
  return NumberText(Finite(v));
}

// One line of an output file: every line ends with CR LF.
inline void Line(std::ostream& out, std::string_view text) {
  out << text << "\r\n";
}

// The number of panels a writer goes through: none for a negative count; a count beyond the arrays
// (a damaged design never laid out) is a failure, not a read past their end.
inline int PanelsToWrite(int panelCount) {
  if (panelCount > kMaxPanels) {
    throw std::runtime_error("Subscript out of range: " + std::to_string(panelCount) + " panels, at most " +
                             std::to_string(kMaxPanels));
  }
  return panelCount < 0 ? 0 : panelCount;
}

// The number of panels a writer of the grid (the 3D scenes) goes through: PanelsToWrite, and a
// failure too when their seam lines run past the grid's last line (the radial cut takes two lines
// more than it has panels).
inline int GridPanelsToWrite(const SailDesign& d) {
  const int count = PanelsToWrite(d.PanelCount);
  constexpr int lastLine = decltype(SailDesign::SurfX)::kHi1;
  if (count > 0 && geometry::LastSeamLine(d) > lastLine) {
    throw std::runtime_error("Subscript out of range: seam line " +
                             std::to_string(geometry::LastSeamLine(d)) + ", at most " +
                             std::to_string(lastLine));
  }
  return count;
}

// Formats the whole file with write(out) first, so that a failure part-way (a number that cannot be
// written, too many panels) leaves no file behind, then commits it at path. Any failure is shown in
// one message box with the given title.
template <typename Write>
WriteOutcome WriteFileOrReport(const std::string& path, const std::string& title, Notifier& notifier,
                               Write write) {
  std::ostringstream text;
  try {
    write(text);
  } catch (const std::exception& e) {
    notifier.MessageBox(e.what(), title);
    return {false, {}};
  }
  if (!CommitTextFileOrReport(path, text.str(), title, notifier)) return {false, {}};
  return {true, {path}};
}

}  // namespace korvane::output
