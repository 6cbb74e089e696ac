// What the Qt tests share: waits on conditions, answers to modal dialogs and a watcher that
// answers message boxes as a user would, and pixel counts of a drawing area.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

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

// Pixels of an image in a colour (within a small tolerance), and those not white.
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
