// A printer without paper: it records every drawing call of a print job with the pen state and the
// page it fell on, so tests can check the printed sheets. Its font has a fixed pitch, and it can be
// told to fail like a printer that is missing or jams.
#pragma once

#include <string>
#include <vector>

#include "platform/print_surface.h"

namespace korvane {

class RecordingPrintSurface final : public PrintSurface {
 public:
  enum class Op { Point, Line, Box, Text, NewPage, EndDoc };

  struct Call {
    Op op = Op::Point;
    // Point: (x1, y1). Line and Box: (x1, y1) to (x2, y2). Text: its top-left corner (x1, y1) and
    // its bottom-right corner (x2, y2).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;
    bool endLine = false;
    int width = 1;
    LineStyle style = LineStyle::Solid;
    int page = 1;  // 1 for the first page of the job
  };

  // A4 portrait in twips, and a font of about 10 points: every character 120 twips wide but the
  // blank, which is narrower as in the printers' proportional fonts; lines 240 high. The column
  // width is the character width.
  explicit RecordingPrintSurface(long pageWidth = 11906, long pageHeight = 16838, double charWidth = 120,
                                 double blankWidth = 60, double lineHeight = 240)
      : pageWidth_(pageWidth),
        pageHeight_(pageHeight),
        charWidth_(charWidth),
        blankWidth_(blankWidth),
        lineHeight_(lineHeight) {}

  // The page and the font of another printer (a real one), so that a test records what that
  // printer would print. That printer must outlive this one.
  explicit RecordingPrintSurface(const PrintSurface& measures)
      : pageWidth_(measures.PageWidth()),
        pageHeight_(measures.PageHeight()),
        charWidth_(measures.ColumnWidth()),
        blankWidth_(measures.TextWidth(" ")),
        lineHeight_(measures.TextHeight("0")),
        measures_(&measures) {}

  // The drawing call numbered n (0 the first; NewPage and EndDoc count) throws PrintError instead,
  // and so does every later one, as a printer that went away would.
  void FailAtCall(int n, std::string description) {
    failAt_ = n;
    failure_ = std::move(description);
  }

  long PageWidth() const override { return pageWidth_; }
  long PageHeight() const override { return pageHeight_; }
  double CurrentX() const override { return curX_; }
  double CurrentY() const override { return curY_; }
  void SetCurrentX(double x) override { curX_ = x; }
  void SetCurrentY(double y) override { curY_ = y; }
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;
  double ColumnWidth() const override { return charWidth_; }
  void SetLineWidth(int width) override { width_ = width; }
  void SetLineStyle(LineStyle style) override { style_ = style; }
  void Point(double x, double y) override;
  void LineTo(double x, double y) override;
  void Box(double x1, double y1, double x2, double y2) override;
  void Print(const std::string& text, bool endLine) override;
  void NewPage() override;
  void EndDoc() override;

  const std::vector<Call>& Calls() const { return calls_; }
  std::vector<Call> Of(Op op) const;
  int Count(Op op) const;
  // Pages the job has printed so far (0 before anything was drawn).
  int Pages() const { return started_ ? page_ : 0; }
  int EndDocs() const { return endDocs_; }
  // The non-empty texts in the order printed.
  std::vector<std::string> Texts() const;
  // The page's text lines: the texts printed at the same height joined in the order printed, the
  // lines in the order they were first printed on. An empty print statement gives an empty line.
  std::vector<std::string> TextLines(int page = 1) const;

 private:
  void Record(Call c);

  long pageWidth_, pageHeight_;
  double charWidth_, blankWidth_, lineHeight_;
  double curX_ = 0, curY_ = 0;
  int width_ = 1;
  LineStyle style_ = LineStyle::Solid;
  int page_ = 1;
  bool started_ = false;
  int endDocs_ = 0;
  int failAt_ = -1;
  std::string failure_;
  const PrintSurface* measures_ = nullptr;
  std::vector<Call> calls_;
  int callCount_ = 0;
};

}  // namespace korvane
