// Message boxes, the beep and the mouse pointer: what the core tells the user.
#pragma once

#include <string>

namespace korvane {

// Windows whose mouse pointer the core changes.
enum class WindowId { Screen, StartWindow, DimensionsDialog, DrawingWindow, MouldDialog, PatchesDialog };

// Mouse pointer codes as the windows know them: 0 default, 6..9 the four sizing arrows that the
// layouts cycle through while they fit the panels, 11 the hourglass.
inline constexpr int kPointerDefault = 0;
inline constexpr int kPointerBusy = 11;

class Notifier {
 public:
  virtual ~Notifier() = default;
  // A modal message box with one OK button.
  virtual void MessageBox(const std::string& text, const std::string& title) = 0;
  virtual void Beep() = 0;
  virtual void SetPointer(WindowId window, int code) = 0;
};

}  // namespace korvane
