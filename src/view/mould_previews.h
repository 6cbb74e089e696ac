// The mould dialog's three previews: the section profile at the height of greatest depth and at
// the top of the sail, with the depth at 20 % and 80 % of the chord, and the depth against height.
#pragma once

#include <string>

#include "model/bounded_array.h"
#include "model/sail_design.h"
#include "platform/canvas.h"

namespace korvane::view {

// Colours of the previews: the 20 % and 80 % marks red, the profile and the depth curve blue.
inline constexpr Colour kPreviewRed = Rgb(250, 0, 0);
inline constexpr Colour kPreviewBlue = Rgb(0, 0, 250);
inline constexpr Colour kPreviewBlack = Rgb(0, 0, 0);

// Size of the pictures in window units: the two section pictures, and the depth picture.
inline constexpr double kSectionPictureWidth = 6015, kSectionPictureHeight = 1455;
inline constexpr double kDepthPictureWidth = 1455, kDepthPictureHeight = 5175;

// The depth of section i (1 middle, 2 top) at chord fraction x, per cent of the chord: the value
// the labels show and the red marks stand on.
double SectionDepthPercent(const SailDesign& d, int i, double x);

// Draws the section of index 1 (height of greatest depth) on middle and that of index 2 (top) on
// top, each in the picture's own units (x to the right, y downwards); the chord of both is the
// middle picture's width less 200. label20 and label80 receive the depths at 20 % and 80 % of the
// chord with the pattern "0.0".
void DrawSectionPreviews(const SailDesign& d, Canvas& middle, Canvas& top, Array1<std::string, 1, 2>& label20,
                         Array1<std::string, 1, 2>& label80);

// Draws the depth of the sections against height, the foot at the bottom, depth to the right at the
// scale of the height.
void DrawDepthPreview(const SailDesign& d, Canvas& picture);

}  // namespace korvane::view
