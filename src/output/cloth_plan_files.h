// The cloth plan as cutting files: the whole roll in one DXF (layers CUT, DRAW, LABEL, ROLL, in
// millimetres) and in one SVG at 1:1 in millimetres.
#pragma once

#include <ostream>
#include <string>

#include "geometry/cloth_plan.h"
#include "model/sail_design.h"
#include "output/writer_text.h"
#include "platform/notifier.h"

namespace korvane::output {

enum class ClothPlanFile { Dxf, Svg, Pdf };

// base & "-cloth.dxf" / "-cloth.svg" / "-cloth.pdf".
std::string ClothPlanFileName(const std::string& base, ClothPlanFile kind);

// The whole file. Throws UnwritableNumber on a coordinate that is not finite.
void WriteClothPlanDxf(std::ostream& out, const SailDesign& d, const geometry::ClothPlan& plan);
void WriteClothPlanSvg(std::ostream& out, const SailDesign& d, const geometry::ClothPlan& plan);

// Writes the file at path (through the one file writer) and reports the result in a message box,
// in the design's language.
WriteOutcome SaveClothPlanDxf(const SailDesign& d, const geometry::ClothPlan& plan, const std::string& path,
                              Notifier& notifier);
WriteOutcome SaveClothPlanSvg(const SailDesign& d, const geometry::ClothPlan& plan, const std::string& path,
                              Notifier& notifier);

}  // namespace korvane::output
