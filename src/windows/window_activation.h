// Activate and deactivate events of the program's windows, as the windows expect them: they tell
// which of the program's own windows the user works in. Qt also activates a window when a message
// box closes or the user comes back from another program; neither is a change of window here, so
// message boxes never start the handlers again. Each change runs the old window's deactivate
// handler, then the new window's activate handler, never one inside the other.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>

namespace korvane {

class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  virtual void OnActivate() = 0;
  virtual void OnDeactivate() = 0;
};

class WindowActivation final : public QObject {
  Q_OBJECT
 public:
  // A top-level window of the program and its handlers.
  void Register(QWidget* window, WindowEvents* events);
  // The program's window the user works in (none before the first activation).
  QWidget* Current() const { return current_; }
  // Whether a change is in progress (its handlers are running).
  bool Changing() const { return changing_; }
  // Makes window the one the user works in, as if the user had clicked it: runs the handlers at
  // once when no change is in progress, else right after it. Qt's own activation normally does this.
  void Activated(QWidget* window);
  // Shows, raises and activates a window of the program.
  static void ShowWindow(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::map<QWidget*, WindowEvents*> windows_;
  QPointer<QWidget> current_;
  QPointer<QWidget> pending_;
  bool changing_ = false;
};

}  // namespace korvane
