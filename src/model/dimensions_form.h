// The boxes of the sail dimensions dialog as texts with marks, so the dimension rules, the layouts
// and korvane-cli work on them without a window; the Qt dialog shows this form.
#pragma once

#include <string>

#include "model/bounded_array.h"

namespace korvane {

// Background of a box after a rule: normal (window colour), adjusted (yellow), too short (red).
enum class BoxMark { Normal, Adjusted, TooShort };

struct Box {
  std::string text;
  BoxMark mark = BoxMark::Normal;
};

struct DimensionsForm {
  Box SailName;
  Box Luff, Text1 /* luff rake, degrees */, Foot, Diag, Gaff, GaffA /* gaff angle, degrees */;
  Box LuffRond, LuffRondPos, FootRond, GaffRond, LeechRond, LeechRondPos;
  Array1<Box, 0, 2> SDepth;
  Box Twistxt /* degrees */, ClothWidth, SeamWidth;

  // Read-only figures: LP (Label10(1)), leech length (Label14(3)), sail area (Label5(1)).
  std::string Label10_1, Label14_3, Label5_1;

  // Selected cut option button, -1 when none is selected yet.
  int OptCut1 = -1;
};

}  // namespace korvane
