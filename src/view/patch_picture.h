// The picture of the corner patches dialog: the sail outline in sail-plane millimetres with both
// plies of every patch over it.
#pragma once

#include "model/sail_design.h"
#include "platform/canvas.h"

namespace korvane::view {

// Colour of ply l: ply 0 red, ply 1 RGB(155, 0, 100).
constexpr Colour PatchPlyColour(int l) {
  return Rgb(255 - 100 * l, 0, 100 * l);
}

// Scales the picture in sail-plane millimetres, y upwards, the same scale on both axes: from a
// tenth of the luff ahead of the tack, and from just above the peak to below the foot. A sail
// without height (or an area without size) keeps the scale in force; returns whether it was set.
bool SetPatchPictureScale(const SailDesign& d, Canvas& canvas);

// Clears the picture and draws the four rounded edges (no rake, no diagonal) in black.
void DrawPatchSail(const SailDesign& d, Canvas& canvas);

// The outlines of ply l of the patches, closed back to the corner; the peak patch only when it is
// a patch of its own (no ShortGaff). The fore colour is black again afterwards.
void DrawPatchPlies(const SailDesign& d, Canvas& canvas, int l);

}  // namespace korvane::view
