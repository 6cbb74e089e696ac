// Developed panels as one XY text file (".xyz"): for every panel the cut outline and the guide line
// of its upper seam as X;Y point lines.
#pragma once

#include <ostream>
#include <string>

#include "model/sail_design.h"
#include "output/writer_text.h"
#include "platform/notifier.h"

namespace korvane::output {

// Kind of panel i from the end flags of its lower and upper seam lines, in English and French.
std::string PanelKindLabel(const SailDesign& d, int panel);

// The whole file.
void WritePanelXY(std::ostream& out, const SailDesign& d);

// Writes the file at path; a failure is reported in a message box. No message on success.
WriteOutcome ePanelXY(const SailDesign& d, const std::string& path, Notifier& notifier);

}  // namespace korvane::output
