// korvane-cli's printed sheets: the data sheet, the sail drawing, the panel sheets and the cutting
// plan as PDF files in the output folder, printed by the same routines as the desktop program's.
#pragma once

#include "app/cli_job.h"

namespace korvane::cli {

// Writes NAME-data.pdf, NAME-drawing.pdf, NAME-panels.pdf and, when the job writes the cloth plan,
// NAME-cloth.pdf (A4 portrait, the printer's default font) into the job's output folder and lists them in
// job.files. A sheet that cannot be written shows "Printer problem" through the job's notifier and marks the
// job failed. Qt runs on its offscreen platform for this step alone.
void WritePdfSheets(CliJob& job);

}  // namespace korvane::cli
