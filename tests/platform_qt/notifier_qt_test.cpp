// The Qt notifier: pointers to cursors, per window and for the whole screen, and the message
// box with its title and one OK button.
#include "platform/qt/notifier_qt.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include "platform_qt/qt_test_support.h"

namespace korvane {
namespace {

// Checks how pointer codes become Qt cursors and how messages reach a message box. CursorFor gives
// no shape for Default or an unknown code. SetPointer acts on the cursor of a registered widget,
// or for Screen on the application's override cursor, which Qt keeps as a stack that must be empty
// again at the end. The widget is declared before the notifier that is given its address, so it
// outlives it.
TEST(NotifierQt, PointerCodesAndWindows) {
  const std::pair<Pointer, Qt::CursorShape> pointers[] = {{Pointer::SizeNeSw, Qt::SizeBDiagCursor},
                                                          {Pointer::SizeNS, Qt::SizeVerCursor},
                                                          {Pointer::SizeNwSe, Qt::SizeFDiagCursor},
                                                          {Pointer::SizeWE, Qt::SizeHorCursor},
                                                          {Pointer::Busy, Qt::WaitCursor}};
  for (const auto& [pointer, shape] : pointers) {
    const std::optional<Qt::CursorShape> s = NotifierQt::CursorFor(pointer);
    ASSERT_TRUE(s.has_value()) << static_cast<int>(pointer);
    EXPECT_EQ(*s, shape) << static_cast<int>(pointer);
  }
  EXPECT_FALSE(NotifierQt::CursorFor(Pointer::Default).has_value());
  EXPECT_FALSE(NotifierQt::CursorFor(static_cast<Pointer>(99)).has_value());

  QWidget w;
  NotifierQt n;
  n.RegisterWindow(WindowId::DimensionsDialog, &w);
  for (const auto& [pointer, shape] : pointers) {
    if (pointer != Pointer::Busy) n.SetPointer(WindowId::DimensionsDialog, pointer);
  }
  // SizeWE is the last pointer the loop sets, as Busy is skipped, so its shape is the one left.
  EXPECT_EQ(w.cursor().shape(), Qt::SizeHorCursor);
  n.SetPointer(WindowId::DimensionsDialog, Pointer::Default);
  EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
  n.SetPointer(WindowId::MouldDialog, Pointer::Busy);  // a window not registered: nothing happens

  n.SetPointer(WindowId::Screen, Pointer::Busy);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  n.SetPointer(WindowId::Screen, Pointer::SizeNS);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeVerCursor);
  n.SetPointer(WindowId::Screen, Pointer::Default);
  n.SetPointer(WindowId::Screen, Pointer::Default);  // a second restore takes nothing more away
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The watcher must exist, with its callback set, before MessageBox is called, because the buttons
// can be counted only while the box is showing. If the active modal widget is no QMessageBox, the
// count stays 0 and the check fails.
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
  // The bytes C3 A9 are one accented letter in UTF-8. The hex escape ends at the t, which is no
  // hex digit, so the string needs no split there.
  EXPECT_EQ(watcher.texts[1], "Le tissu est trop \xC3\xA9troit");
}

}  // namespace
}  // namespace korvane
