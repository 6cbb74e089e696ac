// The File menu's open and save commands, over the table of output kinds.
#include "output/save_commands.h"

#include <optional>
#include <stdexcept>

#include "model/design_file.h"
#include "model/design_import.h"
#include "model/vb_numerics.h"
#include "output/output_kinds.h"
#include "platform/failure_text.h"

namespace korvane::output {
namespace {

// A failure of the command itself (not of a reader or writer, which report their own).
class CommandFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string Title(const char* suffix) {
  return std::string(kProgramTitle) + suffix;
}

void Report(Notifier& notifier, const std::string& text, const char* titleSuffix) {
  // The message box is the last word of a trap: nothing may escape from it either.
  try {
    notifier.MessageBox(text, Title(titleSuffix));
  } catch (...) {
  }
}

std::string SailNameOrFail(const OutputKind& kind, const std::string& title) {
  std::optional<std::string> name = SailNameFromTitle(kind, title);
  if (!name) throw CommandFailure(kInvalidArgumentMessage);
  return *name;
}

CommandResult Written(const WriteOutcome& outcome) {
  return {outcome.ok ? CommandStatus::Done : CommandStatus::Failed, outcome.files};
}

}  // namespace

CommandResult SaveData(FileCommandContext& c, int16 kind) {
  CommandResult result;
  if (const OutputKind* k = FindSaveKind(kind)) {
    try {
      const std::optional<FileChoice> choice =
          c.dialogs.Save({k->filter, InitialFileName(c.d, *k), k->dialogTitle});
      if (!choice) return {CommandStatus::Cancelled, {}};
      c.d.SailName = SailNameOrFail(*k, choice->title);
      result = Written(k->write(c.d, choice->path, c.notifier));
    } catch (...) {
      Report(c.notifier, CurrentFailureText(), kSaveDataTitle);
      return {CommandStatus::Failed, {}};
    }
  }
  if (c.focusCancelButton) c.focusCancelButton();
  return result;
}

OpenOutcome OpenDesignFile(SailDesign& d, const FileChoice& choice, Notifier& notifier,
                           InputWarnings* warnings) {
  try {
    const std::string& title = choice.title;
    if (title.size() < 4) throw CommandFailure(kInvalidArgumentMessage);
    const std::string type = LowerCase(title.substr(title.size() - 3));
    d.SailName = title.substr(0, title.size() - 4);
    bool read;
    if (type == "kv4") {
      read = ImportDataFile(d, choice.path, notifier, warnings);
    } else if (type == "kv3") {
      read = ReadDataFile(d, choice.path, notifier, warnings);
    } else {
      Report(notifier, kInvalidFileTypeMessage, kFileOpenTitle);
      return OpenOutcome::NotRead;
    }
    return read ? OpenOutcome::Read : OpenOutcome::ReadWithFailure;
  } catch (...) {
    Report(notifier, CurrentFailureText(), kFileOpenTitle);
    return OpenOutcome::NotRead;
  }
}

CommandResult OpenCommand(FileCommandContext& c) {
  std::optional<FileChoice> choice;
  try {
    choice = c.dialogs.Open({kOpenFilter, c.d.SailName + ".kv3", ""});
  } catch (...) {
    Report(c.notifier, CurrentFailureText(), kFileOpenTitle);
    return {CommandStatus::Failed, {}};
  }
  if (!choice) return {CommandStatus::Cancelled, {}};
  const OpenOutcome outcome = OpenDesignFile(c.d, *choice, c.notifier);
  if (outcome == OpenOutcome::NotRead) return {CommandStatus::Failed, {}};
  // Also after a reader's own message: the dialog shows what was loaded, and the sail is
  // recomputed from there.
  if (c.showDimensionsDialog) c.showDimensionsDialog();
  return {outcome == OpenOutcome::Read ? CommandStatus::Done : CommandStatus::Failed, {}};
}

CommandResult VrmlCommand(FileCommandContext& c) {
  const OutputKind& k = GetOutputKind(OutputKindId::Vrml);
  c.notifier.SetPointer(WindowId::Screen, Pointer::Busy);
  CommandResult result;
  try {
    const std::optional<FileChoice> choice =
        c.dialogs.Save({k.filter, InitialFileName(c.d, k), k.dialogTitle});
    if (!choice) {
      result.status = CommandStatus::Cancelled;
    } else {
      c.d.SailName = SailNameOrFail(k, choice->title);
      result = Written(k.write(c.d, choice->path, c.notifier));
    }
  } catch (...) {
    c.notifier.SetPointer(WindowId::Screen, Pointer::Default);
    Report(c.notifier, CurrentFailureText(), kSaveVrmlTitle);
    return {CommandStatus::Failed, {}};
  }
  c.notifier.SetPointer(WindowId::Screen, Pointer::Default);
  return result;
}

bool QuitCommand(FileCommandContext& c) {
  return SaveData(c, 0).status != CommandStatus::Failed;
}

}  // namespace korvane::output
