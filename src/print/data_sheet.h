// The data sheet: one page of text with every main value of the design, in English or French.
#pragma once

#include "model/sail_design.h"
#include "platform/notifier.h"
#include "platform/print_surface.h"

namespace korvane::print {

inline constexpr const char* kPrinterProblem = "Printer problem";

// Prints the sheet in the language of d.Language (1 English, 0 French; any other value prints
// nothing) and ends the job. A printing failure sets the drawing window's pointer back to the
// default, ends the job and shows "Printer problem" with the system's description. False after
// such a failure.
bool PrintDataSheet(const SailDesign& d, PrintSurface& printer, Notifier& notifier);

// The message box text of a printing failure.
std::string PrinterProblemText(const std::string& description);

}  // namespace korvane::print
