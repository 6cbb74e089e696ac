// The boxes of the sail dimensions dialog as texts with marks, so the dimension rules and
// korvane-cli work on them without a window; the Qt dialog shows this form.
#pragma once

#include <string>

#include "model/bounded_array.h"

namespace korvane::forms {

// Background of a box after a rule: normal (window colour), adjusted (yellow), too short (red).
enum class BoxMark { Normal, Adjusted, TooShort };

struct Box {
  std::string text;
  BoxMark mark = BoxMark::Normal;
};

struct DimensionsForm {
  Box SailName;
  Box Luff, LuffRake /* degrees */, Foot, Diag, Gaff, GaffAngle /* degrees */;
  Box LuffRond, LuffRondPos, FootRond, GaffRond, LeechRond, LeechRondPos;
  Array1<Box, 0, 2> SDepth;
  Box Twist /* degrees */, ClothWidth, SeamWidth;
  // The radial cut's centre, per cent of the luff up the luff and of the chord there from the luff;
  // the dialog lets them be typed only while the radial cut is selected.
  Box RadialCentreHeight, RadialCentreChord;

  // The read-only figures: LP, leech length and sail area.
  std::string LpFigure, LeechLengthFigure, AreaFigure;

  // Selected cut option button (0 cross cut, 1 twist foot, 2 vertical, 3 radial), -1 when none is
  // selected yet.
  int SelectedCut = -1;
};

}  // namespace korvane::forms
