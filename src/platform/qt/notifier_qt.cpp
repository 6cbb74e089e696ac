// Qt notifier: a QMessageBox with one OK button, QApplication::beep, widget and override cursors.
#include "platform/qt/notifier_qt.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QString>

namespace korvane {

NotifierQt::~NotifierQt() {
  if (screenOverride_) QGuiApplication::restoreOverrideCursor();
}

void NotifierQt::RegisterWindow(WindowId id, QWidget* window) {
  windows_[id] = window;
}

void NotifierQt::MessageBox(const std::string& text, const std::string& title) {
  // A busy screen pointer would hide that the box waits for the user.
  const bool wasOverridden = screenOverride_;
  if (wasOverridden) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  const QPointer<QWidget> before = QApplication::activeWindow();
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Ok, before);
  box.exec();
  // The user goes on in the window the box was shown over (not every platform gives it back).
  if (before && before->isVisible() && QApplication::activeWindow() != before) before->activateWindow();
  if (wasOverridden) QGuiApplication::restoreOverrideCursor();
}

void NotifierQt::Beep() {
  QApplication::beep();
}

std::optional<Qt::CursorShape> NotifierQt::CursorFor(Pointer pointer) {
  switch (pointer) {
    case Pointer::SizeNeSw:
      return Qt::SizeBDiagCursor;
    case Pointer::SizeNS:
      return Qt::SizeVerCursor;
    case Pointer::SizeNwSe:
      return Qt::SizeFDiagCursor;
    case Pointer::SizeWE:
      return Qt::SizeHorCursor;
    case Pointer::Busy:
      return Qt::WaitCursor;
    case Pointer::Default:
      break;
  }
  return std::nullopt;
}

void NotifierQt::SetPointer(WindowId window, Pointer pointer) {
  const std::optional<Qt::CursorShape> shape = CursorFor(pointer);
  if (window == WindowId::Screen) {
    if (shape && screenOverride_) {
      QGuiApplication::changeOverrideCursor(*shape);
    } else if (shape) {
      QGuiApplication::setOverrideCursor(*shape);
      screenOverride_ = true;
    } else if (screenOverride_) {
      QGuiApplication::restoreOverrideCursor();
      screenOverride_ = false;
    }
    return;
  }
  auto it = windows_.find(window);
  if (it == windows_.end() || it->second.isNull()) return;
  if (shape) {
    it->second->setCursor(*shape);
  } else {
    it->second->unsetCursor();
  }
}

}  // namespace korvane
