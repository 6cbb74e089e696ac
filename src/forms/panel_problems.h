// What the program says about panels that cannot be cut as developed: one line per problem, in the
// program's language, and the message the dimensions dialog shows after a layout.
#pragma once

#include <string>
#include <vector>

#include "geometry/panel_check.h"
#include "model/sail_design.h"

namespace korvane::forms {

// "Panel 3: 12.4 mm outside the cloth (890 mm)", "Panel 7: the outline crosses itself (2
// crossings)", "Panel 9: area 1.2 % larger than on the sail" and their French; panels from 1.
std::string PanelProblemLine(const SailDesign& d, const geometry::PanelProblem& problem);

// The heading and a line per problem (the first kMessageLines, then how many more); empty when
// there is no problem.
std::string PanelProblemsMessage(const SailDesign& d, const std::vector<geometry::PanelProblem>& problems);

inline constexpr int kMessageLines = 20;

}  // namespace korvane::forms
