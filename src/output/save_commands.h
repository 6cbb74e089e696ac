// The File menu's commands behind the drawing window: Open, the save dispatcher SaveData for the
// design, XY, plotter and panel DXF files, the VRML scene with its own dialog, and Quit. Each shows
// its file dialog, takes the sail name from the chosen file name and calls the reader or writer.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/design_file.h"
#include "model/sail_design.h"
#include "output/file_names.h"
#include "platform/file_dialogs.h"
#include "platform/notifier.h"

namespace korvane::output {

// Message-box titles of the commands' failure traps, after kProgramTitle.
inline constexpr const char* kSaveDataTitle = " : Dessin1 SaveData procedure";
inline constexpr const char* kFileOpenTitle = " : Dessin1 File Open procedure";
inline constexpr const char* kSaveVrmlTitle = " menu saving VRML";
inline constexpr const char* kSaveGltfTitle = " menu saving glTF";

inline constexpr const char* kInvalidFileTypeMessage = "Invalid file type selected";
// A chosen file title too short to lose its four-character extension.
inline constexpr const char* kInvalidArgumentMessage = "Invalid procedure call or argument";

inline constexpr const char* kOpenFilter = "Korvane2000(.kv3)|*.kv3|Korvane4(.kv4)|*.kv4";

enum class CommandStatus {
  Done,       // the reader or writer ran without a failure
  Cancelled,  // the dialog was cancelled: nothing shown, nothing changed
  Failed      // a message box has told the user why
};

struct CommandResult {
  CommandStatus status = CommandStatus::Done;
  std::vector<std::string> files;    // the files written
  std::vector<std::string> removed;  // panel files of an earlier layout removed after the save
};

// What the commands work on, and the windows they hand over to.
struct FileCommandContext {
  SailDesign& d;
  FileDialogs& dialogs;
  Notifier& notifier;
  std::function<void()> focusCancelButton;     // SaveData's last step: the drawing window's Cancel
  std::function<void()> showDimensionsDialog;  // after Open has read a file

  // How the offered file names are made; the Open command keeps the name of the file it read.
  FileNaming naming{};
  // Panel files changed from then on are not taken for those of an earlier layout (korvane-cli:
  // the start of its run); by default the start of the command.
  std::optional<std::filesystem::file_time_type> staleBefore{};
};

// The save dialog of kind 0 (design file), 1 (XY), 2 (plotter) or 4 (panel DXF), then SailName
// from the chosen title and the kind's writer. A kind outside these shows no dialog and writes
// nothing. The dialog offers the safe file name (InitialFileName); a sail name that had to be made
// safe for it stays as it is when the offered name is confirmed.
// Kind 4: panel files of an earlier, larger layout beside the chosen name are named in the
// dialogs' overwrite question, and removed after the save when the user agrees (Cancel writes
// nothing).
CommandResult SaveData(FileCommandContext& c, int16 kind);

// The open dialog for ".kv3" and ".kv4" files; the file is read by the reader of its type and the
// dimensions dialog shown with the loaded values.
CommandResult OpenCommand(FileCommandContext& c);

// What became of the file chosen in the Open command.
enum class OpenOutcome {
  Read,             // read without a failure
  ReadWithFailure,  // the reader stopped with its own message; the fields read so far are loaded
  NotRead           // refused before any reading (message shown)
};

// The chosen file of the Open command: SailName from the title, then by the title's type (last
// three characters, any case) the design-file reader or the ".kv4" import. Any other type, or a
// title too short for an extension, is reported under kFileOpenTitle and nothing is read.
// korvane-cli opens its input through this too, with warnings to receive the reader's warnings
// (InputWarnings of design_file.h) after a read without a failure.
OpenOutcome OpenDesignFile(SailDesign& d, const FileChoice& choice, Notifier& notifier,
                           InputWarnings* warnings = nullptr);

// The VRML scene's save dialog (title "Korvane2000") and VRML2, under the busy pointer.
CommandResult VrmlCommand(FileCommandContext& c);
// The glTF scene's save dialog (title "Korvane2000", NAME.glb offered) and its writer, as the VRML
// command does.
CommandResult GltfCommand(FileCommandContext& c);

// Quit, and closing the drawing window or the dimensions dialog: the design-file save is offered.
// True when the program may end: the design was saved or the user cancelled. False when the save
// failed (its message shown): the program stays open so the design is not lost.
bool QuitCommand(FileCommandContext& c);

}  // namespace korvane::output
