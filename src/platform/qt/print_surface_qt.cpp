// Qt printer: twips are converted to the printer's device units at its resolution; text is placed
// by its top-left corner, as the print position means.
#include "platform/qt/print_surface_qt.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <cmath>

namespace korvane {

namespace {

// Far more than the distinct texts of the largest sheet, and still little memory.
constexpr std::size_t kMaxWidthsKept = 20000;

QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The font as the printer uses it: without ligatures, so every character of a label stays one
// character on paper and in the PDF's text, and at least 10 points, a printer's usual size (the
// desktop's font may be smaller, being made for the screen).
QFont PrinterFont(const QFont& font, QPrinter& printer) {
  QFont f(font, &printer);
  if (f.pointSizeF() > 0 && f.pointSizeF() < 10) f.setPointSizeF(10);
  f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
  return f;
}

}  // namespace

PrintSurfaceQt::PrintSurfaceQt(QPrinter& printer, const QFont& font)
    : printer_(printer),
      font_(PrinterFont(font, printer)),
      metrics_(font_, &printer),
      devPerTwip_(printer.resolution() / 1440.0) {
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  pageWidth_ = static_cast<long>(std::floor(page.width() / devPerTwip_));
  pageHeight_ = static_cast<long>(std::floor(page.height() / devPerTwip_));
}

PrintSurfaceQt::~PrintSurfaceQt() {
  if (painter_.isActive()) painter_.end();
}

double PrintSurfaceQt::TextWidth(const std::string& text) const {
  if (const auto known = widths_.find(text); known != widths_.end()) return known->second;
  if (widths_.size() >= kMaxWidthsKept) widths_.clear();
  const double width = metrics_.horizontalAdvance(Q(text)) / devPerTwip_;
  widths_.emplace(text, width);
  return width;
}

double PrintSurfaceQt::TextHeight(const std::string&) const {
  return metrics_.lineSpacing() / devPerTwip_;
}

// The average width of the characters a sheet prints, measured over the font's letters and digits.
// (The average that a font file declares counts every glyph, narrow punctuation included, and for
// the common sans-serif fonts falls short of what a line of words takes, so the values of the
// longer labels would not reach their column.)
double PrintSurfaceQt::ColumnWidth() const {
  static const QString kAlphabet =
      QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  return metrics_.horizontalAdvance(kAlphabet) / kAlphabet.size() / devPerTwip_;
}

QString PrintSurfaceQt::FailureText() const {
  if (printer_.outputFormat() == QPrinter::PdfFormat) {
    const QFileInfo file(printer_.outputFileName());
    if (file.fileName().isEmpty()) return QStringLiteral("No file was given for the PDF sheet");
    if (!file.absoluteDir().exists())
      return QStringLiteral("The folder %1 does not exist").arg(file.absolutePath());
    return QStringLiteral("The file %1 cannot be written").arg(file.absoluteFilePath());
  }
  if (printer_.printerName().isEmpty()) return QStringLiteral("No printer is installed");
  return QStringLiteral("The printer %1 is not available").arg(printer_.printerName());
}

void PrintSurfaceQt::Begin() {
  if (painter_.isActive()) return;
  if (!painter_.begin(&printer_)) throw PrintError(FailureText().toStdString());
  painter_.setFont(font_);
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::TextAntialiasing);
}

QPen PrintSurfaceQt::Pen(bool forPoint) const {
  QPen pen(Qt::black);
  const double width = Dev(std::max(1, lineWidth_) * kTwipsPerLineWidth);
  pen.setWidthF(width);
  pen.setJoinStyle(Qt::RoundJoin);
  if (forPoint || lineStyle_ == LineStyle::Solid) {
    pen.setCapStyle(Qt::RoundCap);
    return pen;
  }
  // Dash lengths in paper measures (the pattern counts in pen widths): dashes of 2.5 mm, dots
  // of 0.3 mm, so seams and cutting lines read the same whatever the printer's resolution.
  const double mm = printer_.resolution() / 25.4;
  pen.setCapStyle(Qt::FlatCap);
  if (lineStyle_ == LineStyle::Dash) {
    pen.setDashPattern({2.5 * mm / width, 1.2 * mm / width});
  } else {
    pen.setDashPattern({0.3 * mm / width, 0.6 * mm / width});
  }
  return pen;
}

void PrintSurfaceQt::Point(double x, double y) {
  Begin();
  painter_.setPen(Pen(true));
  painter_.drawPoint(Dev(x, y));
  curX_ = x;
  curY_ = y;
}

void PrintSurfaceQt::LineTo(double x, double y) {
  Begin();
  painter_.setPen(Pen(false));
  painter_.drawLine(Dev(curX_, curY_), Dev(x, y));
  curX_ = x;
  curY_ = y;
}

void PrintSurfaceQt::Box(double x1, double y1, double x2, double y2) {
  Begin();
  painter_.setPen(Pen(false));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRectF(Dev(x1, y1), Dev(x2, y2)).normalized());
  curX_ = x2;
  curY_ = y2;
}

void PrintSurfaceQt::Print(const std::string& text, bool endLine) {
  Begin();
  if (!text.empty()) {
    painter_.setPen(QPen(Qt::black));
    painter_.drawText(QPointF(Dev(curX_), Dev(curY_) + metrics_.ascent()), Q(text));
  }
  if (endLine) {
    curX_ = 0;
    curY_ += TextHeight(text);
  } else {
    curX_ += TextWidth(text);
  }
}

void PrintSurfaceQt::NewPage() {
  Begin();
  if (!printer_.newPage()) throw PrintError("The printer did not take a new page");
  curX_ = 0;
  curY_ = 0;
}

void PrintSurfaceQt::EndDoc() {
  curX_ = 0;
  curY_ = 0;
  if (!painter_.isActive()) return;
  const bool ended = painter_.end();
  if (!ended || printer_.printerState() == QPrinter::Error) throw PrintError(FailureText().toStdString());
}

std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
  printer->setCreator(QStringLiteral("Korvane"));
  return printer;
}

}  // namespace korvane
