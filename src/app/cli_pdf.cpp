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
#include "print/cloth_plan_sheet.h"
#include "print/data_sheet.h"
#include "print/panel_sheets.h"
#include "print/sail_drawing_print.h"
#endif

namespace korvane::cli {

#if KORVANE_HAVE_QT
namespace {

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
  // Each sheet is drawn into memory and put in place whole, as every file of the run; only a file
  // really written is listed.
  auto sheet = [&](const char* suffix, auto print) {
    const std::filesystem::path path = job.outDir / (base + suffix);
    PdfFileQt file(path.string());
    std::string problem = file.Refusal();
    if (problem.empty()) {
      if (!print(file.Surface())) {  // the sheet's own trap has said why
        job.writeFailed = true;
        return;
      }
      problem = file.Commit();
    }
    if (!problem.empty()) {
      job.notifier.MessageBox(print::PrinterProblemText(problem), kProgramTitle);
      job.writeFailed = true;
    } else if (file.Written()) {
      job.files.push_back(path.string());
    }
  };
  sheet("-data.pdf",
        [&](PrintSurface& surface) { return print::PrintDataSheet(job.d, surface, job.notifier); });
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
  // The cutting-plan sheet is a sheet of the cloth plan too: written when that is.
  if (job.kinds.Has(OutputKind::Cloth))
    sheet("-cloth.pdf", [&job](PrintSurface& surface) {
      try {
        print::PrintClothPlan(job.d, job.clothPlan, surface);
        return true;
      } catch (const std::exception& e) {
        job.notifier.MessageBox(print::PrinterProblemText(e.what()), kProgramTitle);
        return false;
      }
    });

  app.reset();
  qInstallMessageHandler(previous);
#else
  Warnings(job) << "korvane-cli: warning: built without Qt, so the printed sheets are not written as PDF\n";
#endif
}

}  // namespace korvane::cli
