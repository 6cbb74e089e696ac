// The panel sheets: every developed panel to scale, head panel first, with its number and the
// developed coordinates of its key points at the ends of short leaders, page after page.
#pragma once

#include "model/sail_design.h"
#include "platform/print_surface.h"

namespace korvane::print {

// Prints the sheets from the developed arrays as the last layout left them and ends the job.
// Printing failures propagate.
void PrintPanelSheets(const SailDesign& d, PrintSurface& printer);

}  // namespace korvane::print
