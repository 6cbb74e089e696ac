// ComputeSail, what leaving the dimensions dialog does: the derivation over the boxes, then the
// layout of the chosen cut, and the cloth box corrected when the layout runs out of lines.
#pragma once

#include "forms/dimensions_form.h"
#include "model/sail_design.h"
#include "platform/notifier.h"

namespace korvane::forms {

// DeriveSail, then the layout chosen by CutIndex (0, 1 cross cut; 2 vertical; other none), the
// busy pointer turning pass by pass. Showing the drawing window is left to the caller.
void ComputeSail(SailDesign& d, DimensionsForm& form, Notifier& notifier);

// The layout chosen by CutIndex on the sail as derived, the busy pointer turning pass by pass; a
// layout that runs out of lines ends in TooManyPanels.
void LayOutCut(SailDesign& d, DimensionsForm& form, Notifier& notifier);

// A layout that ran out of lines at seam index `index`: a narrower cloth width (yellow in its
// box), the normal pointer, the message, and no panels.
void TooManyPanels(SailDesign& d, DimensionsForm& form, Notifier& notifier, int index);

}  // namespace korvane::forms
