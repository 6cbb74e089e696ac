/*
 * Narrows a value to float, then widens it back unchanged.
 */
#include "platform/canvas.h"

namespace korvane {

double RoundToSingle(double v) {
  const float single = static_cast<float>(v);
  return single;
}

}  // namespace korvane
