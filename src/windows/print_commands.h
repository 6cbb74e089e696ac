// The drawing window's print commands: File, Print, Data / Drawing / Panels and Printer setup.
// The sheets go to the printer chosen in Printer setup; on a machine without a printer (or when
// the printer chosen there prints to a file) each command asks for a PDF file and writes the
// sheet there the safe way (PdfFileQt), a failure keeping the file that was there.
#pragma once

#include <QPrinter>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "model/sail_design.h"
#include "output/file_names.h"
#include "platform/notifier.h"
#include "platform/qt/print_surface_qt.h"
#include "windows/drawing_window.h"

namespace korvane {

class PrintCommands {
 public:
  enum class Sheet { Data, Drawing, Panels };

  PrintCommands(SailDesign& d, Notifier& notifier, QWidget* parent = nullptr);
  ~PrintCommands();
  PrintCommands(const PrintCommands&) = delete;
  PrintCommands& operator=(const PrintCommands&) = delete;

  // Prints one sheet. A printing failure shows "Printer problem" and the system's description.
  void Print(Sheet sheet);
  // The system's print dialog on the printer the commands use; what is chosen there stays.
  void PrinterSetup();
  // Puts the four commands into the drawing window's menu items.
  void Attach(DrawingWindow::Commands& commands);
  // Draws a sheet into the PDF file at path (as the file system spells it) the same safe way as the
  // commands' PDF files; the sheet's routine ends the job. A failure shows "Printer problem" and the
  // system's description, and gives false. True also when the sheet drew nothing (no file then).
  bool PrintPdfFile(const std::string& path, const std::function<void(PrintSurface&)>& sheet,
                    bool* written = nullptr);

  // The printer the sheets go to: the system's default printer until Printer setup chose another.
  QPrinter& Printer();

  // The file name offered for a sheet written as PDF: NAME-data.pdf, NAME-drawing.pdf or
  // NAME-panels.pdf in the folder of the last one written (the working folder at first), NAME the
  // sail name made safe as the save commands make it.
  QString SuggestedPdfName(Sheet sheet) const;
  // The File menu's naming (the design file opened last), for that safe name.
  const output::FileNaming* naming = nullptr;

  // The machine's services, replaceable for tests.
  std::function<bool()> hasPrinter;                          // any printer installed
  std::function<QString(const QString&)> askPdfFileName;     // empty when cancelled
  std::function<bool(QPrinter&, QWidget*)> showPrintDialog;  // true when accepted

 private:
  // Draws the sheet; a failure is shown ("Printer problem") and gives false.
  bool PrintSheet(Sheet sheet, PrintSurfaceQt& surface);
  bool Trapped(PrintSurfaceQt& surface, const std::function<void(PrintSurface&)>& sheet);
  // Draws into a PdfFileQt and puts it at path; a failure is shown and gives false.
  bool WritePdf(const std::string& path, const std::function<bool(PrintSurfaceQt&)>& draw, bool* written);

  SailDesign& d_;
  Notifier& notifier_;
  QWidget* parent_;
  std::unique_ptr<QPrinter> printer_;
  QString pdfFolder_;
};

}  // namespace korvane
