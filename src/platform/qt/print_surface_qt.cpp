// Qt print surface: twips are converted to the device units at its resolution; text is placed
// by its top-left corner, as the print position means.
#include "platform/qt/print_surface_qt.h"

#include <sys/stat.h>
#include <unistd.h>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPen>
#include <cerrno>
#include <cmath>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/failure_text.h"
#include "platform/file_commit.h"
#include "platform/qt/pdf_creation_date.h"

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
QFont PrinterFont(const QFont& font, QPaintDevice& device) {
  QFont f(font, &device);
  if (f.pointSizeF() > 0 && f.pointSizeF() < 10) f.setPointSizeF(10);
  f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
  return f;
}

}  // namespace

PrintSurfaceQt::PrintSurfaceQt(Device device, const QFont& font)
    : device_(std::move(device)),
      font_(PrinterFont(font, device_.paged)),
      metrics_(font_, &device_.paged),
      devPerTwip_(device_.resolution / 1440.0) {
  pageWidth_ = static_cast<long>(std::floor(device_.page.width() / devPerTwip_));
  pageHeight_ = static_cast<long>(std::floor(device_.page.height() / devPerTwip_));
}

PrintSurfaceQt::PrintSurfaceQt(QPdfWriter& writer, const QString& shown, const QFont& font)
    : PrintSurfaceQt(
          Device{writer, writer.resolution(), writer.pageLayout().paintRectPixels(writer.resolution()),
                 [shown] { return PdfFileFailureText(shown); }, [] { return false; }},
          font) {}

PrintSurfaceQt::~PrintSurfaceQt() {
  // Ending the job here can throw (memory running out inside the PDF engine): a destructor must
  // not let it out, or the program aborts.
  try {
    if (!abandoned_ && painter_.isActive()) painter_.end();
  } catch (...) {
    abandoned_ = true;
  }
  if (abandoned_) static_cast<void>(ownedPainter_.release());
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

QPageLayout PdfPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                     QPageLayout::Millimeter);
}

QString PdfFileFailureText(const QString& path) {
  const QFileInfo file(path);
  if (file.fileName().isEmpty()) return QStringLiteral("No file was given for the PDF sheet");
  if (!file.absoluteDir().exists())
    return QStringLiteral("The folder %1 does not exist").arg(file.absolutePath());
  return QStringLiteral("The file %1 cannot be written").arg(file.absoluteFilePath());
}

QString PrintSurfaceQt::FailureText() const {
  return device_.failure();
}

void PrintSurfaceQt::Begin() {
  if (abandoned_) throw PrintError(FailureText().toStdString());
  if (painter_.isActive()) return;
  if (!painter_.begin(&device_.paged)) throw PrintError(FailureText().toStdString());
  started_ = true;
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
  const double mm = device_.resolution / 25.4;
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
  if (!device_.paged.newPage()) throw PrintError("The printer did not take a new page");
  curX_ = 0;
  curY_ = 0;
}

void PrintSurfaceQt::EndDoc() {
  curX_ = 0;
  curY_ = 0;
  if (abandoned_ || !painter_.isActive()) return;
  bool ended = false;
  try {
    ended = painter_.end();
  } catch (...) {
    abandoned_ = true;
    throw;
  }
  if (!ended || device_.failed()) throw PrintError(FailureText().toStdString());
}

std::unique_ptr<QPdfWriter> MakePdfWriter(const QString& path) {
  auto writer = std::make_unique<QPdfWriter>(path);
  writer->setResolution(kPdfResolution);
  writer->setPageLayout(PdfPageLayout());
  writer->setCreator(QStringLiteral("Korvane"));
  return writer;
}

namespace {

// A document as the PDF writer writes it, whole: from its header to the end-of-file mark, with
// the cross-reference table where startxref says. The printer counts the bytes it meant to write,
// so a write it lost moves that table away from where it is said to be, or cuts the end.
bool IsWholePdf(std::string_view pdf) {
  constexpr std::string_view kBlank = " \r\n";
  if (pdf.substr(0, 5) != "%PDF-") return false;
  const std::size_t eof = pdf.rfind("%%EOF");
  if (eof == std::string_view::npos || pdf.find_first_not_of(kBlank, eof + 5) != std::string_view::npos)
    return false;
  const std::size_t start = pdf.rfind("startxref", eof);
  if (start == std::string_view::npos) return false;
  std::size_t at = pdf.find_first_not_of(kBlank, start + 9);
  std::size_t offset = 0;
  bool digits = false;
  for (; at < eof && pdf[at] >= '0' && pdf[at] <= '9'; ++at) {
    offset = offset * 10 + static_cast<std::size_t>(pdf[at] - '0');
    if (offset > pdf.size()) return false;
    digits = true;
  }
  return digits && pdf.substr(offset, 4) == "xref";
}

// The whole content of the file open as fd. errno of the failure, 0 when read.
int ReadAll(int fd, std::string& out) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  out.resize(static_cast<std::size_t>(st.st_size));
  for (std::size_t done = 0; done < out.size();) {
    const ssize_t n = ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

std::string SystemText(int error) {
  return std::generic_category().message(error != 0 ? error : EIO);
}

}  // namespace

PdfFileQt::PdfFileQt(const std::string& path) : path_(path) {
  const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
  if (CheckWriteTarget(path).status != WriteStatus::Ok) {
    refusal_ = PdfFileFailureText(shown).toStdString();
    return;
  }
  QString scratchName;
#ifdef MFD_CLOEXEC
  scratch_ = ::memfd_create("korvane-sheet", MFD_CLOEXEC);
  if (scratch_ >= 0) {
    // The printer opens the memory file through its name in /proc.
    scratchName = QStringLiteral("/proc/self/fd/%1").arg(scratch_);
    if (!QFileInfo::exists(scratchName)) {
      ::close(scratch_);
      scratch_ = -1;
    }
  }
#endif
  if (scratch_ < 0) {
    diskScratch_ = std::make_unique<QTemporaryFile>();
    if (!diskScratch_->open()) {
      refusal_ = diskScratch_->errorString().toStdString();
      return;
    }
    scratch_ = diskScratch_->handle();
    scratchName = diskScratch_->fileName();
  }
  writer_ = MakePdfWriter(scratchName);
  surface_ = std::make_unique<PrintSurfaceQt>(*writer_, shown);
}

PdfFileQt::~PdfFileQt() {
  surface_.reset();
  writer_.reset();
  if (!diskScratch_ && scratch_ >= 0) ::close(scratch_);
}

std::string PdfFileQt::Commit() {
  if (!refusal_.empty()) return refusal_;
  if (!surface_->Started()) return {};
  const QString shown = QFile::decodeName(QByteArray::fromStdString(path_));
  try {
    surface_->EndDoc();  // the sheet's routine has ended the job; one left open ends here
    std::string pdf;
    if (const int error = ReadAll(scratch_, pdf); error != 0) return SystemText(error);
    if (!IsWholePdf(pdf)) {
      // The writer stopped writing: one more byte meets the reason (a file-size limit, no memory).
      if (::pwrite(scratch_, "\n", 1, static_cast<off_t>(pdf.size())) < 0) return SystemText(errno);
      return QStringLiteral("The file %1 was not written completely").arg(shown).toStdString();
    }
    // A reproducible document: dated from SOURCE_DATE_EPOCH, not from the run.
    if (const std::optional<std::int64_t> epoch = SourceDateEpoch()) SetPdfCreationDate(pdf, PdfDate(*epoch));
    const WriteResult r = CommitFile(path_, pdf);
    if (r.status == WriteStatus::AccessError) return PdfFileFailureText(shown).toStdString();
    if (r.status != WriteStatus::Ok) return r.description;
    written_ = true;
    return {};
  } catch (...) {
    return CurrentFailureText();
  }
}

}  // namespace korvane
