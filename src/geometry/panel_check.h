// The check of every developed panel against what can be cut: both cutting outlines (seam
// allowances included) within the usable cloth width across the roll, no outline crossing
// itself, and the developed area in agreement with the panel's area on the 3D surface.
#pragma once

#include <string>
#include <vector>

#include "model/sail_design.h"

namespace korvane::geometry {

enum class PanelProblemKind {
  OutsideCloth,  // a point of the outline lies below 0 or above ClothWidth across the roll
  Crossing,      // the cutting outline crosses itself (the panel folds)
  AreaMismatch,  // the developed area differs from the 3D area by more than the tolerance
};

struct PanelProblem {
  int panel;  // 0-based panel number k (shown to the user as k + 1)
  PanelProblemKind kind;
  // OutsideCloth: mm beyond the cloth (the larger of the overhang below 0 and above the width);
  // Crossing: the number of crossing pairs of outline segments;
  // AreaMismatch: per cent by which the developed area differs from the 3D area (signed).
  double amount;
};

// How far a point may lie beyond the cloth before it counts (rounding of the development), mm.
inline constexpr double kClothTolerance = 0.05;
// How far the developed area may differ from the 3D area, per cent.
inline constexpr double kAreaTolerancePercent = 0.5;

// Every problem of every developed panel 0 .. PanelCount - 1, by panel then kind; empty when every
// panel can be cut from the roll as developed.
std::vector<PanelProblem> CheckPanels(const SailDesign& d);

// "width", "crossing", "area": the kind as korvane-cli's JSON names it.
std::string ProblemKindName(PanelProblemKind kind);

}  // namespace korvane::geometry
