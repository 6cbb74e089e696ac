// Corner patches: the outline points of both plies of each patch in the design plane, laid on the
// rounded edges.
// Corner c: 0 clew, 1 tack, 2 head (top of the luff), 3 peak. Ply l: 0 the large first ply, 1 the
// smaller second ply. Point 0 of every ply is the corner itself.
#pragma once

#include "model/sail_design.h"

namespace korvane::geometry {

inline constexpr int kClew = 0;
inline constexpr int kTack = 1;
inline constexpr int kHead = 2;
inline constexpr int kPeak = 3;

// Both plies of corner c from the per-cents and ShortGaff; c outside 0..3 does nothing. A head or
// peak patch that reaches within 30 mm of the far end of the gaff takes the whole gaff: its width
// becomes 100 in the record, and the result is true.
bool ComputePatch(SailDesign& d, int c);

}  // namespace korvane::geometry
