// One QApplication for the high-DPI window tests: the offscreen platform scaled by 2, as a screen
// of device pixel ratio 2 shows the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

namespace {

QtMessageHandler previousHandler = nullptr;
// Drops messages with this prefix and passes the rest to the handler it replaced; while that
// pointer is still null, they are dropped too.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
  if (msg.startsWith(QLatin1String("This plugin does not support"))) return;
  if (previousHandler) previousHandler(type, context, msg);
}

class QtEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads this when the application is constructed, so it must be set first; unlike the
    // platform above, it overrides the caller's value.
    qputenv("QT_SCALE_FACTOR", "2");
    // QApplication keeps references to argc and argv, so they must outlive this call.
    static int argc = 1;
    static char name[] = "windows_hidpi_tests";
    static char* argv[] = {name, nullptr};
    previousHandler = qInstallMessageHandler(QuietHandler);
    app_ = new QApplication(argc, argv);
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

// Registered during static initialization, before the tests run; GoogleTest owns and deletes the
// environment.
[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
