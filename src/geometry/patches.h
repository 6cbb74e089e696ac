// Corner patches: the rules that keep the entered per-cents of the four patches within limits, and
// the outline points of both plies of each patch in the design plane, laid on the rounded edges.
// Corner c: 0 clew, 1 tack, 2 head (top of the luff), 3 peak. Ply l: 0 the large first ply, 1 the
// smaller second ply. Point 0 of every ply is the corner itself.
#pragma once

#include <string>

#include "model/bounded_array.h"
#include "model/sail_design.h"

namespace korvane::geometry {

// One box of the patches dialog: its text and whether the user may type into it.
struct PatchBox {
  std::string text;
  bool enabled = true;
};

// The boxes of the patches dialog without the window, so the rules and korvane-cli work on them.
struct PatchesForm {
  Array1<PatchBox, 0, 3> Text2;  // height per cent of corner c
  Array1<PatchBox, 0, 3> Text3;  // width per cent of corner c
};

inline constexpr int kClew = 0;
inline constexpr int kTack = 1;
inline constexpr int kHead = 2;
inline constexpr int kPeak = 3;

// The boxes show the per-cents of the record, as on every activation of the dialog.
void FillPatchesForm(const SailDesign& d, PatchesForm& form);

// Confirms the boxes of corner c: height within 4..20, the gaff test (ShortGaff and the boxes of a
// short gaff greyed), the width rule of the corner; the corrected values go back into the boxes and
// the record, and all four patches are recomputed.
void ApplyPatchInput(SailDesign& d, PatchesForm& form, int c);

// Both plies of corner c from the per-cents and ShortGaff; c outside 0..3 does nothing. A head or
// peak patch that reaches within 30 mm of the far end of the gaff takes the whole gaff: its width
// becomes 100, in the record and in its box.
void ComputePatch(SailDesign& d, PatchesForm& form, int c);

}  // namespace korvane::geometry
