// The cutting-plan sheet: the roll to scale, split over pages at metre marks, each panel numbered
// with its start along the roll, a table of each panel's length, width and area, and the totals.
#pragma once

#include "geometry/cloth_plan.h"
#include "model/sail_design.h"
#include "platform/print_surface.h"

namespace korvane::print {

// Prints the sheets in the design's language and ends the job. Printing failures propagate.
void PrintClothPlan(const SailDesign& d, const geometry::ClothPlan& plan, PrintSurface& printer);

}  // namespace korvane::print
