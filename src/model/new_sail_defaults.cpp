// The default sail: a four-sided (gaff) sail of 4550 mm luff.
#include "model/sail_design.h"

namespace korvane {

// Works on a record already in use: derived values such as ClewX, LeechLength and PanelCount stay
// those of the previous sail until they are computed again.
void NewSailDefaults(SailDesign& d) {
  d.SailName = "Newsail";
  d.CutType = "TWISTFOOTCUT";
  d.VerticalName = "default_vertical";
  d.CoupeName = "default_coupe";
  d.RadialCentreHeightPct = 50;
  d.RadialCentreChordPct = 50;
  d.LuffLength = 4550;
  // Angles are in radians: 0.05 is about 2.9 degrees, and the gaff angle of 0.7 about 40.1.
  d.LuffRake = 0.05;
  d.FootLength = 3600;
  d.DiagLength = 5750;
  d.GaffLength = 2600;
  d.GaffAngle = 0.7;
  d.LuffRound = 100;
  d.LuffRoundPos = 50;
  d.LeechRound = -100;
  d.LeechRoundPos = 60;
  d.FootRound = 170;
  d.FootRoundPos = 50;
  d.GaffRound = 130;
  d.GaffRoundPos = 50;
  const double depth[] = {3, 10, 5}, luff[] = {0, 3, 6}, leech[] = {0, 0.06, 0.08};
  for (int i = 0; i <= 2; ++i) {
    d.Depth(i) = depth[i];
    d.LuffShape(i) = luff[i];
    d.LeechShape(i) = leech[i];
  }
  d.DepthPos = 4;
  d.Twist = 0.21;
  d.ClothWidth = 890;
  d.SeamWidth = 20;
  // In corner order clew, tack, head, peak: the clew patch gets 11 and 12 per cent.
  const int16 height[] = {11, 9, 8, 8}, width[] = {12, 10, 12, 12};
  for (int c = 0; c <= 3; ++c) {
    d.PatchHeightPct(c) = height[c];
    d.PatchWidthPct(c) = width[c];
  }
}

}  // namespace korvane
