// The printer of the desktop program and the PDF sheets: a PrintSurface over a QPrinter (a system
// printer) or a QPdfWriter (a PDF file, without the printing system), drawn with QPainter in device
// units converted from twips. The printer's half lives in print_surface_printer_qt.cpp, so that a
// program writing PDF files alone need not load Qt's printing support.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QString>
#include <QTemporaryFile>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/print_surface.h"

namespace korvane {

class PrintSurfaceQt final : public PrintSurface {
 public:
  // Prints on printer, which must outlive the surface, in font (the printer's current font;
  // the default font when none is given). The job starts with the first drawing call.
  explicit PrintSurfaceQt(QPrinter& printer, const QFont& font = QFont());
  // Writes the PDF document of writer, which must outlive the surface; shown is the file named in
  // the failure texts.
  PrintSurfaceQt(QPdfWriter& writer, const QString& shown, const QFont& font = QFont());
  ~PrintSurfaceQt() override;
  PrintSurfaceQt(const PrintSurfaceQt&) = delete;
  PrintSurfaceQt& operator=(const PrintSurfaceQt&) = delete;

  long PageWidth() const override { return pageWidth_; }
  long PageHeight() const override { return pageHeight_; }
  double CurrentX() const override { return curX_; }
  double CurrentY() const override { return curY_; }
  void SetCurrentX(double x) override { curX_ = x; }
  void SetCurrentY(double y) override { curY_ = y; }
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;
  double ColumnWidth() const override;
  void SetLineWidth(int width) override { lineWidth_ = width; }
  void SetLineStyle(LineStyle style) override { lineStyle_ = style; }
  void Point(double x, double y) override;
  void LineTo(double x, double y) override;
  void Box(double x1, double y1, double x2, double y2) override;
  void Print(const std::string& text, bool endLine) override;
  void NewPage() override;
  void EndDoc() override;

  // Whether a job was started on the printer: false while nothing has been drawn.
  bool Started() const { return started_; }

  // Line width 1 in twips: a fine pen of 1/200 inch, so that widths 1 to 4 read on paper as the
  // thin, normal, outline and heavy lines they stand for.
  static constexpr double kTwipsPerLineWidth = 7.2;

 private:
  // What the surface needs of its device besides painting on it.
  struct Device {
    QPagedPaintDevice& paged;
    int resolution;                    // dots per inch
    QRect page;                        // the printable area, in dots
    std::function<QString()> failure;  // why a job cannot be started or ended
    std::function<bool()> failed;      // whether the device reports an error once ended
  };
  PrintSurfaceQt(Device device, const QFont& font);

  void Begin();
  double Dev(double twips) const { return twips * devPerTwip_; }
  QPointF Dev(double x, double y) const { return {Dev(x), Dev(y)}; }
  QPen Pen(bool forPoint) const;
  QString FailureText() const;

  Device device_;
  QFont font_;
  QFontMetricsF metrics_;
  // Widths measured so far: the sheets measure the same texts again and again while they place
  // them, and the font does not change within a job.
  mutable std::unordered_map<std::string, double> widths_;
  // A painter whose end() has thrown (memory running out inside the PDF engine) is left alone:
  // Qt's engine is then in no state to be ended again, and ending it again, as ~QPainter would,
  // crashes. It is let go without being destroyed, and the surface refuses every later call.
  std::unique_ptr<QPainter> ownedPainter_ = std::make_unique<QPainter>();
  QPainter& painter_ = *ownedPainter_;
  bool abandoned_ = false;
  double devPerTwip_;
  long pageWidth_, pageHeight_;
  double curX_ = 0, curY_ = 0;
  int lineWidth_ = 1;
  LineStyle lineStyle_ = LineStyle::Solid;
  bool started_ = false;
};

// The page of a PDF sheet: A4 portrait with margins of 10 mm, as a sheet that comes out of an
// office printer, at the resolution of Qt's PDF printer in its high resolution.
QPageLayout PdfPageLayout();
constexpr int kPdfResolution = 1200;

// A printer that writes a PDF file on that page.
std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path);
// The same page for the PDF writer: A4 portrait, margins of 10 mm, at the PDF printer's resolution.
std::unique_ptr<QPdfWriter> MakePdfWriter(const QString& path);

// Why a PDF file at path cannot be written, in the words the printer's failures use: no file
// given, its folder missing, or the file itself.
QString PdfFileFailureText(const QString& path);

// A PDF sheet written as every file of the program is (CommitFile: beside the target, synced,
// renamed into place). The PDF writer writes its file as it goes and does not tell of a write that
// failed, so the sheet is drawn into a scratch file in memory, checked to be a whole document, and
// only then put at its path: a failure or an interruption leaves the earlier file as it was, and
// never a torn, empty or foreign one.
class PdfFileQt {
 public:
  // path as the file system spells it. The writer is MakePdfWriter's.
  explicit PdfFileQt(const std::string& path);
  ~PdfFileQt();
  PdfFileQt(const PdfFileQt&) = delete;
  PdfFileQt& operator=(const PdfFileQt&) = delete;

  // Why the file cannot be written, known before anything is drawn; empty when it can be.
  const std::string& Refusal() const { return refusal_; }
  // Where the sheet is drawn (only when there is no refusal); the sheet's routine ends the job.
  PrintSurfaceQt& Surface() { return *surface_; }
  // After the job: puts the document at its path. The description of the failure, empty when the
  // file was written or when nothing was drawn (then no file is written).
  std::string Commit();
  bool Written() const { return written_; }

 private:
  std::string path_;
  std::string refusal_;
  int scratch_ = -1;                             // the scratch file's descriptor
  std::unique_ptr<QTemporaryFile> diskScratch_;  // where memory files are not available
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<PrintSurfaceQt> surface_;
  bool written_ = false;
};

}  // namespace korvane
