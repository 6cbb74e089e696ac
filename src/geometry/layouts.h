// The panel layouts of the three cuts, and ComputeSail, the dimensions dialog's leave action.
#pragma once

#include "model/dimensions_form.h"
#include "model/sail_design.h"
#include "platform/notifier.h"

namespace korvane::geometry {

// Cross cut and twist-foot cut ("CROSSCUT", "TWISTFOOTCUT").
void LayoutCrossCut(SailDesign& d, DimensionsForm& form, Notifier& notifier);
// Vertical cut ("VERTICALCUT").
void LayoutVerticalCut(SailDesign& d, DimensionsForm& form, Notifier& notifier);
// End of the line through a foot point (x5, y5) parallel to the straight leech.
void VerticalLineEnd(const SailDesign& d, double x5, double y5, double& x35, double& y35, int16& flag);

// DeriveSail, then the layout chosen by CutIndex (0, 1 cross cut; 2 vertical; other none).
// Showing the drawing window is left to the caller.
void ComputeSail(SailDesign& d, DimensionsForm& form, Notifier& notifier);

// True when some developed panel (cutting line included) is wider than the cloth.
bool PanelsWiderThanCloth(const SailDesign& d);

}  // namespace korvane::geometry
