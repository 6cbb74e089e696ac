// Message boxes, the beep and the mouse pointer of the desktop program, through Qt.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>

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
  void SetPointer(WindowId window, int code) override;

  // Qt cursor of a pointer code; false for the default pointer (0) and unknown codes.
  static bool CursorForCode(int code, Qt::CursorShape& shape);

 private:
  std::map<WindowId, QPointer<QWidget>> windows_;
  bool screenOverride_ = false;  // whether we have an application override cursor in force
};

}  // namespace korvane
