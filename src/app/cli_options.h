// korvane-cli's command line: korvane-cli [DESIGN...] [--cut crosscut|twistfoot|vertical|radial] [--out DIR]
// [--only KIND,... | --skip KIND,...] [--json] [--strict] [--quiet]; korvane-cli --help | --version.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace korvane::cli {

// The kinds of output a run can be limited to (--only, --skip), each a step of the job or two.
enum class OutputKind { Design, Dxf, Xy, Plotter, Vrml, Gltf, Pdf, Cloth, Patches };
inline constexpr int kOutputKindCount = 9;
// Their names on the command line, in the order above: "design", "dxf", ... "patches".
const char* OutputKindName(OutputKind kind);
// A set of output kinds, one bit each.
struct OutputKinds {
  unsigned bits = (1u << kOutputKindCount) - 1;  // every kind
  bool Has(OutputKind kind) const { return (bits >> static_cast<int>(kind) & 1u) != 0; }
  void Set(OutputKind kind, bool on) {
    const unsigned bit = 1u << static_cast<int>(kind);
    bits = on ? bits | bit : bits & ~bit;
  }
  bool All() const { return bits == OutputKinds{}.bits; }
  // The names of the kinds held, joined by commas, in the order of OutputKind.
  std::string Names() const;
};

// The names --cut takes, in the order of the dimensions dialog's cut option buttons.
inline constexpr const char* kCutOptionNames[] = {"crosscut", "twistfoot", "vertical", "radial"};

// The design read from standard input, as DESIGN.
inline constexpr const char* kStandardInputDesign = "-";

struct CliOptions {
  // The design of a run of one design; the new-sail defaults without it.
  std::optional<std::string> design;
  std::vector<std::string> designs;  // every DESIGN given, in order (several run side by side)
  // The cut option button to select: 0 cross, 1 twist foot, 2 vertical, 3 radial.
  std::optional<int> cutIndex;
  std::string outDir = "out";
  bool json = false;
  bool strict = false;  // a panel the check finds fault with, or an input warning, fails the run
  bool quiet = false;   // nothing on standard error but the errors
  OutputKinds kinds;    // what the run writes
};

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitWriteFailed = 1;  // a file or the output folder could not be written
inline constexpr int kExitUsage = 2;        // bad usage, unknown cut, or an input that cannot be read
// The layout gave no panel (too many panels, or none at all), or with --strict a panel the check
// found fault with.
inline constexpr int kExitLayoutFailed = 3;
// With --strict: the design file read, but it does not look like one (its input warnings). It
// comes before every other status of the run.
inline constexpr int kExitInputWarnings = 2;

// The worse of two exit statuses: 2 before 1 before 3 before 0 (the status of several designs).
int WorseStatus(int a, int b);

struct ParsedCommandLine {
  std::optional<CliOptions> options;  // empty: stop with exitStatus (help shown or usage error)
  int exitStatus = kExitOk;
};

// Parses the arguments; --help and --version go to out, a usage error to err as one line.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace korvane::cli
