// Which grid lines bound each panel, and which of them are seams.
#include "geometry/seam_lines.h"

#include <algorithm>

namespace korvane::geometry {

// Adds up the gores section by section: with 4, 3 and 5 gores, panel 5 fails 5 < 4, passes 5 < 7
// and gives 1.
int RadialSection(const SailDesign& d, int k) {
  if (!IsRadialCut(d) || k < 0) return -1;
  int first = 0;
  for (int s = 0; s <= 2; ++s) {
    const int gores = std::max<int>(d.RadialGores(s), 0);
    if (k < first + gores) return s;
    first += gores;
  }
  return -1;
}

PanelLines PanelSeamLines(const SailDesign& d, int k) {
  if (!IsRadialCut(d)) return {k, k + 1};
  // A k outside the sections gives -1, raised to 0 so the lines stay k and k + 1.
  const int s = std::max(RadialSection(d, k), 0);
  return {k + s, k + s + 1};
}

int FromCorner(const SailDesign& d, int k, int j) {
  return RadialSection(d, k) > 0 ? 40 - j : j;
}

int LastSeamLine(const SailDesign& d) {
  return IsRadialCut(d) ? d.PanelCount + 2 : d.PanelCount;
}

std::vector<int> InteriorSeamLines(const SailDesign& d) {
  std::vector<int> lines;
  if (!IsRadialCut(d)) {
    for (int i = 1; i <= d.PanelCount - 1; ++i) lines.push_back(i);
    return lines;
  }
  int first = 0;
  for (int s = 0; s <= 2; ++s) {
    const int gores = std::max<int>(d.RadialGores(s), 0);
    for (int g = 1; g < gores; ++g) lines.push_back(first + g);
    // One more than the gores, matching the shift by s in PanelSeamLines: 4 and 3 gores give seams
    // 1, 2, 3, then 6, 7.
    first += gores + 1;
  }
  return lines;
}

}  // namespace korvane::geometry
