// Print commands: choose where the sheet goes, then draw it on the Qt printer.
#include "windows/print_commands.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "platform/failure_text.h"
#include "platform/qt/print_surface_qt.h"
#include "print/data_sheet.h"
#include "print/panel_sheets.h"
#include "print/sail_drawing_print.h"

namespace korvane {

PrintCommands::PrintCommands(SailDesign& d, Notifier& notifier, QWidget* parent)
    : d_(d), notifier_(notifier), parent_(parent), pdfFolder_(QDir::currentPath()) {
  hasPrinter = [] { return !QPrinterInfo::availablePrinters().isEmpty(); };
  askPdfFileName = [this](const QString& suggestion) {
    const bool french = d_.Language == 0;
    return QFileDialog::getSaveFileName(
        parent_,
        french ? QStringLiteral("Imprimer dans un fichier PDF") : QStringLiteral("Print to a PDF file"),
        suggestion, french ? QStringLiteral("Fichiers PDF (*.pdf)") : QStringLiteral("PDF files (*.pdf)"));
  };
  showPrintDialog = [](QPrinter& printer, QWidget* owner) {
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
  };
}

PrintCommands::~PrintCommands() = default;

QPrinter& PrintCommands::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

QString PrintCommands::SuggestedPdfName(Sheet sheet) const {
  const char* kind = sheet == Sheet::Data      ? "-data.pdf"
                     : sheet == Sheet::Drawing ? "-drawing.pdf"
                                               : "-panels.pdf";
  const std::string base = output::SafeFileBase(d_.SailName, naming ? *naming : output::FileNaming{});
  return QDir(pdfFolder_).filePath(QString::fromStdString(base) + QLatin1String(kind));
}

void PrintCommands::Print(Sheet sheet) {
  if (hasPrinter() && Printer().outputFormat() != QPrinter::PdfFormat) {
    PrintSurfaceQt surface(Printer());
    PrintSheet(sheet, surface);
    return;
  }
  QString name = askPdfFileName(SuggestedPdfName(sheet));
  if (name.isEmpty()) return;  // cancelled: nothing printed, nothing said
  if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) name += QLatin1String(".pdf");
  pdfFolder_ = QFileInfo(name).absolutePath();
  WritePdf(
      QFile::encodeName(name).toStdString(),
      [this, sheet](PrintSurfaceQt& surface) { return PrintSheet(sheet, surface); }, nullptr);
}

bool PrintCommands::PrintPdfFile(const std::string& path, const std::function<void(PrintSurface&)>& sheet,
                                 bool* written) {
  return WritePdf(
      path, [this, &sheet](PrintSurfaceQt& surface) { return Trapped(surface, sheet); }, written);
}

bool PrintCommands::WritePdf(const std::string& path, const std::function<bool(PrintSurfaceQt&)>& draw,
                             bool* written) {
  if (written) *written = false;
  // Drawn into memory and put in place whole: a failure keeps the file that was there.
  PdfFileQt file(path);
  std::string problem = file.Refusal();
  if (problem.empty()) {
    if (!draw(file.Surface())) return false;  // said already
    problem = file.Commit();
  }
  if (!problem.empty()) {
    notifier_.SetPointer(WindowId::DrawingWindow, Pointer::Default);
    notifier_.MessageBox(print::PrinterProblemText(problem), kProgramTitle);
    return false;
  }
  if (written) *written = file.Written();
  return true;
}

bool PrintCommands::PrintSheet(Sheet sheet, PrintSurfaceQt& surface) {
  if (sheet == Sheet::Data) return print::PrintDataSheet(d_, surface, notifier_);  // its own trap
  // The drawing and the panel sheets report a failing printer the same way as the data sheet.
  return Trapped(surface, [this, sheet](PrintSurface& s) {
    if (sheet == Sheet::Drawing) {
      print::PrintSailDrawing(d_, s);
    } else {
      print::PrintPanelSheets(d_, s);
    }
  });
}

bool PrintCommands::Trapped(PrintSurfaceQt& surface, const std::function<void(PrintSurface&)>& sheet) {
  try {
    sheet(surface);
    return true;
  } catch (const std::exception& e) {
    notifier_.SetPointer(WindowId::DrawingWindow, Pointer::Default);
    try {
      surface.EndDoc();
    } catch (const std::exception&) {
      // Ended as far as the printer allows; the message says what went wrong.
    }
    notifier_.MessageBox(print::PrinterProblemText(e.what()), kProgramTitle);
    return false;
  }
}

void PrintCommands::PrinterSetup() {
  showPrintDialog(Printer(), parent_);
}

void PrintCommands::Attach(DrawingWindow::Commands& commands) {
  // What Print's own traps do not hold (memory running out while the printer or the PDF file is
  // set up) is reported the same way, never let out into the event loop, which would abort.
  const auto trapped = [this](Sheet sheet) {
    return [this, sheet] {
      try {
        Print(sheet);
      } catch (...) {
        notifier_.SetPointer(WindowId::DrawingWindow, Pointer::Default);
        notifier_.MessageBox(print::PrinterProblemText(CurrentFailureText()), kProgramTitle);
      }
    };
  };
  commands.printData = trapped(Sheet::Data);
  commands.printDrawing = trapped(Sheet::Drawing);
  commands.printPanels = trapped(Sheet::Panels);
  commands.printerSetup = [this] { PrinterSetup(); };
}

}  // namespace korvane
