// The corner-patches dialog without its window: the height and width per-cent boxes of the four
// patches, the rules that keep them within limits, and the export of the patch files from them.
#pragma once

#include <functional>
#include <string>

#include "geometry/patches.h"
#include "model/bounded_array.h"
#include "model/sail_design.h"
#include "output/patch_files.h"
#include "output/writer_text.h"
#include "platform/notifier.h"

namespace korvane::forms {

// One box of the patches dialog: its text and whether the user may type into it.
struct PatchBox {
  std::string text;
  bool enabled = true;
};

// The boxes of the patches dialog, so the rules and korvane-cli work on them without a window.
struct PatchesForm {
  Array1<PatchBox, 0, 3> Height;  // height per cent of corner c
  Array1<PatchBox, 0, 3> Width;   // width per cent of corner c
};

// The boxes show the per-cents of the record, as on every activation of the dialog.
void FillPatchesForm(const SailDesign& d, PatchesForm& form);

// Confirms the boxes of corner c: height within 4..20, the gaff test (ShortGaff and the boxes of a
// short gaff greyed), the width rule of the corner; the corrected values go back into the boxes and
// the record, and all four patches are recomputed (a patch that takes the whole gaff shows 100).
void ApplyPatchInput(SailDesign& d, PatchesForm& form, int c);

// Both plies of corner c, its width box showing 100 when the patch takes the whole gaff.
void ComputePatch(SailDesign& d, PatchesForm& form, int c);

// The patch files of kind 0 (plotter) or 1 (DXF) into folder: the rules are run for every corner
// first, so that every export starts from the same shapes whatever the last one left in the
// arrays (redraw is then called, for the dialog's picture), then the files are written (the plotter
// file under plotterName).
output::WriteOutcome ExportPatches(SailDesign& d, PatchesForm& form, int kind, const std::string& folder,
                                   Notifier& notifier, const std::function<void()>& redraw = {},
                                   const std::string& plotterName = output::kPatchPlotterFileName);

}  // namespace korvane::forms
