#include "output/cloth_plan_files.h"

namespace korvane::output {

std::string ClothPlanFileName(const std::string& base, ClothPlanFile kind) {
  switch (kind) {
    case ClothPlanFile::Dxf:
      return base + "-cloth.dxf";
    case ClothPlanFile::Svg:
      return base + "-cloth.svg";
    case ClothPlanFile::Pdf:
      return base + "-cloth.pdf";
  }
  return base;
}

// Placeholders until the writers are built.
void WriteClothPlanDxf(std::ostream&, const SailDesign&, const geometry::ClothPlan&) {}
void WriteClothPlanSvg(std::ostream&, const SailDesign&, const geometry::ClothPlan&) {}

WriteOutcome SaveClothPlanDxf(const SailDesign&, const geometry::ClothPlan&, const std::string&, Notifier&) {
  return {false, {}};
}
WriteOutcome SaveClothPlanSvg(const SailDesign&, const geometry::ClothPlan&, const std::string&, Notifier&) {
  return {false, {}};
}

}  // namespace korvane::output
