// The design record: everything known about the one sail the program works on.
// One instance lives for the whole run, owned by the program entry and passed by reference.
#pragma once

#include <cstdint>
#include <string>

#include "model/bounded_array.h"

namespace korvane {

using int16 = std::int16_t;

struct SailDesign {
  SailDesign() = default;
  SailDesign(const SailDesign&) = delete;  // the record is passed around, never copied

  // Every field into `to`. The program works on its one record, so no copy may happen unseen (an
  // edit made to a copy would be lost); a computation that must try something without touching
  // the record (the cloth width search after too many panels) asks for a scratch copy here, by
  // name. The assignment it uses is private for the same reason.
  void CopyTo(SailDesign& to) const { to = *this; }

  // Identity and cut.
  std::string SailName;
  std::string CutType;
  int16 CutIndex = 0;
  std::string VerticalName;
  std::string CoupeName;

  // Entered dimensions (mm, radians).
  double LuffLength = 0;
  double LuffRake = 0;
  double FootLength = 0;
  double DiagLength = 0;
  double GaffLength = 0;
  double GaffAngle = 0;
  double Twist = 0;

  // Derived geometry.
  double ClewX = 0, ClewY = 0, ClewZ = 0;
  double PeakX = 0, PeakY = 0, PeakZ = 0;
  double LeechLength = 0;
  double LeechAngle = 0;
  double FootAngle = 0;
  double SailArea = 0;  // m2

  // Edge rounds.
  double LuffRound = 0;
  int16 LuffRoundPos = 0;
  double LeechRound = 0;
  int16 LeechRoundPos = 0;
  double FootRound = 0;
  int16 FootRoundPos = 0;
  int16 GaffRound = 0;
  int16 GaffRoundPos = 0;

  // Mould: index 0 foot, 1 middle, 2 top.
  Array1<double, 0, 2> Depth;
  Array1<double, 0, 2> LuffShape;
  Array1<double, 0, 2> LeechShape;
  double DepthPos = 0;

  // Cloth.
  int16 ClothWidth = 0;
  int16 SeamWidth = 0;

  // Radial cut: the centre where the three section seams meet, in per cent of the luff's length up
  // the luff and of the chord from the luff to the leech at that height; and the gores the layout
  // gave the head, clew and tack sections (their sum is PanelCount).
  int16 RadialCentreHeightPct = 50;
  int16 RadialCentreChordPct = 50;
  Array1<int16, 0, 2> RadialGores;
  // The section seams the layout laid: the centre (x, y), then their ends on the luff, the leech
  // and the foot, in plan; all 0 when there is no radial layout.
  Array1<double, 0, 7> RadialSeamPoints;

  // Panel layout and development results.
  int16 PanelCount = 0;
  Array1<double, 0, 91> PanelTaper;
  Array2<double, 0, 91, -1, 42> SurfX;  // SurfX(i, -1) holds the end flag of line i
  Array2<double, 0, 91, 0, 42> SurfY;
  Array2<double, 0, 91, 0, 42> SurfZ;
  Array1<double, 0, 42> WorkLowerX, WorkLowerY, WorkUpperX, WorkUpperY;
  Array2<double, 0, 90, 0, 42> LowerLineX, LowerLineY;
  Array2<double, 0, 90, 0, 42> GuideLineX, GuideLineY;
  Array2<double, 0, 90, 0, 42> UpperLineX, UpperLineY;
  // Area (mm2) that straightening the seams added to each developed panel between rungs 6 and 35:
  // its own lower edge made straight, less what the panel above gave to its top edge. The panel's
  // area as the triangles laid it is its stored area less this.
  Array1<double, 0, 90> StraighteningArea;

  // Corner patches: corner 0 clew, 1 tack, 2 head, 3 peak; ply 0 large, 1 small.
  Array1<int16, 0, 3> PatchHeightPct;
  Array1<int16, 0, 3> PatchWidthPct;
  Array3<double, 0, 1, 0, 3, 0, 6> PatchX, PatchY, PatchZ;
  bool ShortGaff = false;  // the gaff takes one patch for head and peak

  // View state.
  int16 Language = 0;  // 0 French, 1 English
  bool PanelsDeveloped = false;
  int16 ViewMode = 0;
  double ViewOriginX = 0, ViewOriginY = 0, ViewScale = 0;
  double DevelopOriginX = 0, DevelopOriginY = 0;

 private:
  SailDesign& operator=(const SailDesign&) = default;
};

// The end flag of seam line i, kept in SurfX(i, -1): 0 foot, 1 luff, 2 gaff.
inline double& EndFlag(SailDesign& d, int i) {
  return d.SurfX(i, -1);
}
inline double EndFlag(const SailDesign& d, int i) {
  return d.SurfX(i, -1);
}

// Puts the default sail into the record; touches nothing but the fields that have a default.
void NewSailDefaults(SailDesign& d);

inline constexpr const char* kProgramTitle = "Korvane 2000  Demo";
inline constexpr const char* kVersionDate = " 25 June 2000 ";
inline constexpr double kDegPerRad = 57.2957795130823;
// Pi to the 15 significant digits the program has always used: 3.1e-15 below std::numbers::pi, a
// difference that reaches the last digits of the plotter files' full-precision label positions, so
// every turn of the geometry is made with this value and not with the true one.
inline constexpr double kPi = 3.14159265358979;

// The radial cut's centre, in whole per cents: what a new sail and a design file without its
// centre take, and the range the dialog and the readers hold each value in. Nearer an edge than a
// tenth of the luff or of the chord, a section would be a sliver no gore could be cut from.
inline constexpr int16 kRadialCentreDefaultPct = 50;
inline constexpr int16 kRadialCentreLowestPct = 10;
inline constexpr int16 kRadialCentreHighestPct = 90;

}  // namespace korvane
