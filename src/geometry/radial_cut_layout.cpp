// The radial cut: three sections whose gores fan out from the head, the clew and the tack.
#include "geometry/layouts.h"
#include "geometry/seam_lines.h"

namespace korvane::geometry {

LayoutResult LayoutRadialCut(SailDesign& d, const PassStarted&) {
  d.PanelCount = 0;
  d.RadialGores.Fill(0);
  return {};
}

std::vector<std::vector<PlanePoint>> RadialSectionSeams(const SailDesign& d) {
  if (!IsRadialCut(d)) return {};
  return {};
}

}  // namespace korvane::geometry
