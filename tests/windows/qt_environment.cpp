// One QApplication for every window test, on the offscreen platform unless another is set; for the
// high-DPI tests, scaled by KORVANE_QT_SCALE_FACTOR, as a screen of that device pixel ratio shows
// the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#ifndef KORVANE_TEST_PROGRAM
#define KORVANE_TEST_PROGRAM "windows_tests"
#endif

namespace {

// The offscreen platform says so for every raise and size hint; nothing to learn from it.
QtMessageHandler previousHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
  if (msg.startsWith(QLatin1String("This plugin does not support"))) return;
  if (previousHandler) previousHandler(type, context, msg);
}

class QtEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef KORVANE_QT_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", KORVANE_QT_SCALE_FACTOR);
#endif
    static int argc = 1;
    static char name[] = KORVANE_TEST_PROGRAM;
    static char* argv[] = {name, nullptr};
    previousHandler = qInstallMessageHandler(QuietHandler);
    app_ = new QApplication(argc, argv);
    // Whatever a test keeps goes to the test folders, never into the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
