// Small pieces the windows share.
#include "windows/window_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>

namespace korvane {

// Puts captions on the windows' items and picks the background of marked boxes. Each item is tried
// as menu, action, label and button in turn, and an item of another type is passed over.
void ShowCaptions(const std::vector<Caption>& captions, bool english) {
  for (const Caption& c : captions) {
    const QString text = QString::fromUtf8(english ? c.english : c.french);
    if (auto* m = qobject_cast<QMenu*>(c.item)) {
      m->setTitle(text);
    } else if (auto* a = qobject_cast<QAction*>(c.item)) {
      a->setText(text);
    } else if (auto* l = qobject_cast<QLabel*>(c.item)) {
      l->setText(text);
    } else if (auto* b = qobject_cast<QAbstractButton*>(c.item)) {  // push and option buttons
      b->setText(text);
    }
  }
}

QColor MarkBackground(forms::BoxMark mark, const QPalette& normal) {
  switch (mark) {
    case forms::BoxMark::Adjusted:
      return QColor(255, 255, 0);
    case forms::BoxMark::TooShort:
      return QColor(255, 0, 0);
    case forms::BoxMark::Normal:
      // An unmarked box takes the palette's own colour, so it follows the desktop's theme.
      break;
  }
  return normal.color(QPalette::Base);
}

}  // namespace korvane
