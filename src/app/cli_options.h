// korvane-cli's command line: korvane-cli [DESIGN] [--cut crosscut|twistfoot|vertical] [--out DIR]
// [--json] [--strict]; korvane-cli --help | --version.
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace korvane::cli {

struct CliOptions {
  std::optional<std::string> design;  // a design file; the new-sail defaults without it
  std::optional<int> cutIndex;        // the cut option button to select: 0 cross, 1 twist foot, 2 vertical
  std::string outDir = "out";
  bool json = false;
  bool strict = false;  // a panel the check finds fault with, or an input warning, fails the run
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

struct ParsedCommandLine {
  std::optional<CliOptions> options;  // empty: stop with exitStatus (help shown or usage error)
  int exitStatus = kExitOk;
};

// Parses the arguments; --help and --version go to out, a usage error to err as one line.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace korvane::cli
