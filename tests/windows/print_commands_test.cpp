// The drawing window's print commands on a machine without a printer: each sheet is offered as a
// PDF file, written there, and a failure shows "Printer problem".
#include "windows/print_commands.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/recording_notifier.h"
#include "print_qt/pdf_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using Sheet = PrintCommands::Sheet;

struct NoPrinter {
  std::unique_ptr<SailDesign> d = DefaultSail(1);
  RecordingNotifier notifier;
  PrintCommands commands{*d, notifier};
  std::vector<QString> asked;
  QString answer;
  NoPrinter() {
    commands.hasPrinter = [] { return false; };
    commands.askPdfFileName = [this](const QString& suggestion) {
      asked.push_back(suggestion);
      return answer;
    };
  }
};

TEST(PrintCommands, WithoutAPrinterEachSheetGoesToThePdfFileChosen) {
  NoPrinter t;
  const fs::path dir = TestFolder();
  EXPECT_EQ(t.commands.SuggestedPdfName(Sheet::Data).toStdString(),
            (fs::current_path() / "NEWSAIL-data.pdf").string());
  t.answer = QString::fromStdString((dir / "sheet").string());  // ".pdf" is added
  t.commands.Print(Sheet::Data);
  ASSERT_TRUE(fs::exists(dir / "sheet.pdf"));
  EXPECT_NE(PdfText(dir / "sheet.pdf").find("Luff length"), std::string::npos);

  // The next sheet is offered beside the last one, under its own name.
  t.answer = QString::fromStdString((dir / "panels.pdf").string());
  t.commands.Print(Sheet::Panels);
  ASSERT_EQ(t.asked.size(), 2u);
  EXPECT_EQ(t.asked[1].toStdString(), (dir / "NEWSAIL-panels.pdf").string());
  EXPECT_GE(PdfPages(dir / "panels.pdf"), 2);
  EXPECT_TRUE(t.notifier.messages.empty());
}

TEST(PrintCommands, ThePdfNameOfferedIsTheSailNameMadeSafeAsTheSaveCommandsMakeIt) {
  NoPrinter t;
  const output::FileNaming naming{"Opened"};
  t.commands.naming = &naming;
  const struct {
    std::string sailName, offered;
  } cases[] = {
      {"NEWSAIL", "NEWSAIL-drawing.pdf"},
      {"a/b", "a_b-drawing.pdf"},
      {"", "Opened-drawing.pdf"},
      {".hidden", "Opened-drawing.pdf"},
      {"Voil\xE9", "Voil\xC3\xA9-drawing.pdf"},
      {std::string(300, 'x'), std::string(243, 'x') + "-drawing.pdf"},
  };
  for (const auto& k : cases) {
    t.d->SailName = k.sailName;
    EXPECT_EQ(t.commands.SuggestedPdfName(Sheet::Drawing).toStdString(),
              (fs::current_path() / k.offered).string());
  }
}

TEST(PrintCommands, CancelledFileDialogPrintsNothing) {
  NoPrinter t;
  t.answer.clear();
  for (Sheet s : {Sheet::Data, Sheet::Drawing, Sheet::Panels}) t.commands.Print(s);
  EXPECT_EQ(t.asked.size(), 3u);
  EXPECT_TRUE(t.notifier.messages.empty());
}

TEST(PrintCommands, UnwritableFileShowsPrinterProblem) {
  for (Sheet s : {Sheet::Data, Sheet::Drawing, Sheet::Panels}) {
    NoPrinter t;
    const fs::path missing = TestFolder() / "no such folder" / "sheet.pdf";
    t.answer = QString::fromStdString(missing.string());
    t.commands.Print(s);
    ASSERT_EQ(t.notifier.messages.size(), 1u);
    EXPECT_EQ(t.notifier.messages[0].text,
              "Printer problem\nThe folder " + missing.parent_path().string() + " does not exist");
    EXPECT_EQ(t.notifier.messages[0].title, "Korvane 2000  Demo");
    EXPECT_FALSE(fs::exists(missing));
  }
}

// The chosen file is put in place whole or not at all: a sheet the disk cannot take keeps the file
// that was there and says why; a link at the chosen name is replaced, not written through.
TEST(PrintCommands, APdfSheetIsWrittenWholeOrNotAtAll) {
  const std::string earlier = "%PDF-1.4 an earlier sheet\n";
  for (Sheet s : {Sheet::Data, Sheet::Drawing, Sheet::Panels}) {
    NoPrinter t;
    const fs::path dir = TestFolder();
    std::ofstream(dir / "sheet.pdf") << earlier;
    t.answer = QString::fromStdString((dir / "sheet.pdf").string());
    {
      const FileSizeLimit limit(4096);
      t.commands.Print(s);
    }
    ASSERT_EQ(t.notifier.messages.size(), 1u);
    EXPECT_EQ(t.notifier.messages[0].text, std::string("Printer problem\n") + std::strerror(EFBIG));
    EXPECT_EQ(t.notifier.messages[0].title, "Korvane 2000  Demo");
    std::ifstream in(dir / "sheet.pdf", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), earlier);
    EXPECT_EQ(EntriesOf(dir), std::vector<std::string>{"sheet.pdf"});

    fs::create_symlink("../elsewhere.pdf", dir / "link.pdf");
    t.answer = QString::fromStdString((dir / "link.pdf").string());
    t.commands.Print(s);
    EXPECT_EQ(t.notifier.messages.size(), 1u);
    EXPECT_FALSE(fs::is_symlink(dir / "link.pdf"));
    EXPECT_GE(PdfPages(dir / "link.pdf"), 1);
    EXPECT_FALSE(fs::exists(dir.parent_path() / "elsewhere.pdf"));
  }
}

TEST(PrintCommands, AttachedToTheDrawingWindowsMenuItems) {
  NoPrinter t;
  const fs::path dir = TestFolder();
  DrawingWindow::Commands menu;
  t.commands.Attach(menu);
  ASSERT_TRUE(menu.printData && menu.printDrawing && menu.printPanels && menu.printerSetup);
  t.answer = QString::fromStdString((dir / "drawing.pdf").string());
  menu.printDrawing();
  EXPECT_EQ(PdfPages(dir / "drawing.pdf"), 1);
  EXPECT_NE(PdfText(dir / "drawing.pdf").find("NEWSAIL"), std::string::npos);

  // Printer setup shows the print dialog on the printer the commands print on.
  QPrinter* shown = nullptr;
  t.commands.showPrintDialog = [&](QPrinter& printer, QWidget*) {
    shown = &printer;
    return true;
  };
  menu.printerSetup();
  EXPECT_EQ(shown, &t.commands.Printer());
}

TEST(PrintCommands, MemoryRunningOutInAMenuCommandShowsPrinterProblem) {
  // Out of memory before the sheet's own trap (here while the PDF file is asked for): the menu
  // command reports it instead of letting it out into the event loop.
  NoPrinter t;
  t.commands.askPdfFileName = [](const QString&) -> QString { throw std::bad_alloc(); };
  DrawingWindow::Commands menu;
  t.commands.Attach(menu);
  for (const auto& command : {menu.printData, menu.printDrawing, menu.printPanels}) {
    t.notifier.messages.clear();
    EXPECT_NO_THROW(command());
    ASSERT_EQ(t.notifier.messages.size(), 1u);
    EXPECT_EQ(t.notifier.messages[0].text, "Printer problem\nOut of memory");
    EXPECT_EQ(t.notifier.messages[0].title, "Korvane 2000  Demo");
  }
}

// Any sheet (the cloth plan's) through the same PDF file as the commands' sheets: written whole,
// a refusal or a failing sheet said as "Printer problem", a sheet that draws nothing no file.
TEST(PrintCommands, AnySheetGoesToAPdfFileTheSameWay) {
  NoPrinter t;
  const fs::path dir = TestFolder();
  bool written = false;
  const fs::path pdf = dir / "plan-cloth.pdf";
  EXPECT_TRUE(t.commands.PrintPdfFile(
      pdf.string(),
      [](PrintSurface& s) {
        s.Print("Cloth plan sheet", true);
        s.EndDoc();
      },
      &written));
  EXPECT_TRUE(written);
  EXPECT_NE(PdfText(pdf).find("Cloth plan sheet"), std::string::npos);
  EXPECT_TRUE(t.notifier.messages.empty());

  EXPECT_TRUE(t.commands.PrintPdfFile((dir / "empty.pdf").string(), [](PrintSurface&) {}, &written));
  EXPECT_FALSE(written);
  EXPECT_FALSE(fs::exists(dir / "empty.pdf"));
  EXPECT_TRUE(t.notifier.messages.empty());

  const fs::path missing = dir / "no such folder" / "plan-cloth.pdf";
  EXPECT_FALSE(t.commands.PrintPdfFile(
      missing.string(), [](PrintSurface& s) { s.EndDoc(); }, &written));
  EXPECT_FALSE(written);
  ASSERT_EQ(t.notifier.messages.size(), 1u);
  EXPECT_EQ(t.notifier.messages[0].text,
            "Printer problem\nThe folder " + missing.parent_path().string() + " does not exist");

  // A sheet that fails half-way keeps the file that was there.
  EXPECT_FALSE(t.commands.PrintPdfFile(pdf.string(), [](PrintSurface& s) {
    s.Print("half a sheet", true);
    throw std::runtime_error("the sheet failed");
  }));
  ASSERT_EQ(t.notifier.messages.size(), 2u);
  EXPECT_EQ(t.notifier.messages[1].text, "Printer problem\nthe sheet failed");
  EXPECT_NE(PdfText(pdf).find("Cloth plan sheet"), std::string::npos);
}

}  // namespace
}  // namespace korvane
