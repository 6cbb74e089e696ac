// The printer of the desktop program and of korvane-cli's PDF sheets: a PrintSurface over a
// QPrinter (a system printer or a PDF file), drawn with QPainter in device units converted from
// twips.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QString>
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

  // Line width 1 in twips: a fine pen of 1/200 inch, so that widths 1 to 4 read on paper as the
  // thin, normal, outline and heavy lines they stand for.
  static constexpr double kTwipsPerLineWidth = 7.2;

 private:
  void Begin();
  double Dev(double twips) const { return twips * devPerTwip_; }
  QPointF Dev(double x, double y) const { return {Dev(x), Dev(y)}; }
  QPen Pen(bool forPoint) const;
  QString FailureText() const;

  QPrinter& printer_;
  QFont font_;
  QFontMetricsF metrics_;
  // Widths measured so far: the sheets measure the same texts again and again while they place
  // them, and the font does not change within a job.
  mutable std::unordered_map<std::string, double> widths_;
  QPainter painter_;
  double devPerTwip_;
  long pageWidth_, pageHeight_;
  double curX_ = 0, curY_ = 0;
  int lineWidth_ = 1;
  LineStyle lineStyle_ = LineStyle::Solid;
};

// A printer that writes a PDF file: A4 portrait with margins of 10 mm, as a sheet that comes out
// of an office printer.
std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path);

}  // namespace korvane
