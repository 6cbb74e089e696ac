// The windows of the desktop program, created once and wired together: the start window, the
// drawing window and the dimensions dialog over the one design record.
#pragma once

#include <QSettings>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/design_history.h"
#include "model/sail_design.h"
#include "output/save_commands.h"
#include "platform/qt/file_dialogs_qt.h"
#include "platform/qt/notifier_qt.h"
#include "windows/cloth_plan_window.h"
#include "windows/dimensions_dialog.h"
#include "windows/drawing_window.h"
#include "windows/mould_dialog.h"
#include "windows/patches_dialog.h"
#include "windows/print_commands.h"
#include "windows/sail_3d_window.h"
#include "windows/start_window.h"
#include "windows/window_activation.h"

namespace korvane {

// The file dialogs of the File menu's commands: those of the user, or a file chosen beforehand for
// the next open dialog (a recent file); every file chosen is told.
class RoutedFileDialogs final : public FileDialogs {
 public:
  explicit RoutedFileDialogs(FileDialogs& user) : user_(user) {}
  std::optional<FileChoice> Open(const FileDialogRequest& request) override;
  std::optional<FileChoice> Save(const FileDialogRequest& request) override;
  FileAnswer Ask(const FileQuestion& question) override { return user_.Ask(question); }

  std::optional<FileChoice> preset;                                 // taken by the next open dialog
  std::function<void(bool save, const FileChoice& choice)> chosen;  // after each file chosen
  std::optional<FileChoice> lastOpen, lastSave;

 private:
  std::optional<FileChoice> Told(bool save, std::optional<FileChoice> choice);
  FileDialogs& user_;
};

class ProgramWindows {
 public:
  // settings: where the language, the folders and the recent files are kept from one run to the
  // next; none keeps nothing and reads nothing.
  explicit ProgramWindows(SailDesign& d, QSettings* settings = nullptr);
  ~ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  // The start of the program: the start window's load sequence (in the language kept from the
  // last run, if any), and the history of the design starts there.
  void Start();
  // korvane FILE, after Start: the design file read as the File menu's Open reads the file chosen
  // in its dialog, once the start window is up; then the drawing window and the dimensions dialog
  // with the values read, as after the start window's create command. A file refused before any
  // reading (its type, a name too short) is reported as Open reports it, and the start window
  // stays: false then.
  bool OpenAtStart(const QString& path);

  // The ways out: true when the program may end. When the design changed since it was opened,
  // saved or made new, the user is asked whether to save it first; Cancel, or a save cancelled or
  // failed, keeps the program open.
  bool MayEnd();
  // The File menu's Recent files, most recent first.
  const std::vector<std::string>& RecentFiles() const { return recentFiles_; }
  // Opens the design file at path as the Open command does with it chosen in its dialog (the
  // reader's messages, the dimensions dialog, a step of the history, a recent file).
  void OpenDesign(const std::string& path);

  // What ending the program does; by default the application's event loop ends.
  std::function<void()> endProgram;

  SailDesign& design;
  NotifierQt notifier;
  WindowActivation activation;
  StartWindow start;
  DrawingWindow drawing;
  DimensionsDialog dimensions;
  PatchesDialog patches;
  MouldDialog mould;
  ClothPlanWindow clothPlan;
  Sail3DWindow sail3d;
  // The drawing window's file dialogs and the File menu's commands over them.
  FileDialogsQt fileDialogs;
  RoutedFileDialogs routedDialogs;
  output::FileCommandContext fileCommands;
  // The File menu's Print items and Printer setup.
  PrintCommands printing;
  // The patches dialog's question before its exports replace files, over that dialog.
  FileDialogsQt patchQuestions;
  // The steps of Edit › Undo and Redo, and the unsaved changes.
  forms::DesignHistory history;

 private:
  // A change confirmed: a step of the history, and the Edit menu following.
  void RecordChange();
  void UpdateEditMenu();
  // Undo or Redo has put a step back: the boxes refilled, the sail laid out again and redrawn.
  void ShowRestoredDesign();
  // The Open command, through the open dialog or with the file given.
  void Open(const std::optional<FileChoice>& file);
  void OpenRecent(const std::string& path);
  // The design-file save; true when the file was written.
  bool SaveDesign();
  void AddRecentFile(const std::string& path);
  void ShowRecentFiles();
  void LoadSettings();
  void StoreFolders();
  void StoreRecentFiles();

  QSettings* settings_;
  std::vector<std::string> recentFiles_;
  bool opened_ = false;          // the Open command under way has read a file
  bool openingAtStart_ = false;  // OpenAtStart's Open is under way
  bool openedAtStart_ = false;   // and it has read the file
  bool newSailShowing_ = false;  // a new sail goes to the dimensions dialog, to be shown as saved
  bool openedShowing_ = false;   // a design just read goes to the dimensions dialog
};

// Renders each window, as a user goes through them, into PNG files in dir; false if one could not
// be written.
bool SaveScreenshots(ProgramWindows& w, const QString& dir);

}  // namespace korvane
