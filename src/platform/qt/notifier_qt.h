// Message boxes, the beep and the mouse pointer of the desktop program, through Qt.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>

#include "platform/notifier.h"

namespace korvane {

class NotifierQt final : public Notifier {
 public:
  NotifierQt() = default;
  ~NotifierQt() override;
  NotifierQt(const NotifierQt&) = delete;
  NotifierQt& operator=(const NotifierQt&) = delete;

  // The windows whose pointer the core may change; the message boxes are centred on the active one.
  void RegisterWindow(WindowId id, QWidget* window);

  void MessageBox(const std::string& text, const std::string& title) override;
  void Beep() override;
  void SetPointer(WindowId window, Pointer pointer) override;

  // Qt cursor of a pointer; none for the default pointer, which is the window's own.
  static std::optional<Qt::CursorShape> CursorFor(Pointer pointer);

 private:
  std::map<WindowId, QPointer<QWidget>> windows_;
  bool screenOverride_ = false;  // whether we have an application override cursor in force
};

}  // namespace korvane
