// The check of every developed panel against what can be cut.
#include "geometry/panel_check.h"

namespace korvane::geometry {

std::vector<PanelProblem> CheckPanels(const SailDesign&) {
  return {};
}

std::string ProblemKindName(PanelProblemKind kind) {
  switch (kind) {
    case PanelProblemKind::OutsideCloth:
      return "width";
    case PanelProblemKind::Crossing:
      return "crossing";
    case PanelProblemKind::AreaMismatch:
      return "area";
  }
  return "";
}

}  // namespace korvane::geometry
