// The windows of the desktop program, created once and wired together: the start window, the
// drawing window and the dimensions dialog over the one design record.
#pragma once

#include <QString>
#include <functional>

#include "model/sail_design.h"
#include "output/save_commands.h"
#include "platform/qt/file_dialogs_qt.h"
#include "platform/qt/notifier_qt.h"
#include "windows/dimensions_dialog.h"
#include "windows/drawing_window.h"
#include "windows/mould_dialog.h"
#include "windows/patches_dialog.h"
#include "windows/print_commands.h"
#include "windows/start_window.h"
#include "windows/window_activation.h"

namespace korvane {

class ProgramWindows {
 public:
  explicit ProgramWindows(SailDesign& d);
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  // The start of the program: the start window's load sequence.
  void Start();
  // korvane FILE, after Start: the design file read as the File menu's Open reads the file chosen
  // in its dialog, once the start window is up; then the drawing window and the dimensions dialog
  // with the values read, as after the start window's create command. A file refused before any
  // reading (its type, a name too short) is reported as Open reports it, and the start window
  // stays: false then.
  bool OpenAtStart(const QString& path);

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
  // The drawing window's file dialogs and the File menu's commands over them.
  FileDialogsQt fileDialogs;
  output::FileCommandContext fileCommands;
  // The File menu's Print items and Printer setup.
  PrintCommands printing;

 private:
  bool saveFailed_ = false;  // the last save command failed
};

// Renders each window, as a user goes through them, into PNG files in dir; false if one could not
// be written.
bool SaveScreenshots(ProgramWindows& w, const QString& dir);

}  // namespace korvane
