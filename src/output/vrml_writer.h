// The three-dimensional sail as a VRML 2.0 (VRML97) world: one IndexedFaceSet per panel inside a
// transform tilted by the luff rake, two lights and four named viewpoints.
#pragma once

#include <ostream>
#include <string>

#include "model/sail_design.h"
#include "output/writer_text.h"
#include "platform/notifier.h"

namespace korvane::output {

// Millimetres as metres with three decimals: two leading blanks for zero and positive values, one
// for negative ones, one trailing blank ("  1.234 ", " -0.056 ").
std::string VrmlMetres(double mm);
// The same without the conversion to metres.
std::string VrmlPlain(double v);

// The whole scene.
void WriteVrml(std::ostream& out, const SailDesign& d);

// Writes the scene at path; a failure is reported in a message box. No message on success.
WriteOutcome VRML2(const SailDesign& d, const std::string& path, Notifier& notifier);

}  // namespace korvane::output
