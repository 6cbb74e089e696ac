// The print surface over a QPrinter: a system printer, or Qt's PDF printer.
#include <QPrinter>

#include "platform/qt/print_surface_qt.h"

namespace korvane {

PrintSurfaceQt::PrintSurfaceQt(QPrinter& printer, const QFont& font)
    : PrintSurfaceQt(
          Device{printer, printer.resolution(), printer.pageLayout().paintRectPixels(printer.resolution()),
                 [&printer] {
                   // Asked when a job fails, not when the surface is made, so the text follows the
                   // printer's state at that moment. PDF output comes first because its failure
                   // concerns the file, and a printer's name would mislead there.
                   if (printer.outputFormat() == QPrinter::PdfFormat)
                     return PdfFileFailureText(printer.outputFileName());
                   if (printer.printerName().isEmpty()) return QStringLiteral("No printer is installed");
                   return QStringLiteral("The printer %1 is not available").arg(printer.printerName());
                 },
                 [&printer] { return printer.printerState() == QPrinter::Error; }},
          font) {}

std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // Set outright, so that a path without the .pdf suffix still gives a PDF; Qt picks that format
  // by itself only from the suffix.
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  printer->setPageLayout(PdfPageLayout());
  printer->setCreator(QStringLiteral("Korvane"));
  return printer;
}

}  // namespace korvane
