// What the Qt tests share: a watcher that answers message boxes as a user would, and pixel counts
// of a drawing area.
#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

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
