// korvane-cli with several designs: each laid out by a run of its own (a child process of the
// program, as if started with that design alone), side by side, into a folder of its own.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/cli_options.h"

namespace korvane::cli {

// The folder of each design under the output folder, in order: the design file's name without its
// extension made safe as a file name (for standard input, sailNameOfInput, or "Newsail" without
// one, as its files are named), with "-2", "-3", ...
// after a name an earlier design has taken (in any case, for a file system that ignores it).
std::vector<std::string> DesignFolders(const std::vector<std::string>& designs,
                                       const std::string& sailNameOfInput);

// Runs every design of options, at most as many at once as the program may use processors. Their
// messages go to err and their summaries to out, design after design, in the order given; with
// --json out gets one array of their objects. The exit status is the worst of theirs.
int RunDesigns(const CliOptions& options, std::ostream& out, std::ostream& err);

}  // namespace korvane::cli
