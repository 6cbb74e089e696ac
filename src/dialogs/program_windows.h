// The windows of the desktop program, created once and wired together: the start window, the
// drawing window and the dimensions dialog over the one design record.
#pragma once

#include <QString>
#include <functional>

#include "dialogs/create1.h"
#include "dialogs/dessin1.h"
#include "dialogs/form_activation.h"
#include "dialogs/menu1.h"
#include "dialogs/patch1.h"
#include "dialogs/print_commands.h"
#include "dialogs/sailform.h"
#include "model/sail_design.h"
#include "output/save_commands.h"
#include "platform/qt/file_dialogs_qt.h"
#include "platform/qt/notifier_qt.h"

namespace korvane {

class ProgramWindows {
 public:
  explicit ProgramWindows(SailDesign& d);
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  // The start of the program: the start window's load sequence.
  void Start();

  // What ending the program does; by default the application's event loop ends.
  std::function<void()> endProgram;

  SailDesign& design;
  NotifierQt notifier;
  FormActivation activation;
  Menu1 menu;
  Dessin1 dessin;
  Create1 create;
  Patch1 patch;
  SailForm mould;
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
