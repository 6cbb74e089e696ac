// korvane-cli's PDF step. The Qt application object exists only while the sheets are printed, on
// the offscreen platform, so the rest of the run needs no display and no Qt.
#include "app/cli_pdf.h"

#include <filesystem>
#include <iostream>
#include <string>

#include "app/cli_file_names.h"

#if KORVANE_HAVE_QT
#include <QGuiApplication>
#include <QString>
#include <memory>

#include "platform/qt/print_surface_qt.h"
#include "print/data_sheet.h"
#include "print/panel_sheets.h"
#include "print/sail_drawing_print.h"
#endif

namespace korvane::cli {

#if KORVANE_HAVE_QT
namespace {

// Counts the messages the data sheet's own trap shows, passing them on.
class CountingNotifier final : public Notifier {
 public:
  explicit CountingNotifier(Notifier& inner) : inner_(inner) {}
  void MessageBox(const std::string& text, const std::string& title) override {
    ++messages;
    inner_.MessageBox(text, title);
  }
  void Beep() override { inner_.Beep(); }
  void SetPointer(WindowId window, Pointer pointer) override { inner_.SetPointer(window, pointer); }
  int messages = 0;

 private:
  Notifier& inner_;
};

// Qt's own chatter (a missing runtime folder, font fallbacks) is not the CLI's to report; the
// sheets' failures are reported through the notifier.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::cerr << "korvane-cli: " << message.toStdString() << "\n";  // through the terminal text
}

}  // namespace
#endif

void WritePdfSheets(CliJob& job) {
#if KORVANE_HAVE_QT
  const QtMessageHandler previous = qInstallMessageHandler(QuietQt);
  std::unique_ptr<QGuiApplication> app;
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 3;
    static char name[] = "korvane-cli", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
  }

  const std::string base = FileBase(job);
  auto sheet = [&](const char* suffix, auto print) {
    const std::filesystem::path path = job.outDir / (base + suffix);
    auto printer = MakePdfPrinter(QString::fromStdString(path.string()));
    PrintSurfaceQt surface(*printer);
    const bool ok = print(surface);
    if (!ok) job.writeFailed = true;
    if (ok && std::filesystem::exists(path)) job.files.push_back(path.string());
  };
  sheet("-data.pdf", [&](PrintSurface& surface) {
    CountingNotifier notifier(job.notifier);
    print::PrintDataSheet(job.d, surface, notifier);
    return notifier.messages == 0;
  });
  auto trapped = [&](void (*routine)(const SailDesign&, PrintSurface&)) {
    return [&job, routine](PrintSurface& surface) {
      try {
        routine(job.d, surface);
        return true;
      } catch (const std::exception& e) {
        job.notifier.MessageBox(print::PrinterProblemText(e.what()), kProgramTitle);
        return false;
      }
    };
  };
  sheet("-drawing.pdf", trapped(&print::PrintSailDrawing));
  sheet("-panels.pdf", trapped(&print::PrintPanelSheets));

  app.reset();
  qInstallMessageHandler(previous);
#else
  job.err << "korvane-cli: warning: built without Qt, so the printed sheets are not written as PDF\n";
#endif
}

}  // namespace korvane::cli
