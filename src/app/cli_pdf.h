// korvane-cli's printed sheets: the data sheet, the sail drawing and the panel sheets as PDF files
// in the output folder, printed by the same routines as the drawing window's File, Print.
#pragma once

#include "app/cli_job.h"

namespace korvane::cli {

// Writes NAME-data.pdf, NAME-drawing.pdf and NAME-panels.pdf (A4 portrait, the printer's default
// font) into the job's output folder and lists them in job.files. A sheet that cannot be written
// shows "Printer problem" through the job's notifier and marks the job failed. Qt runs on its
// offscreen platform for this step alone.
void WritePdfSheets(CliJob& job);

}  // namespace korvane::cli
