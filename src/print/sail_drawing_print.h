// The sail drawing print: the whole sail to scale on one page, and PageFit, the scale and placement
// that the drawing and the panel sheets share.
#pragma once

#include "model/sail_design.h"
#include "platform/print_surface.h"

namespace korvane::print {

// Scale s (printer units per mm) and the print position (originX, originY) of the tack that fit
// the sail on the printer's page; yFactor is -s. A design point (x, y) prints at
// (originX + s x, originY - s y).
struct PagePlacement {
  double originX = 0, originY = 0, s = 0, yFactor = 0;
};
PagePlacement PageFit(const SailDesign& d, const PrintSurface& printer);

// The number of panels the grid and the developed arrays can hold: PanelCount limited to 0..91, so
// that a count read from a damaged file never reaches past the arrays.
int PrintablePanels(const SailDesign& d);

// Prints the outline (luff heavier), the seams dashed (the radial cut's section seams too), the
// panel numbers, a scale bar and the title and sail name at the top right, then ends the job.
// Printing failures propagate.
void PrintSailDrawing(const SailDesign& d, PrintSurface& printer);

}  // namespace korvane::print
