// Activation changes between the program's windows, one at a time.
#include "windows/window_activation.h"

#include <QEvent>

namespace korvane {

void WindowActivation::Register(QWidget* window, WindowEvents* events) {
  windows_[window] = events;
  window->installEventFilter(this);
  connect(window, &QObject::destroyed, this, [this, window] { windows_.erase(window); });
}

bool WindowActivation::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && windows_.count(w)) Activated(w);
  }
  return QObject::eventFilter(watched, event);
}

void WindowActivation::Activated(QWidget* window) {
  if (!windows_.count(window)) return;
  if (changing_) {
    // A handler's message box or its showing of another window: taken up once it has returned.
    pending_ = window;
    return;
  }
  changing_ = true;
  // At most one change per window of the program follows another: a handler that shows a window
  // brings one more change, never an endless chain.
  for (std::size_t guard = 0; window && guard <= windows_.size(); ++guard) {
    pending_ = nullptr;
    if (window != current_) {
      QWidget* previous = current_;
      current_ = window;
      if (previous && windows_.count(previous)) windows_[previous]->OnDeactivate();
      if (current_ == window && windows_.count(window)) windows_[window]->OnActivate();
    }
    window = pending_;
  }
  pending_ = nullptr;
  changing_ = false;
}

void WindowActivation::ShowWindow(QWidget* window) {
  if (!window) return;
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace korvane
