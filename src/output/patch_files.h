// The corner patches as cutting files: one Carlson plotter file for all plies, or one DXF file per
// ply and corner. The names are fixed; the files go into one folder (on the desktop the folder of the
// design file last opened or saved, else the working folder; the output folder for korvane-cli). Before
// writing, every ply is turned and shifted in place so that one of its edges lies along X and the whole ply
// in the positive quadrant.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "model/sail_design.h"
#include "output/writer_text.h"
#include "platform/notifier.h"

namespace korvane::output {

inline constexpr const char* kPatchPlotterFileName = "Patches.sp4";

// "Patch_clew00.dxf" .. "Patch_peak01.dxf": corner c, ply l.
std::string PatchDxfFileName(int c, int l);

// Turns ply l of corner c about its corner so that its reference edge runs along +X, then shifts
// it so that its smallest X and smallest Y are 0.
void OrientPatch(SailDesign& d, int l, int c);

// The whole plotter file; orients every ply written (the peak is left out for a short gaff).
void WritePatchPlotter(std::ostream& out, SailDesign& d);
// The DXF file of ply l of corner c; orients that ply.
void WritePatchDxf(std::ostream& out, SailDesign& d, int l, int c);

// The files WritePatchFiles(d, kind, folder, ..., plotterName) writes, in the order written.
std::vector<std::string> PatchFilePaths(const SailDesign& d, int kind, const std::string& folder,
                                        const std::string& plotterName = kPatchPlotterFileName);

// kind 0: the plotter file, kind 1: the DXF files (any other kind writes nothing), into folder
// (empty: the current working folder), from the plies as they stand. An existing file of the same
// name is replaced, and for a short gaff the old peak DXF files are deleted. A message box reports
// the files written, or the failure; earlier files stay. The plotter file is named plotterName
// (korvane-cli gives it another name when the sail's own plotter file of the run has this one).
WriteOutcome WritePatchFiles(SailDesign& d, int kind, const std::string& folder, Notifier& notifier,
                             const std::string& plotterName = kPatchPlotterFileName);

}  // namespace korvane::output
