// korvane: the desktop program. It owns the one design record and shows the start window.
//   korvane [FILE]              the program; FILE, a design file, opened at the start
//   korvane --screenshots DIR   renders each window as a user goes through them into DIR (PNG)
//   korvane --version           the program's name and version
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/korvane_version.h"
#include "model/sail_design.h"
#include "windows/program_windows.h"

namespace {

// The design file named on the command line, once Qt has taken its own options: the first
// argument that is no option (after "--", any argument). Empty when there is none.
QString DesignArgument(int argc, char** argv) {
  QString file;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    if (options && std::strcmp(argv[i], "--") == 0) {
      options = false;
    } else if (options && std::strcmp(argv[i], "--screenshots") == 0) {
      ++i;
    } else if (options && argv[i][0] == '-') {
      // an option this program does not know, left to Qt as before
    } else if (file.isEmpty()) {
      file = QFile::decodeName(argv[i]);
    } else {
      std::fprintf(stderr, "korvane: one design at a time: %s is not opened\n", argv[i]);
    }
  }
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the file-size limit fails with its message instead
  QString screenshots;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "--version") == 0) {  // before any display is needed
      std::printf("korvane %s\n", korvane::app::kVersion);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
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

  QApplication app(argc, argv);                    // takes Qt's own options out of argv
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
  if (const QString file = DesignArgument(argc, argv); !file.isEmpty()) windows.OpenAtStart(file);
  return app.exec();
}
