// The File menu's open and save commands, over the table of output kinds.
#include "output/save_commands.h"

#include <optional>
#include <stdexcept>

#include "model/design_file.h"
#include "model/design_import.h"
#include "model/vb_numerics.h"
#include "output/dxf_writer.h"
#include "output/output_kinds.h"
#include "output/stale_panel_files.h"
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

// SailName from the chosen title. A name that had to be made safe for the file name offered stays
// as it is when that name is confirmed: the file name is not the sail's name.
std::string ChosenSailName(const SailDesign& d, const OutputKind& kind, const std::string& offered,
                           const std::string& title) {
  if (title == offered && offered != d.SailName + kind.extension) return d.SailName;
  return SailNameOrFail(kind, title);
}

CommandResult Written(const WriteOutcome& outcome) {
  return {outcome.ok ? CommandStatus::Done : CommandStatus::Failed, outcome.files, {}};
}

// The panel files the save is about to write at path that are already there, asked about: the
// save dialog was told not to ask about the file chosen, which is not written. False when the user
// cancelled the save.
bool AskAboutReplacedPanels(FileCommandContext& c, const std::string& path) {
  int count = 0;
  try {
    count = PanelsToWrite(c.d.PanelCount);
  } catch (const std::exception&) {
    return true;  // the writer reports it
  }
  std::vector<std::string> files;
  const std::string base = PanelDxfBase(path);
  for (int n = 1; n <= count; ++n) files.push_back(PanelDxfFileName(base, n));
  const std::vector<std::string> existing = ExistingFiles(files);
  return existing.empty() || c.dialogs.Ask(ReplaceFilesQuestion(existing, c.d.Language)) == FileAnswer::Yes;
}

// The panel files of an earlier layout beside those about to be written at path, asked about;
// stale holds those to remove after the save. False when the user cancelled the save.
bool AskAboutStalePanels(FileCommandContext& c, const std::string& path,
                         std::filesystem::file_time_type before, std::vector<std::string>& stale) {
  int count = 0;
  try {
    count = PanelsToWrite(c.d.PanelCount);
  } catch (const std::exception&) {
    return true;  // the writer reports it
  }
  stale = StalePanelFiles(PanelDxfBase(path), count, before);
  if (stale.empty()) return true;
  switch (c.dialogs.Ask(StalePanelQuestion(stale, count, c.d.Language))) {
    case FileAnswer::Yes:
      return true;
    case FileAnswer::No:
      stale.clear();
      return true;
    case FileAnswer::Cancel:
      break;
  }
  return false;
}

void RemoveStale(FileCommandContext& c, const std::vector<std::string>& stale,
                 std::filesystem::file_time_type before, CommandResult& result) {
  const StaleRemoval removal = RemoveStalePanelFiles(stale, before);
  result.removed = removal.removed;
  if (removal.failure.empty()) return;
  Report(c.notifier, removal.failure, kSaveDataTitle);
  result.status = CommandStatus::Failed;
}

// The command of a 3D scene: its own save dialog, the writer under the busy pointer.
CommandResult SceneCommand(FileCommandContext& c, OutputKindId id, const char* titleSuffix) {
  const OutputKind& k = GetOutputKind(id);
  c.notifier.SetPointer(WindowId::Screen, Pointer::Busy);
  CommandResult result;
  try {
    const std::string offered = InitialFileName(c.d, k, c.naming);
    const std::optional<FileChoice> choice = c.dialogs.Save({k.filter, offered, k.dialogTitle});
    if (!choice) {
      result.status = CommandStatus::Cancelled;
    } else {
      c.d.SailName = ChosenSailName(c.d, k, offered, choice->title);
      result = Written(k.write(c.d, choice->path, c.notifier));
    }
  } catch (...) {
    c.notifier.SetPointer(WindowId::Screen, Pointer::Default);
    Report(c.notifier, CurrentFailureText(), titleSuffix);
    return {CommandStatus::Failed, {}, {}};
  }
  c.notifier.SetPointer(WindowId::Screen, Pointer::Default);
  return result;
}

}  // namespace

CommandResult SaveData(FileCommandContext& c, int16 kind) {
  CommandResult result;
  if (const OutputKind* k = FindSaveKind(kind)) {
    try {
      const auto before = c.staleBefore.value_or(std::filesystem::file_time_type::clock::now());
      const std::string offered = InitialFileName(c.d, *k, c.naming);
      const bool panels = k->id == OutputKindId::PanelDxf;
      const std::optional<FileChoice> choice = c.dialogs.Save({k->filter, offered, k->dialogTitle, !panels});
      if (!choice) return {CommandStatus::Cancelled, {}, {}};
      const std::string sailName = ChosenSailName(c.d, *k, offered, choice->title);
      std::vector<std::string> stale;
      if (panels &&
          (!AskAboutReplacedPanels(c, choice->path) || !AskAboutStalePanels(c, choice->path, before, stale)))
        return {CommandStatus::Cancelled, {}, {}};
      c.d.SailName = sailName;
      result = Written(k->write(c.d, choice->path, c.notifier));
      // The patch files go beside the design file last opened or saved.
      if (k->id == OutputKindId::Design && result.status == CommandStatus::Done)
        c.naming.designFolder = std::filesystem::path(choice->path).parent_path().string();
      if (!stale.empty() && result.status == CommandStatus::Done) RemoveStale(c, stale, before, result);
    } catch (...) {
      Report(c.notifier, CurrentFailureText(), kSaveDataTitle);
      return {CommandStatus::Failed, {}, {}};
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
    choice = c.dialogs.Open({kOpenFilter, SafeFileBase(c.d.SailName, c.naming) + ".kv3", ""});
  } catch (...) {
    Report(c.notifier, CurrentFailureText(), kFileOpenTitle);
    return {CommandStatus::Failed, {}, {}};
  }
  if (!choice) return {CommandStatus::Cancelled, {}, {}};
  const OpenOutcome outcome = OpenDesignFile(c.d, *choice, c.notifier);
  if (outcome == OpenOutcome::NotRead) return {CommandStatus::Failed, {}, {}};
  c.naming.designFileBase = DesignFileBase(choice->title);
  c.naming.designFolder = std::filesystem::path(choice->path).parent_path().string();
  // Also after a reader's own message: the dialog shows what was loaded, and the sail is
  // recomputed from there.
  if (c.showDimensionsDialog) c.showDimensionsDialog();
  return {outcome == OpenOutcome::Read ? CommandStatus::Done : CommandStatus::Failed, {}, {}};
}

CommandResult VrmlCommand(FileCommandContext& c) {
  return SceneCommand(c, OutputKindId::Vrml, kSaveVrmlTitle);
}

CommandResult GltfCommand(FileCommandContext& c) {
  return SceneCommand(c, OutputKindId::Gltf, kSaveGltfTitle);
}

bool QuitCommand(FileCommandContext& c) {
  return SaveData(c, 0).status != CommandStatus::Failed;
}

}  // namespace korvane::output
