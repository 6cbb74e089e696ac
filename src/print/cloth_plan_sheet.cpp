#include "print/cloth_plan_sheet.h"

namespace korvane::print {

// Placeholder until the sheet is built.
void PrintClothPlan(const SailDesign&, const geometry::ClothPlan&, PrintSurface&) {}

}  // namespace korvane::print
