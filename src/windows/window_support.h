// Small pieces the windows share: texts between Qt and the core, a flag held while a handler runs,
// captions in both languages, and the background of a marked box.
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>
#include <string>
#include <vector>

#include "forms/dimensions_form.h"

namespace korvane {

inline QString ToQString(const std::string& s) {
  return QString::fromStdString(s);
}
inline std::string ToStdString(const QString& s) {
  return s.toStdString();
}

// Holds a flag up while a handler runs and puts it back as it was on every way out.
class BusyScope {
 public:
  explicit BusyScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~BusyScope() { flag_ = was_; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& flag_;
  bool was_;
};

// The caption of a label, a push button, a menu or a menu item, in English and in French.
struct Caption {
  QObject* item;
  const char* english;
  const char* french;
};

// Puts every caption's text of one language on its item.
void ShowCaptions(const std::vector<Caption>& captions, bool english);

// Background colour of a box with the given mark; normal is the palette of an unmarked box.
QColor MarkBackground(forms::BoxMark mark, const QPalette& normal);

}  // namespace korvane
