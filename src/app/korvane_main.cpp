// korvane: the desktop program. It owns the one design record and shows the start window.
//   korvane                     the program
//   korvane --screenshots DIR   renders each window as a user goes through them into DIR (PNG)
#include <QApplication>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <memory>

#include "model/sail_design.h"
#include "windows/program_windows.h"

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the file-size limit fails with its message instead
  QString screenshots;
  for (int i = 1; i < argc; ++i) {
    if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--screenshots")) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "korvane: --screenshots needs a folder\n");
        return 2;
      }
      screenshots = QString::fromLocal8Bit(argv[i + 1]);
    }
  }
  // Screenshots need no display.
  if (!screenshots.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // the windows end the program themselves

  auto design = std::make_unique<korvane::SailDesign>();  // large: never on the stack
  // The language, the folders and the recent files of the last run; the screenshots show the
  // program as it first starts.
  QSettings settings(QStringLiteral("Korvane"), QStringLiteral("korvane"));
  korvane::ProgramWindows windows(*design, screenshots.isEmpty() ? &settings : nullptr);
  windows.Start();
  if (!screenshots.isEmpty()) {
    const bool ok = korvane::SaveScreenshots(windows, screenshots);
    if (!ok) {
      std::fprintf(stderr, "korvane: could not write the screenshots into %s\n", qPrintable(screenshots));
    }
    return ok ? 0 : 1;
  }
  return app.exec();
}
