// Developed panels as DXF, one file per panel, and the polyline and vertex writers shared with the
// corner-patch DXF files. Output checked in ezdxf (read and audit) and LibreCAD (drawn to PDF).
#pragma once

#include <ostream>
#include <string>

#include "model/sail_design.h"
#include "output/writer_text.h"
#include "platform/notifier.h"

namespace korvane::output {

// The 12 lines that start a 3D polyline of the given colour on layer 1.
void DxfPolylineStart(std::ostream& out, int16 colour);
// The 16 lines of one 3D polyline vertex; coordinates with two decimals.
void DxfVertex(std::ostream& out, int16 colour, double x, double y, double z);
// "  0", "SEQEND": the caller ends each polyline with it.
void DxfSeqEnd(std::ostream& out);

// Base of the panel file names for a chosen path: only the file-name part is cut, at "_Panel"
// (found after its first character) or else at its first ".", so choosing an existing panel file
// and choosing the design's own ".dxf" name give the same base.
std::string PanelDxfBase(const std::string& path);
// base & "_Panel" & NN & ".DXF".
std::string PanelDxfFileName(const std::string& base, int panelNumber);

// The whole file of panel i (0-based). stage follows the part being written ("Header", "Guide
// line", "Luff", "Upper line", "Leech", "Lower line", "Closing") so that a failure can name it.
void WritePanelDxf(std::ostream& out, const SailDesign& d, int panel, std::string& stage);

// Writes one file per panel beside the chosen path and reports the result in a message box.
WriteOutcome ePanelDXF(const SailDesign& d, const std::string& path, Notifier& notifier);

}  // namespace korvane::output
