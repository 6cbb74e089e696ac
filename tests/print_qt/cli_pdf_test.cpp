// korvane-cli writes the printed sheets of its run as PDF files; poppler reads them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "print_qt/pdf_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Runs the command-line program as a child process and judges it by its exit status, its stderr
// and the PDF files it leaves. RunCli works inside a folder that TestFolder has just emptied, so
// the relative "--out out" lands under that folder, where the tests then look. One test follows a
// good run through the text of its sheets; the other blocks one sheet and expects the rest to be
// there still.
struct CliRun {
  int status;
  std::string err;
};

CliRun RunCli(const fs::path& dir, const std::string& args) {
  // Both streams of the program go to files, so the pipe carries just what echo prints: the exit
  // status as a number. If cd fails, the program is skipped and cd's own status comes back.
  const std::string command =
      "cd " + Quoted(dir) + " && " + Quoted(KORVANE_CLI) + " " + args + " >stdout.txt 2>stderr.txt; echo $?";
  const std::string status = Shell(command);
  std::string err = Shell("cat " + Quoted(dir / "stderr.txt"));
  // stoi stops at the newline after the number, but throws if the shell gave no output.
  return {std::stoi(status), err};
}

TEST(CliPdf, TheSheetsOfTheDefaultSail) {
  const fs::path dir = TestFolder();
  const CliRun r = RunCli(dir, "--out out");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("Qt"), std::string::npos) << r.err;  // Qt's own messages stay out of the run
  const fs::path out = dir / "out";
  for (const char* name :
       {"Newsail-data.pdf", "Newsail-drawing.pdf", "Newsail-panels.pdf", "Newsail-cloth.pdf"})
    ASSERT_TRUE(fs::exists(out / name)) << name;
  const std::string cloth = PdfText(out / "Newsail-cloth.pdf");
  EXPECT_NE(cloth.find("Cutting plan of sail: Newsail"), std::string::npos) << cloth;
  EXPECT_NE(cloth.find("Roll length used = "), std::string::npos) << cloth;

  // Read without PdfText, which would collapse the blanks: the columns stay padded, hence the " +"
  // in the patterns.
  const std::string data = Shell("pdftotext -layout " + Quoted(out / "Newsail-data.pdf") + " -");
  EXPECT_TRUE(std::regex_search(data, std::regex("Korvane 2000 +Demo - +File of sail: Newsail"))) << data;
  EXPECT_TRUE(std::regex_search(data, std::regex(R"(Luff length += 4550 mm)"))) << data;
  EXPECT_TRUE(std::regex_search(data, std::regex(R"(Foot length += 3600 mm)"))) << data;
  EXPECT_TRUE(std::regex_search(data, std::regex(R"(Cloth width += 890 mm)"))) << data;
  EXPECT_NE(data.find("TWISTFOOTCUT"), std::string::npos);
  EXPECT_EQ(PdfPages(out / "Newsail-data.pdf"), 1);

  EXPECT_EQ(PdfPages(out / "Newsail-drawing.pdf"), 1);
  const std::string drawing = PdfText(out / "Newsail-drawing.pdf");
  EXPECT_NE(drawing.find("1000 mm"), std::string::npos) << drawing;

  // Every panel number stands at the start of a line of the panel sheets, and every page has its
  // page line.
  const fs::path panelsPdf = out / "Newsail-panels.pdf";
  const std::string panels = Shell("pdftotext -layout " + Quoted(panelsPdf) + " -");
  // The sixth line of the saved design holds the panel count that the sheets must match.
  const auto design = Shell("sed -n 6p " + Quoted(out / "Newsail.kv3"));
  const int count = std::stoi(design);
  // With a count of zero the loop below would pass without checking anything.
  ASSERT_GT(count, 1);
  for (int n = 1; n <= count; ++n) {
    // The blank or newline after the number keeps panel 1 from being found in a line that starts
    // with 12.
    EXPECT_TRUE(std::regex_search(panels, std::regex("(^|\\n) *" + std::to_string(n) + "( |\\n)")))
        << "panel " << n << "\n"
        << panels;
  }
  const int pages = PdfPages(panelsPdf);
  ASSERT_GE(pages, 2);
  for (int page = 1; page <= pages; ++page) {
    // Equal -f and -l limit the text to one page, so a page line elsewhere cannot stand in for a
    // missing one.
    const std::string text = Shell("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                   std::to_string(page) + " " + Quoted(panelsPdf) + " -");
    EXPECT_TRUE(std::regex_search(text, std::regex("page +" + std::to_string(page) + "\\b"))) << page << text;
  }
  EXPECT_NE(panels.find("For offset details, see file Newsail.XYZ"), std::string::npos);
}

TEST(CliPdf, ASheetThatCannotBeWrittenShowsPrinterProblem) {
  const fs::path dir = TestFolder();
  fs::create_directories(dir / "out" / "Newsail-drawing.pdf");  // a folder in the sheet's place
  const CliRun r = RunCli(dir, "--out out");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Korvane 2000  Demo: Printer problem\nThe file "), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(dir / "out" / "Newsail-data.pdf"));
  EXPECT_TRUE(fs::exists(dir / "out" / "Newsail-panels.pdf"));
}

}  // namespace
}  // namespace korvane
