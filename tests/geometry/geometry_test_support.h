// What the geometry tests share: the default sail with its corners computed.
#pragma once

#include <memory>

#include "geometry/edges.h"
#include "model/sail_design.h"

namespace korvane::geometry::testing {

inline std::unique_ptr<SailDesign> DefaultSail() {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  ComputeCorners(*d);
  return d;
}

}  // namespace korvane::geometry::testing
