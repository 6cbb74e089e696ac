// A point in a plane: the design plane (mm), the developed cloth, a drawing or the display.
#pragma once

namespace korvane {

struct PlanePoint {
  double x = 0, y = 0;
};

}  // namespace korvane
