// Message boxes, the beep and the mouse pointer: what the core tells the user.
#pragma once

#include <string>

namespace korvane {

// Windows whose mouse pointer the core changes.
enum class WindowId { Screen, StartWindow, DimensionsDialog, DrawingWindow, MouldDialog, PatchesDialog };

// Mouse pointers the core shows. The four sizing arrows are the pointer the layouts turn, one step
// per fit pass, while they fit the panels to the cloth.
enum class Pointer {
  Default,   // the window's own pointer
  SizeNeSw,  // sizing arrow north-east / south-west
  SizeNS,    // sizing arrow north / south
  SizeNwSe,  // sizing arrow north-west / south-east
  SizeWE,    // sizing arrow west / east
  Busy,      // the hourglass
};

class Notifier {
 public:
  virtual ~Notifier() = default;
  // A modal message box with one OK button.
  virtual void MessageBox(const std::string& text, const std::string& title) = 0;
  // A message box that only says a command went well (the files it saved): shown as any other in
  // the desktop program; korvane-cli leaves it out, its summary lists the files written.
  virtual void Information(const std::string& text, const std::string& title) { MessageBox(text, title); }
  virtual void Beep() = 0;
  virtual void SetPointer(WindowId window, Pointer pointer) = 0;
};

}  // namespace korvane
