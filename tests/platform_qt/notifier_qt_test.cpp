// The Qt notifier: pointer codes to cursors, per window and for the whole screen, and the message
// box with its title and one OK button.
#include "platform/qt/notifier_qt.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include "platform_qt/qt_test_support.h"

namespace korvane {
namespace {

TEST(NotifierQt, PointerCodesAndWindows) {
  const std::pair<int, Qt::CursorShape> codes[] = {{6, Qt::SizeBDiagCursor},
                                                   {7, Qt::SizeVerCursor},
                                                   {8, Qt::SizeFDiagCursor},
                                                   {9, Qt::SizeHorCursor},
                                                   {11, Qt::WaitCursor}};
  for (const auto& [code, shape] : codes) {
    Qt::CursorShape s;
    ASSERT_TRUE(NotifierQt::CursorForCode(code, s)) << code;
    EXPECT_EQ(s, shape) << code;
  }
  Qt::CursorShape s;
  EXPECT_FALSE(NotifierQt::CursorForCode(0, s));
  EXPECT_FALSE(NotifierQt::CursorForCode(99, s));

  QWidget w;
  NotifierQt n;
  n.RegisterWindow(WindowId::DimensionsDialog, &w);
  for (int code = 6; code <= 9; ++code) n.SetPointer(WindowId::DimensionsDialog, code);
  EXPECT_EQ(w.cursor().shape(), Qt::SizeHorCursor);
  n.SetPointer(WindowId::DimensionsDialog, 0);
  EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
  n.SetPointer(WindowId::MouldDialog, 11);  // a window not registered: nothing happens

  n.SetPointer(WindowId::Screen, 11);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  n.SetPointer(WindowId::Screen, 7);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeVerCursor);
  n.SetPointer(WindowId::Screen, 0);
  n.SetPointer(WindowId::Screen, 0);  // a second restore takes nothing more away
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(NotifierQt, MessageBoxHasTheTitleAndOneButton) {
  NotifierQt n;
  int buttons = 0;
  testing::MessageBoxWatcher watcher;
  watcher.onShow = [&buttons] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      buttons = static_cast<int>(box->buttons().size());
  };
  n.MessageBox("Foot too short, has been adjusted to minimum", "Korvane 2000  Demo");
  ASSERT_EQ(watcher.texts.size(), 1u);
  EXPECT_EQ(watcher.texts[0], "Foot too short, has been adjusted to minimum");
  EXPECT_EQ(watcher.titles[0], "Korvane 2000  Demo");
  EXPECT_EQ(buttons, 1);
  // Accented messages keep their letters.
  n.MessageBox("Le tissu est trop \xC3\xA9troit", "T");
  EXPECT_EQ(watcher.texts[1], "Le tissu est trop \xC3\xA9troit");
}

}  // namespace
}  // namespace korvane
