// korvane-cli's file names: the sail name made safe for the output folder (warned when it had to
// be), the patch plotter file kept apart from the sail's own plotter file, and the panel files of
// an earlier layout that the run removed.
#pragma once

#include <string>
#include <vector>

#include "app/cli_job.h"

namespace korvane::cli {

// Takes the output folder's limit on file names, and warns when the sail name cannot be the base
// of the file names as it is, naming the base used.
void PrepareFileNames(CliJob& job);
// The base of the file names for the sail name as it stands (the save commands offer the same).
std::string FileBase(const CliJob& job);

// "Patches.sp4", or another name (warned) when that names a file the run has written: the sail's
// own plotter file of a sail named "Patches".
std::string PatchPlotterName(CliJob& job);

// Says which panel files of an earlier layout the save of the panel files removed.
void ReportRemovedFiles(CliJob& job, const std::vector<std::string>& removed);

}  // namespace korvane::cli
