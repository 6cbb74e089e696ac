// What the window tests share: waits on conditions, the program's windows over a fresh design, a
// watcher that answers message boxes as a user would, and pixel counts of the drawing area.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/compute_sail.h"
#include "dialogs/program_windows.h"
#include "model/sail_design.h"

using namespace korvane::forms;

namespace korvane::testing {

// Long enough for a loaded machine running many test programs at once; a wait whose condition
// holds returns as soon as it does.
constexpr int kWaitMs = 30000;

// Pumps events until predicate holds or timeout passes; whether it holds.
inline bool WaitUntil(const std::function<bool()>& predicate, int timeoutMs = kWaitMs) {
  return QTest::qWaitFor(predicate, timeoutMs);
}

// Delivers every event queued so far, window-system events (activations, geometry) included: a call
// queued behind them goes round the event loop, twice, since one pass may deliver the queued call
// before the window-system events. What happens next is then known, however slow the machine is;
// a check that nothing more happens comes after this.
inline void Drain() {
  for (int round = 0; round < 2; ++round) {
    bool delivered = false;
    QMetaObject::invokeMethod(
        qApp, [&delivered] { delivered = true; }, Qt::QueuedConnection);
    if (!WaitUntil([&delivered] { return delivered; })) ADD_FAILURE() << "the event loop stalled";
  }
}

// Waits until predicate holds and still holds once the events queued meanwhile are delivered.
inline bool WaitSteady(const std::function<bool()>& predicate, int timeoutMs = kWaitMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (WaitUntil(predicate, static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)))) {
    Drain();
    if (predicate()) return true;
    if (deadline.hasExpired()) break;
  }
  return false;
}

// No message box or file dialog is up, and the events queued meanwhile are delivered. After a file
// dialog, the offscreen platform activates no window again, so this is the wait that follows one.
inline bool WaitIdle() {
  return WaitSteady([] { return QApplication::activeModalWidget() == nullptr; });
}

// Answers the modal dialog of type D that the code under test brings up, once it is the active
// window: answered before its activation is delivered, the activation would come after it has gone
// and leave no window active, and a file dialog whose name box has the focus keeps its own text.
// A dialog that never becomes active is answered all the same after kWaitMs, with a failure, so that
// the test does not hang in it.
template <class D>
class ModalAnswerer {
 public:
  explicit ModalAnswerer(std::function<void(D*)> answer) : answer_(std::move(answer)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

 private:
  void Poll() {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
      waiting_ = nullptr;
      return;
    }
    if (dialog != waiting_) {
      waiting_ = dialog;
      shown_.start();
    }
    if (QApplication::activeWindow() != dialog) {
      if (shown_.elapsed() < kWaitMs) return;
      ADD_FAILURE() << dialog->metaObject()->className() << " \"" << dialog->windowTitle().toStdString()
                    << "\" never became the active window";
    }
    waiting_ = nullptr;
    answer_(dialog);
  }
  std::function<void(D*)> answer_;
  QPointer<D> waiting_;
  QElapsedTimer shown_;
  QTimer timer_;
};

// Presses OK on every message box shown while it lives and keeps their texts.
class MessageBoxWatcher {
 public:
  std::vector<std::string> texts, titles;
  std::function<void()> onShow;  // runs while a box is up, before it is answered

 private:
  ModalAnswerer<QMessageBox> answerer_{[this](QMessageBox* box) {
    if (onShow) onShow();
    texts.push_back(box->text().toStdString());
    titles.push_back(box->windowTitle().toStdString());
    box->accept();
  }};
};

struct Program {
  Program() : design(std::make_unique<SailDesign>()), windows(std::make_unique<ProgramWindows>(*design)) {
    windows->endProgram = [this] { ++ends; };
    windows->Start();
    if (!WaitActive(&windows->menu)) ADD_FAILURE() << "the start window never became active";
  }
  ~Program() {
    windows.reset();
    Drain();  // the window-system events of the windows just gone, before the next test's windows
  }
  // w is the active window and the program's window the user works in, with no activation change
  // under way and no message box or file dialog up.
  bool WorksIn(QWidget* w) const {
    return QApplication::activeWindow() == w && windows->activation.Current() == w &&
           !windows->activation.Changing() && QApplication::activeModalWidget() == nullptr;
  }
  // Waits until the user works in w, and still does once the events queued meanwhile are delivered.
  bool WaitActive(QWidget* w) {
    return WaitSteady([this, w] { return WorksIn(w); });
  }
  // A click on a window: it is raised and asked to be activated, which the platform does later.
  static void Click(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
  }
  // A click on window w, then w the window worked in.
  bool Activate(QWidget* w) {
    Click(w);
    return WaitActive(w);
  }
  // The start window's create command, then the dimensions dialog active.
  bool CreateNewSail() {
    QTest::mouseClick(windows->menu.CreateButton(), Qt::LeftButton);
    return WaitActive(&windows->create);
  }
  // The new sail computed by Validate, then the drawing window active.
  bool ComputeSail() {
    if (!CreateNewSail()) return false;
    QTest::mouseClick(windows->create.Validation(), Qt::LeftButton);
    return WaitActive(&windows->dessin);
  }
  // The sail computed, then the drawing window's menu item that brings up dialog, and dialog active.
  bool OpenFromDrawing(const char* item, QWidget* dialog) {
    if (!ComputeSail()) return false;
    windows->dessin.Action(item)->trigger();
    return WaitActive(dialog);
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
