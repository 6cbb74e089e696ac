// The printed sheets of the sail drawing and of the panels, with the PDF printer's page and font:
// the labels placed and measured as on paper but nothing drawn (what the placement costs), and the
// whole sheet drawn into a PDF file. Sails: the default one in each cut, about 35 and about 70
// panels in each cut (the narrowest cloths the rules accept; in the vertical cut a wide gaff sail,
// since the default sail gives it 35 at most), and the cross cut over a range of cloth widths for
// the growth with the panel count. Target: linear in the panel count.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "geometry/layouts.h"
#include "platform/headless/recording_notifier.h"
#include "platform/qt/print_surface_qt.h"
#include "print/panel_sheets.h"
#include "print/sail_drawing_print.h"

using namespace korvane::forms;

namespace {

using namespace korvane;
namespace fs = std::filesystem;

// A sail as typed into the dimensions dialog: nullptr keeps the default value.
struct Typed {
  int cut;
  const char* cloth;
  const char *luff = nullptr, *foot = nullptr, *diag = nullptr, *gaff = nullptr;
};

const Typed kSails[] = {
    {0, nullptr},  // 0-2: the default sail, 8 / 8 / 5 panels
    {1, nullptr}, {2, nullptr},
    {0, " 216"},  // 3-5: about 35 panels
    {1, " 218"},  {2, " 116"},
    {0, " 116"},  // 6-8: about 70 panels
    {1, " 116"},  {2, " 122", " 5000", " 7000", " 6100", " 4000"},
    {0, " 720"},  // 9-12, then 3 and 6: the cross cut's growth, 10 / 21 / 50 panels
    {0, " 360"},  {0, " 152"},
};

std::unique_ptr<SailDesign> Sail(const Typed& t) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  d->SailName = "NEWSAIL";
  d->Language = 1;
  d->ViewMode = 1;
  DimensionsForm form;
  RecordingNotifier notifier;
  FillDimensionsDialog(*d, form);
  if (t.luff != nullptr) form.Luff.text = t.luff;
  if (t.foot != nullptr) form.Foot.text = t.foot;
  if (t.diag != nullptr) form.Diag.text = t.diag;
  if (t.gaff != nullptr) form.Gaff.text = t.gaff;
  if (t.cloth != nullptr) form.ClothWidth.text = t.cloth;
  RuleContext rules{*d, form, notifier};
  ConfirmLuff(rules);
  SelectCut(*d, form, t.cut);
  forms::ComputeSail(*d, form, notifier);
  return d;
}

// Files go to memory-backed storage where there is one, so the disk's speed is not measured.
fs::path PdfPath() {
  const fs::path shm = "/dev/shm";
  const fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
  return base / ("korvane_sheets_bench_" + std::to_string(static_cast<long long>(::getpid())) + ".pdf");
}

using Sheet = void (*)(const SailDesign&, PrintSurface&);

// A printer that only measures, with the page and font of another: the print position moves as on
// paper, nothing is drawn.
class MeasuringSurface final : public PrintSurface {
 public:
  explicit MeasuringSurface(const PrintSurface& measures) : m_(measures) {}
  long PageWidth() const override { return m_.PageWidth(); }
  long PageHeight() const override { return m_.PageHeight(); }
  double CurrentX() const override { return x_; }
  double CurrentY() const override { return y_; }
  void SetCurrentX(double x) override { x_ = x; }
  void SetCurrentY(double y) override { y_ = y; }
  double TextWidth(const std::string& text) const override { return m_.TextWidth(text); }
  double TextHeight(const std::string& text) const override { return m_.TextHeight(text); }
  double ColumnWidth() const override { return m_.ColumnWidth(); }
  void SetLineWidth(int) override {}
  void SetLineStyle(LineStyle) override {}
  void Point(double x, double y) override { Move(x, y); }
  void LineTo(double x, double y) override { Move(x, y); }
  void Box(double, double, double x2, double y2) override { Move(x2, y2); }
  void Print(const std::string& text, bool endLine) override {
    ++texts;
    if (endLine) {
      Move(0, y_ + TextHeight(text));
    } else {
      x_ += TextWidth(text);
    }
  }
  void NewPage() override { Move(0, 0); }
  void EndDoc() override { Move(0, 0); }
  int texts = 0;

 private:
  void Move(double x, double y) {
    x_ = x;
    y_ = y;
  }
  const PrintSurface& m_;
  double x_ = 0, y_ = 0;
};

// The sheet placed and measured with the PDF printer's font (a new printer each time, so that
// nothing it measured stays known from one sheet to the next), nothing drawn.
void Placed(benchmark::State& state, Sheet sheet) {
  auto d = Sail(kSails[state.range(0)]);
  for (auto _ : state) {
    state.PauseTiming();
    auto printer = MakePdfPrinter(QString::fromStdString(PdfPath().string()));
    auto measures = std::make_unique<PrintSurfaceQt>(*printer);
    state.ResumeTiming();
    MeasuringSurface p(*measures);
    sheet(*d, p);
    benchmark::DoNotOptimize(p.texts);
    state.PauseTiming();
    measures.reset();
    printer.reset();
    state.ResumeTiming();
  }
  state.counters["panels"] = d->PanelCount;
}

// The sheet drawn into a PDF file.
void ToPdf(benchmark::State& state, Sheet sheet) {
  auto d = Sail(kSails[state.range(0)]);
  const fs::path path = PdfPath();
  for (auto _ : state) {
    auto printer = MakePdfPrinter(QString::fromStdString(path.string()));
    PrintSurfaceQt surface(*printer);
    sheet(*d, surface);
  }
  fs::remove(path);
  state.counters["panels"] = d->PanelCount;
}

void BM_PanelSheetsPlaced(benchmark::State& state) {
  Placed(state, &print::PrintPanelSheets);
}
void BM_SailDrawingPlaced(benchmark::State& state) {
  Placed(state, &print::PrintSailDrawing);
}
void BM_PanelSheetsPdf(benchmark::State& state) {
  ToPdf(state, &print::PrintPanelSheets);
}
void BM_SailDrawingPdf(benchmark::State& state) {
  ToPdf(state, &print::PrintSailDrawing);
}
BENCHMARK(BM_PanelSheetsPlaced)->DenseRange(0, 11)->ArgName("sail")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SailDrawingPlaced)->DenseRange(0, 11)->ArgName("sail")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelSheetsPdf)->DenseRange(0, 8)->ArgName("sail")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SailDrawingPdf)->DenseRange(0, 8)->ArgName("sail")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // the font database of the printer's font
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
