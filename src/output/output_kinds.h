// The kinds of file the save commands write: extension, dialog filter and title, how the sail name
// is taken back from the chosen file, and the writer. The File menu's save commands and korvane-cli
// both go through this one table, so a file is named and written the same way by either.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/sail_design.h"
#include "output/file_names.h"
#include "output/writer_text.h"
#include "platform/notifier.h"

namespace korvane::output {

enum class OutputKindId { Design, PanelXY, Carlson, PanelDxf, Vrml, Gltf };

// How the save command sets SailName from the chosen file title.
enum class SailNameRule {
  DropLast4,          // the title without its last 4 characters (a dot and a 3-letter extension)
  CutAtDotAndPanel,   // cut at its first "."; then before "_Panel" found after the first character
  CutAtDotAfterFirst  // cut before the first "." when that is not the first character
};

using Writer = WriteOutcome (*)(const SailDesign& d, const std::string& path, Notifier& notifier);

struct OutputKind {
  OutputKindId id;
  int saveKind;             // the SaveData kind, -1 for the VRML and glTF scenes, with commands of their own
  const char* extension;    // appended to SailName for the initial file name
  const char* filter;       // the save dialog's filter, "label|pattern"
  const char* dialogTitle;  // the save dialog's title; empty for the default one
  SailNameRule sailNameRule;
  Writer write;
};

// Every kind, in the order korvane-cli writes them: design, panel DXF, XY, plotter, VRML, glTF.
std::span<const OutputKind> OutputKinds();
const OutputKind& GetOutputKind(OutputKindId id);
// The kind of SaveData(kind); nullptr for a kind outside the table (no dialog, nothing written).
const OutputKind* FindSaveKind(int saveKind);

// The file name the save dialog offers: SailName made safe (SafeFileBase) & extension; for an
// ordinary name, SailName & extension.
std::string InitialFileName(const SailDesign& d, const OutputKind& kind, const FileNaming& naming = {});
// SailName as the save command takes it from the chosen title; nullopt when the title is too short
// to lose its last four characters (a failure of the command).
std::optional<std::string> SailNameFromTitle(const OutputKind& kind, std::string_view title);

}  // namespace korvane::output
