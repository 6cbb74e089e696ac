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

bool NotifierQt::CursorForCode(int code, Qt::CursorShape& shape) {
  switch (code) {
    case 1:
      shape = Qt::ArrowCursor;
      return true;
    case 2:
      shape = Qt::CrossCursor;
      return true;
    case 3:
      shape = Qt::IBeamCursor;
      return true;
    case 5:
      shape = Qt::SizeAllCursor;
      return true;
    case 6:
      shape = Qt::SizeBDiagCursor;
      return true;  // north-east / south-west
    case 7:
      shape = Qt::SizeVerCursor;
      return true;  // north / south
    case 8:
      shape = Qt::SizeFDiagCursor;
      return true;  // north-west / south-east
    case 9:
      shape = Qt::SizeHorCursor;
      return true;  // west / east
    case 10:
      shape = Qt::UpArrowCursor;
      return true;
    case 11:
      shape = Qt::WaitCursor;
      return true;
    case 12:
      shape = Qt::ForbiddenCursor;
      return true;
    case 13:
      shape = Qt::BusyCursor;
      return true;
    default:
      return false;
  }
}

void NotifierQt::SetPointer(WindowId window, int code) {
  Qt::CursorShape shape = Qt::ArrowCursor;
  const bool custom = CursorForCode(code, shape);
  if (window == WindowId::Screen) {
    if (custom && screenOverride_) {
      QGuiApplication::changeOverrideCursor(shape);
    } else if (custom) {
      QGuiApplication::setOverrideCursor(shape);
      screenOverride_ = true;
    } else if (screenOverride_) {
      QGuiApplication::restoreOverrideCursor();
      screenOverride_ = false;
    }
    return;
  }
  auto it = windows_.find(window);
  if (it == windows_.end() || it->second.isNull()) return;
  if (custom) {
    it->second->setCursor(shape);
  } else {
    it->second->unsetCursor();
  }
}

}  // namespace korvane
