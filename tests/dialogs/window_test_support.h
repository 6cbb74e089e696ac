// What the window tests share: the program's windows over a fresh design, a watcher that answers
// message boxes as a user would, and pixel counts of the drawing area.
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
#include "windows/program_windows.h"

using namespace korvane::forms;

namespace korvane::testing {

// Presses OK on every message box shown while it lives and keeps their texts.
class MessageBoxWatcher {
 public:
  MessageBoxWatcher() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        if (onShow) onShow();
        texts.push_back(box->text().toStdString());
        titles.push_back(box->windowTitle().toStdString());
        box->accept();
      }
    });
    timer_.start();
  }
  std::vector<std::string> texts, titles;
  std::function<void()> onShow;  // runs while a box is up, before it is answered

 private:
  QTimer timer_;
};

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
    QTest::mouseClick(windows->menu.CreateButton(), Qt::LeftButton);
    return QTest::qWaitForWindowActive(&windows->create, 2000) && (Settle(), true);
  }
  // The new sail computed by Validate, then the drawing window active.
  bool ComputeSail() {
    if (!CreateNewSail()) return false;
    QTest::mouseClick(windows->create.Validation(), Qt::LeftButton);
    return QTest::qWaitForWindowActive(&windows->dessin, 2000) && (Settle(), true);
  }
  // The sail computed, then the drawing window's menu item that brings up dialog, and dialog active.
  bool OpenFromDrawing(const char* item, QWidget* dialog) {
    if (!ComputeSail()) return false;
    windows->dessin.Action(item)->trigger();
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

// Pixels of the drawing area in a colour (within a small tolerance), and those not white.
inline int CountPixels(const QImage& img, QColor c, int tolerance = 0) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor p = img.pixelColor(x, y);
      if (std::abs(p.red() - c.red()) <= tolerance && std::abs(p.green() - c.green()) <= tolerance &&
          std::abs(p.blue() - c.blue()) <= tolerance)
        ++n;
    }
  return n;
}
inline int NonWhitePixels(const QImage& img) {
  return img.width() * img.height() - CountPixels(img, QColor(255, 255, 255));
}

}  // namespace korvane::testing
