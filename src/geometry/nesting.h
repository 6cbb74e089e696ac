// Nesting outlines on a strip: a roll of a given width, unbounded along X. Each outline is moved,
// or turned by 180 degrees, never mirrored; a clearance is kept between neighbouring outlines and
// a margin at the strip's start. Each outline, grown by half the clearance (Clipper), is slid along
// X against the outlines already laid, the exact distance between their profiles on every line
// across, into the first place it fits (a gap left earlier included); it is tried at a range of
// heights across the strip in both directions, and the place kept where its far end (or its far
// side on average) lies nearest the strip's start. Several orders of laying and both aims are
// tried, and the shortest strip kept.
#pragma once

#include <vector>

#include "model/plane_point.h"

namespace korvane::geometry {

struct StripOptions {
  double width = 0;      // across the strip (Y), outlines are kept within 0 .. width
  double gap = 0;        // clearance kept between neighbouring outlines
  double margin = 0;     // nothing is laid before this X
  double tolerance = 0;  // an outline this much wider than the strip still counts as fitting
};

struct StripPlacement {
  bool turned = false;  // turned by 180 degrees
  // A point p of the outline lands at (offsetX + s * p.x, offsetY + s * p.y), s = -1 when turned.
  double offsetX = 0, offsetY = 0;
  bool fits = true;  // false when the outline is wider than the strip: laid as given across it
};

// Where each outline goes, in the order given; outlines with fewer than three points are laid as
// given at the margin and take no room.
std::vector<StripPlacement> NestOnStrip(const std::vector<std::vector<PlanePoint>>& outlines,
                                        const StripOptions& options);

}  // namespace korvane::geometry
