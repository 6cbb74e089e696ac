// Developed panels as a Carlson sail-plotter command file (".sp4"): per panel a text command that
// places the panel number, a "draw" list (the guide line of the upper seam) and a "cut" list (the
// closed cutting outline). The corner-patch plotter file uses the same commands.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "model/plane_point.h"
#include "model/sail_design.h"
#include "output/writer_text.h"
#include "platform/notifier.h"

namespace korvane::output {

// Two fields in print zones of 14 characters: the second starts at column 15, or at the start of
// the next zone (29, 43, ...) when the first is 14 characters or longer.
std::string PrintZones(std::string_view first, std::string_view second);
// A point line: X and Y with one decimal, in zones 1 and 2.
std::string PlotterPoint(double x, double y);
// "panel," & name & "," & " 1" & "," & X & "," & Y & "," & " 0" & "," & " 6": places the text name
// at (X, Y), written at full precision.
std::string PlotterTextCommand(std::string_view name, double x, double y);

// Where the number of panel i goes on the cloth, by the kind of panel.
PlanePoint PanelLabelPosition(const SailDesign& d, int panel);

// The whole file.
void WriteCarlson(std::ostream& out, const SailDesign& d);

// Writes the file at path; a failure is reported in a message box. No message on success.
WriteOutcome eCarlson(const SailDesign& d, const std::string& path, Notifier& notifier);

}  // namespace korvane::output
