// What the window tests share: the program's windows over a fresh design and the steps of a user
// through them; the message-box watcher and the pixel counts come from the Qt platform tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/compute_sail.h"
#include "model/sail_design.h"
#include "platform_qt/qt_test_support.h"
#include "windows/program_windows.h"

using namespace korvane::forms;

namespace korvane::testing {

// Lets queued activations, focus changes and paints happen, as between two actions of a user.
inline void Settle(int ms = 60) {
  QApplication::processEvents();
  QTest::qWait(ms);
  QApplication::processEvents();
}

// Activates a window as a click on it would, and waits until it is the active one.
inline bool Activate(QWidget* w) {
  w->show();
  w->raise();
  w->activateWindow();
  const bool ok = QTest::qWaitForWindowActive(w, 2000);
  Settle();
  return ok;
}

struct Program {
  Program() : design(std::make_unique<SailDesign>()), windows(std::make_unique<ProgramWindows>(*design)) {
    windows->endProgram = [this] { ++ends; };
    windows->Start();
    Settle();
  }
  ~Program() {
    windows.reset();
    Settle(0);
  }
  // The start window's create command, then the dimensions dialog active.
  bool CreateNewSail() {
    QTest::mouseClick(windows->start.CreateButton(), Qt::LeftButton);
    return QTest::qWaitForWindowActive(&windows->dimensions, 2000) && (Settle(), true);
  }
  // The new sail computed by Validate, then the drawing window active.
  bool ComputeSail() {
    if (!CreateNewSail()) return false;
    QTest::mouseClick(windows->dimensions.ValidateButton(), Qt::LeftButton);
    return QTest::qWaitForWindowActive(&windows->drawing, 2000) && (Settle(), true);
  }
  // The sail computed, then the drawing window's menu item that brings up dialog, and dialog active.
  bool OpenFromDrawing(const char* item, QWidget* dialog) {
    if (!ComputeSail()) return false;
    windows->drawing.Action(item)->trigger();
    const bool ok = QTest::qWaitForWindowActive(dialog, 2000);
    Settle();
    return ok;
  }
  std::unique_ptr<SailDesign> design;
  std::unique_ptr<ProgramWindows> windows;
  int ends = 0;
};

// Types text over the whole contents of a box that got the focus from a click.
inline void Type(QLineEdit* box, const char* text) {
  box->setFocus(Qt::MouseFocusReason);
  box->selectAll();
  QTest::keyClicks(box, QString::fromLatin1(text));
}

}  // namespace korvane::testing
