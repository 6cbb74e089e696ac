// The File menu's commands: sail names from the chosen titles, cancelled dialogs, invalid types,
// failures of the commands and of their writers, the open of both design-file generations, Quit.
#include "output/save_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/design_file.h"
#include "output/dxf_writer.h"
#include "output/stale_panel_files.h"
#include "output/writer_test_support.h"
#include "platform/headless/recording_file_dialogs.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::output {
namespace {

namespace fs = std::filesystem;
using testing::CrLfLines;
using testing::ReadFile;
using testing::ScratchDir;

// Drives the save, open and quit commands with recorded dialogs and a recorded notifier in place
// of a user. A test queues an answer with Choose, Cancel or AnswerQuestion, runs a command and
// then looks at the sail's name, the folder, the messages and the counters. The fixture's context
// holds the design, the dialogs and the notifier that the tests inspect, so a command's effects
// are visible at once. The kind given to SaveData selects the writer: 0 for the design file, 1 for
// xyz, 2 for the Carlson plotter and 4 for panel DXF files. The last tests check the wording of
// the questions directly.
const std::string kFixtures = KORVANE_FIXTURES;
const std::string kTitle = kProgramTitle;

// The files of a folder, by name.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // The folder's own order is not fixed; sorting makes the listing comparable with a written-out
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// The context c is built from the design, the dialogs and the notifier, so these must be declared
// before it. Tests change the design in place and never replace d, since c goes on working with
// the object it was given. The two callbacks only count, which shows whether a command reached its
// focus step or opened the dimensions dialog.
class FileCommandsTest : public ::testing::Test {
 protected:
  FileCommandsTest() : d(testing::SyntheticDesign(3)) {
    d->SailName = "Newsail";
    c.focusCancelButton = [this] { ++focusCalls; };
    c.showDimensionsDialog = [this] { ++dimensionsShown; };
  }

  std::unique_ptr<SailDesign> d;
  RecordingFileDialogs dialogs;
  RecordingNotifier notifier;
  FileCommandContext c{*d, dialogs, notifier, {}, {}};
  int focusCalls = 0;
  int dimensionsShown = 0;
  ScratchDir dir;
};

// Kinds 0, 1 and 2 take the title without its last four characters, whatever they are, so
// "Plotfile" becomes "Plot". Kind 4 cuts at "_Panel" or at the first dot: "Mainsail_Panel04.DXF"
// gives "Mainsail" and "Main.sail.dxf" gives "Main". A "_Panel" at the very start is kept, as
// cutting there would leave no name.
TEST_F(FileCommandsTest, SaveDataTakesTheSailNameFromTheChosenTitleAndWritesThere) {
  const struct {
    int16 kind;
    const char* title;
    const char* sailName;
    std::vector<std::string> files;
  } cases[] = {
      {0, "Mainsail.kv3", "Mainsail", {"Mainsail.kv3"}},
      {0, ".kv3", "", {".kv3"}},
      {4,
       "Mainsail_Panel04.DXF",
       "Mainsail",
       {"Mainsail_Panel01.DXF", "Mainsail_Panel02.DXF", "Mainsail_Panel03.DXF"}},
      {4, "Main.sail.dxf", "Main", {"Main_Panel01.DXF", "Main_Panel02.DXF", "Main_Panel03.DXF"}},
      {4, "_Panel.dxf", "_Panel", {"_Panel_Panel01.DXF", "_Panel_Panel02.DXF", "_Panel_Panel03.DXF"}},
      {1, "Jib.xyz", "Jib", {"Jib.xyz"}},
      // No extension typed: written as typed, and still four characters fewer for the name.
      {2, "Plotfile", "Plot", {"Plotfile"}},
      {2, "Jib.SP4", "Jib", {"Jib.SP4"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.title);
    // An empty folder for each case keeps the files of the case before out of the listing. For
    // kind 4 it also means that there is nothing to replace and so no question to answer.
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    // The save renames the sail, so the name is set back to make the offered name below start with
    // "Newsail." again.
    d->SailName = "Newsail";
    focusCalls = 0;
    dialogs.requests.clear();
    dialogs.Choose(dir.path().string(), k.title);
    const CommandResult r = SaveData(c, k.kind);
    EXPECT_EQ(r.status, CommandStatus::Done);
    EXPECT_EQ(d->SailName, k.sailName);
    EXPECT_EQ(FilesIn(dir.path()), k.files);
    EXPECT_EQ(r.files.size(), k.files.size());
    EXPECT_EQ(focusCalls, 1);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].kind, RecordingFileDialogs::Kind::Save);
    EXPECT_EQ(dialogs.requests[0].request.initialName.substr(0, 8), "Newsail.");
  }
  // Panel files report themselves; nothing else does.
  for (const auto& m : notifier.messages) EXPECT_EQ(m.title, kTitle + " : panels DXF") << m.text;
}

TEST_F(FileCommandsTest, TheDesignFileHoldsTheNameTakenFromItsTitle) {
  dialogs.Choose(dir.path().string(), "Mainsail.kv3");
  SaveData(c, 0);
  const std::vector<std::string> lines = CrLfLines(ReadFile(dir / "Mainsail.kv3"));
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[1], "Mainsail");
}

// Each dialog is cancelled, so nothing is written and the sail keeps the name from which the next
// offer is made. The requests pile up over the test, which is why the last one is read each time.
TEST_F(FileCommandsTest, EachKindOffersItsFilterAndTheSailNameWithItsExtension) {
  const struct {
    int16 kind;
    const char* filter;
    const char* initialName;
  } cases[] = {
      {0, "Korvane files (.kv3)|*.kv3", "Newsail.kv3"},
      {1, "Developped files (.xyz)|*.xyz", "Newsail.xyz"},
      {2, "Carlson plotter files (.sp4)|*.sp4", "Newsail.sp4"},
      {4, "Developped files (.dxf)|*.dxf", "Newsail.dxf"},
  };
  for (const auto& k : cases) {
    dialogs.Cancel();
    SaveData(c, k.kind);
    ASSERT_FALSE(dialogs.requests.empty());
    const FileDialogRequest& r = dialogs.requests.back().request;
    EXPECT_EQ(r.filter, k.filter);
    EXPECT_EQ(r.initialName, k.initialName);
    EXPECT_EQ(r.title, "");
  }
  dialogs.Cancel();
  VrmlCommand(c);
  EXPECT_EQ(dialogs.requests.back().request.filter, "VRML (*.WRL)|*.WRL");
  EXPECT_EQ(dialogs.requests.back().request.initialName, "Newsail.WRL");
  EXPECT_EQ(dialogs.requests.back().request.title, "Korvane2000");
  dialogs.Cancel();
  EXPECT_EQ(GltfCommand(c).status, CommandStatus::Cancelled);
  EXPECT_EQ(dialogs.requests.back().request.filter, "glTF binary (*.glb)|*.glb");
  EXPECT_EQ(dialogs.requests.back().request.initialName, "Newsail.glb");
  EXPECT_EQ(dialogs.requests.back().request.title, "Korvane2000");
  dialogs.Cancel();
  OpenCommand(c);
  EXPECT_EQ(dialogs.requests.back().kind, RecordingFileDialogs::Kind::Open);
  EXPECT_EQ(dialogs.requests.back().request.filter, "Korvane2000(.kv3)|*.kv3|Korvane4(.kv4)|*.kv4");
  EXPECT_EQ(dialogs.requests.back().request.initialName, "Newsail.kv3");
}

// Runs six commands in a row on one fixture and checks the state once at the end, so a trace left
// by any one of them fails the test.
TEST_F(FileCommandsTest, ACancelledDialogChangesNothingAndShowsNothing) {
  const std::function<CommandResult()> commands[] = {
      [&] { return SaveData(c, 0); }, [&] { return SaveData(c, 1); }, [&] { return SaveData(c, 2); },
      [&] { return SaveData(c, 4); }, [&] { return VrmlCommand(c); }, [&] { return OpenCommand(c); },
  };
  for (const auto& command : commands) {
    dialogs.Cancel();
    EXPECT_EQ(command().status, CommandStatus::Cancelled);
  }
  EXPECT_EQ(d->SailName, "Newsail");
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(focusCalls, 0);
  EXPECT_EQ(dimensionsShown, 0);
  EXPECT_TRUE(FilesIn(dir.path()).empty());
  // The VRML command's busy pointer is taken back.
  ASSERT_EQ(notifier.pointers.size(), 2u);
  EXPECT_EQ(notifier.pointers[0].window, WindowId::Screen);
  EXPECT_EQ(notifier.pointers[0].pointer, Pointer::Busy);
  EXPECT_EQ(notifier.pointers[1].pointer, Pointer::Default);
}

// Kind 3 lies in the gap between the known kinds, and 5 and -1 lie outside them. The status is
// Done although nothing was saved, so a caller cannot take Done as proof of a file; the empty list
// of requests shows that no dialog came up.
TEST_F(FileCommandsTest, AKindOutsideTheTableShowsNoDialogAndOnlyMovesTheFocus) {
  for (const int16 kind : {int16{3}, int16{5}, int16{-1}}) {
    EXPECT_EQ(SaveData(c, kind).status, CommandStatus::Done);
  }
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_EQ(focusCalls, 3);
  EXPECT_TRUE(notifier.messages.empty());
}

// "Jib" has three characters and the name is the title less four, so there is no name to take. The
// command stops before it renames the sail, writes a file or moves the focus, and reports the
// failure itself under its own title. Kind 4 is not in the loop because it does not cut a fixed
// number of characters.
TEST_F(FileCommandsTest, ATitleTooShortToLoseItsExtensionIsAFailureOfTheCommand) {
  for (const int16 kind : {int16{0}, int16{1}, int16{2}}) {
    dialogs.Choose(dir.path().string(), "Jib");
    EXPECT_EQ(SaveData(c, kind).status, CommandStatus::Failed);
  }
  ASSERT_EQ(notifier.messages.size(), 3u);
  for (const auto& m : notifier.messages) {
    EXPECT_EQ(m.text, "Invalid procedure call or argument");
    EXPECT_EQ(m.title, kTitle + " : Dessin1 SaveData procedure");
  }
  EXPECT_EQ(d->SailName, "Newsail");
  EXPECT_EQ(focusCalls, 0);  // the focus step is skipped
  EXPECT_TRUE(FilesIn(dir.path()).empty());

  // The Open command: before any file is read.
  dialogs.Choose(kFixtures, "kv3");
  EXPECT_EQ(OpenCommand(c).status, CommandStatus::Failed);
  EXPECT_EQ(notifier.messages.back().title, kTitle + " : Dessin1 File Open procedure");
  EXPECT_EQ(notifier.messages.back().text, "Invalid procedure call or argument");
  EXPECT_EQ(dimensionsShown, 0);
  EXPECT_EQ(d->SailName, "Newsail");
}

// Differs from a failure of the command: the title was usable, so the sail has already been
// renamed and the focus still moves, and the message carries the writer's title. The new name is
// not taken back when the writing fails.
TEST_F(FileCommandsTest, AWriterFailureIsReportedByTheWriterAndTheFocusStillMoves) {
  fs::create_directories(dir.path() / "Taken.kv3");  // a folder where the file should go
  dialogs.Choose(dir.path().string(), "Taken.kv3");
  EXPECT_EQ(SaveData(c, 0).status, CommandStatus::Failed);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "Trying to write over a Read Only File or an invalid Path");
  EXPECT_EQ(notifier.messages[0].title, kTitle + " : Writing eData2");
  EXPECT_EQ(d->SailName, "Taken");
  EXPECT_EQ(focusCalls, 1);
}

// The file gets the complete title, and only the sail's name is shortened: "Jib.v2.wrl" is written
// under that name while the sail becomes "Jib". A dot in first place does not count, since nothing
// would be left before it, so ".hidden.WRL" stays whole.
TEST_F(FileCommandsTest, TheVrmlCommandNamesTheSailAfterTheTitleUpToItsFirstDot) {
  const struct {
    const char* title;
    const char* sailName;
  } cases[] = {{"Jib.WRL", "Jib"}, {".hidden.WRL", ".hidden.WRL"}, {"Jib.v2.wrl", "Jib"}, {"Jib", "Jib"}};
  for (const auto& k : cases) {
    dialogs.Choose(dir.path().string(), k.title);
    EXPECT_EQ(VrmlCommand(c).status, CommandStatus::Done) << k.title;
    EXPECT_EQ(d->SailName, k.sailName);
    EXPECT_TRUE(fs::is_regular_file(dir / k.title)) << k.title;
  }
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(focusCalls, 0);
  // Four saves add to the same list, so only its two ends are checked: busy first, default last.
  ASSERT_FALSE(notifier.pointers.empty());
  EXPECT_EQ(notifier.pointers.front().window, WindowId::Screen);
  EXPECT_EQ(notifier.pointers.front().pointer, Pointer::Busy);
  EXPECT_EQ(notifier.pointers.back().window, WindowId::Screen);
  EXPECT_EQ(notifier.pointers.back().pointer, Pointer::Default);
}

// Writes a design file with eData2 and reads it back through the command, then opens a fixture of
// the other type. The title and the stored name differ on purpose, so the test can tell which of
// them the sail ends up with.
TEST_F(FileCommandsTest, OpenReadsBothGenerationsWhateverTheCaseOfTheType) {
  // A design file written by the program, opened under an upper-case type.
  d->SailName = "Written";
  d->LuffLength = 5123;
  ASSERT_TRUE(eData2(*d, dir / "Mainsail.KV3", notifier));
  // Overwrites the saved length, so that 5123 can only come back from the file.
  d->LuffLength = 1;
  dialogs.Choose(dir.path().string(), "Mainsail.KV3");
  EXPECT_EQ(OpenCommand(c).status, CommandStatus::Done);
  EXPECT_EQ(d->SailName, "Written");  // line 2 of the file
  EXPECT_EQ(d->LuffLength, 5123);
  EXPECT_EQ(dimensionsShown, 1);

  dialogs.Choose(kFixtures, "layout_b_2000.kv4");
  // A value other than zero beforehand, so the zero found afterwards must have been set by the
  // import.
  d->LuffRake = 0.05;
  EXPECT_EQ(OpenCommand(c).status, CommandStatus::Done);
  EXPECT_EQ(d->SailName, "Genoa");
  EXPECT_EQ(d->LuffRake, 0);  // completed by the import
  EXPECT_EQ(d->Depth(2), 9);
  EXPECT_EQ(dimensionsShown, 2);
  EXPECT_TRUE(notifier.messages.empty());
}

// The order inside the command shows here: the name is taken from the title first and the type is
// checked next. A refused file therefore leaves the sail renamed but its measurements untouched,
// and the dimensions dialog stays closed.
TEST_F(FileCommandsTest, OpenRefusesAnotherTypeAfterTakingTheName) {
  std::ofstream(dir / "Mainsail.txt") << "not a sail\n";
  d->LuffLength = 4550;
  dialogs.Choose(dir.path().string(), "Mainsail.txt");
  EXPECT_EQ(OpenCommand(c).status, CommandStatus::Failed);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "Invalid file type selected");
  EXPECT_EQ(notifier.messages[0].title, kTitle + " : Dessin1 File Open procedure");
  EXPECT_EQ(d->SailName, "Mainsail");
  EXPECT_EQ(d->LuffLength, 4550);
  EXPECT_EQ(dimensionsShown, 0);
}

// Damaged and unreadable files through the Open command: the reader's own message, the fields read
// so far, and the dimensions dialog shown all the same; never a crash.
TEST_F(FileCommandsTest, OpenGivesTheReadersOutcomeForDamagedAndUnreadableFiles) {
  std::string binary;
  // 131 is odd, so the remainders repeat only after 256 steps. Each run of 256 bytes holds every
  // byte value once, zero, CR and LF included, and the 4096 bytes hold sixteen such runs.
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 131 + 7) % 256));
  // Two million nines make a number far beyond the range of a double, on a single very long line.
  const std::string longLine(2'000'000, '9');
  const struct {
    const char* title;
    std::string content;
    const char* messageTitle;  // empty: no message; nullptr: whatever the bytes give
    const char* sailName;
  } cases[] = {
      {"Empty.kv4", "", "", ""},
      {"Empty.kv3", "", "", ""},
      {"Short.kv4", "1998\r\nStub\r\n", "", "Stub"},
      {"Binary.kv4", binary, nullptr, nullptr},
      {"Binary.kv3", binary, nullptr, nullptr},
      {"Long.kv4", "2000\nLong\nCROSSCUT\nv\n" + longLine + "\n", " : Reading data Korvane 2000  Demo",
       "Long"},
      {"Long.kv3", "h\nLong\nCROSSCUT\nv\nc\n" + longLine + "\n", " : Reading data file", "Long"},
      {"Huge.kv4", "2000\nHuge\nCROSSCUT\nv\n1e999\n", " : Reading data Korvane 2000  Demo", "Huge"},
      {"Int16.kv3", "h\nInt16\nCROSSCUT\nv\nc\n 40000\n", " : Reading data file", "Int16"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.title);
    // The stream is a temporary, closed at the end of this statement, so the content is on disk
    // before the command opens it. Binary mode keeps the CR and LF bytes exactly as given in the
    // table.
    std::ofstream(dir / k.title, std::ios::binary) << k.content;
    notifier.messages.clear();
    dimensionsShown = 0;
    dialogs.Choose(dir.path().string(), k.title);
    const CommandResult r = OpenCommand(c);
    // Holds for good and damaged files alike: once the type is accepted, the dimensions dialog
    // follows whatever the reader found.
    EXPECT_EQ(dimensionsShown, 1);
    if (k.messageTitle == nullptr) {
      EXPECT_LE(notifier.messages.size(), 1u);
      // Nothing is expected of the values read from random bytes except that they are finite,
      // since a later calculation would carry an infinity or a NaN along.
      EXPECT_TRUE(std::isfinite(d->LuffLength) && std::isfinite(d->Twist));
    } else if (std::string(k.messageTitle).empty()) {
      EXPECT_EQ(r.status, CommandStatus::Done);
      EXPECT_TRUE(notifier.messages.empty());
    } else {
      // These files break off at a number that does not fit: 1e999 is beyond the largest double,
      // about 1.8e308, and 40000 is beyond the int16 limit of 32767. The name stands on an earlier
      // line, so it has already been taken over.
      EXPECT_EQ(r.status, CommandStatus::Failed);
      ASSERT_EQ(notifier.messages.size(), 1u);
      EXPECT_EQ(notifier.messages[0].title, kTitle + k.messageTitle);
    }
    if (k.sailName) {
      EXPECT_EQ(d->SailName, k.sailName);
    }
    EXPECT_EQ(notifier.pointers.back().pointer, Pointer::Default);
  }

  // Paths that cannot be read: the system's description under the reader's title.
  std::vector<std::string> unreadable = {"/etc/hostname/inside.kv3", dir / "Missing.kv4"};
  // Root may read a file whatever its permission bits say, so the locked file would open normally
  // there and the case is left out.
  if (::geteuid() != 0) {
    std::ofstream(dir / "Locked.kv3") << "x\n";
    fs::permissions(dir / "Locked.kv3", fs::perms::none);
    unreadable.push_back(dir / "Locked.kv3");
  }
  for (const std::string& path : unreadable) {
    notifier.messages.clear();
    const FileChoice choice{path, fs::path(path).filename().string()};
    // Calls the reader step directly, without a dialog, so the outcome can be told apart from the
    // command's status.
    EXPECT_EQ(OpenDesignFile(*d, choice, notifier), OpenOutcome::ReadWithFailure) << path;
    ASSERT_EQ(notifier.messages.size(), 1u) << path;
    EXPECT_FALSE(notifier.messages[0].text.empty());
    // The nine characters after the program title are " : Readin", the part that the readers of
    // both file types have in common.
    EXPECT_EQ(notifier.messages[0].title.substr(0, kTitle.size() + 9), kTitle + " : Readin");
  }
}

// A true result lets the program end. Cancelling the save dialog counts as leaving without saving,
// so it returns true and writes nothing.
TEST_F(FileCommandsTest, QuitLetsTheProgramEndUnlessTheSaveFailed) {
  dialogs.Cancel();
  EXPECT_TRUE(QuitCommand(c));
  EXPECT_TRUE(FilesIn(dir.path()).empty());

  dialogs.Choose(dir.path().string(), "Final.kv3");
  EXPECT_TRUE(QuitCommand(c));
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"Final.kv3"});

  // A failed save keeps the program, and the design, open.
  fs::create_directories(dir.path() / "Folder.kv3");
  dialogs.Choose(dir.path().string(), "Folder.kv3");
  EXPECT_FALSE(QuitCommand(c));
  // Fails before any writer runs, because "abc" is too short to lose an extension, while the
  // folder above makes the writer fail. Both keep the program open, and each leaves one message.
  dialogs.Choose(dir.path().string(), "abc");
  EXPECT_FALSE(QuitCommand(c));
  EXPECT_EQ(notifier.messages.size(), 2u);
}

// Sail names that cannot be file names as they are: every save offers the same safe name, writes
// there when it is confirmed, and leaves the sail's name (and the design file's line 2) as read.
TEST_F(FileCommandsTest, OddSailNamesAreOfferedSafeAndStayAsRead) {
  const struct {
    std::string sailName;
    std::string base;
  } cases[] = {
      {"", "Opened"},
      {".hidden", "Opened"},
      {"a/b\\c", "a_b_c"},
      {"Voil\xE9", "Voil\xC3\xA9"},
      {std::string(1000, 'x'), std::string(243, 'x')},
      {std::string(2 << 20, 'y'), std::string(243, 'y')},
  };
  // Stands in for the name of the design file that was opened; without it the first two cases
  // would have no "Opened" to fall back on.
  c.naming.designFileBase = "Opened";
  for (const auto& k : cases) {
    SCOPED_TRACE(k.base);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    d->SailName = k.sailName;
    for (const auto& [kind, extension] :
         {std::pair<int16, std::string>{0, ".kv3"}, {4, ".dxf"}, {1, ".xyz"}, {2, ".sp4"}}) {
      dialogs.Choose(dir.path().string(), k.base + extension);
      EXPECT_EQ(SaveData(c, kind).status, CommandStatus::Done) << kind;
      EXPECT_EQ(dialogs.requests.back().request.initialName, k.base + extension);
      // The title confirmed is exactly the one offered, so the command does not treat it as a new
      // name. Otherwise the first save would replace the odd name with its shortened or altered
      // form.
      EXPECT_EQ(d->SailName, k.sailName);
    }
    dialogs.Choose(dir.path().string(), k.base + ".WRL");
    EXPECT_EQ(VrmlCommand(c).status, CommandStatus::Done);
    EXPECT_EQ(dialogs.requests.back().request.initialName, k.base + ".WRL");
    EXPECT_EQ(d->SailName, k.sailName);
    // The base is cut to 243 characters because the longest ending, "_Panel01.DXF", adds 12 and
    // makes 255, the usual limit for a file name. The list follows byte order: the dot sorts
    // before the underscore, and capitals before small letters.
    EXPECT_EQ(FilesIn(dir.path()),
              (std::vector<std::string>{k.base + ".WRL", k.base + ".kv3", k.base + ".sp4", k.base + ".xyz",
                                        k.base + "_Panel01.DXF", k.base + "_Panel02.DXF",
                                        k.base + "_Panel03.DXF"}));
    const std::vector<std::string> design = CrLfLines(ReadFile(dir / (k.base + ".kv3")));
    ASSERT_EQ(design.size(), 41u);
    // The design file keeps the name in full, even the one of two million characters, although its
    // own file name was shortened.
    EXPECT_TRUE(design[1] == k.sailName);
  }
  // A name typed in the dialog still becomes the sail's name.
  dialogs.Choose(dir.path().string(), "Typed.kv3");
  // "Typed" differs from the name that was offered, and this is what makes the command rename the
  // sail.
  SaveData(c, 0);
  EXPECT_EQ(d->SailName, "Typed");
}

// Panel files of an earlier, larger layout under the chosen name: named in the overwrite
// question, removed on Yes after the save, kept on No; Cancel writes nothing. Files that are not
// such panel files, or were changed since the command started, are never touched.
TEST_F(FileCommandsTest, PanelFilesOfAnEarlierLayoutAreNamedInTheQuestionAndRemovedOnYes) {
  const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const std::vector<std::string> stale = {"Mainsail_Panel04.DXF", "Mainsail_Panel05.DXF",
                                          "Mainsail_Panel12.DXF"};
  // Each entry fails for one reason: the time of the change, the small letters of the extension,
  // another sail's name, or a number with one digit.
  const std::vector<std::string> others = {"Mainsail_Panel06.DXF",  // changed since the command started
                                           "Mainsail_Panel07.dxf", "Other_Panel04.DXF",
                                           "Mainsail_Panel4.DXF"};
  const struct {
    FileAnswer answer;
    CommandStatus status;
    bool written, removed;
  } cases[] = {
      {FileAnswer::Yes, CommandStatus::Done, true, true},
      {FileAnswer::No, CommandStatus::Done, true, false},
      {FileAnswer::Cancel, CommandStatus::Cancelled, false, false},
  };
  for (const auto& k : cases) {
    fs::remove_all(dir.path());
    // The name fits the pattern of a panel file, but it is a folder, so it must be neither listed
    // nor removed.
    fs::create_directories(dir.path() / "Mainsail_Panel08.DXF");  // a folder
    for (const auto& f : stale) {
      std::ofstream(dir / f) << "earlier layout\r\n";
      fs::last_write_time(dir / f, hourAgo);
    }
    for (const auto& f : others) std::ofstream(dir / f) << "other\r\n";
    // A time in the future is later than the start of the command, so the file counts as changed
    // since then.
    fs::last_write_time(dir / "Mainsail_Panel06.DXF",
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    // These three are made as old as the leftovers, so their age cannot be what protects them; it
    // has to be their names.
    for (const char* f : {"Mainsail_Panel07.dxf", "Other_Panel04.DXF", "Mainsail_Panel4.DXF"})
      fs::last_write_time(dir / f, hourAgo);
    dialogs.questions.clear();
    notifier.messages.clear();
    d->SailName = "Newsail";
    dialogs.Choose(dir.path().string(), "Mainsail.dxf");
    dialogs.AnswerQuestion(k.answer);
    // Panels 1 to 3 are not in the folder yet, so nothing is about to be replaced and one question
    // is enough.
    const CommandResult r = SaveData(c, 4);
    EXPECT_EQ(r.status, k.status);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    const FileQuestion& q = dialogs.questions[0];
    EXPECT_EQ(q.title, kTitle + " : panels DXF");
    EXPECT_EQ(
        q.text,
        "These panel files of an earlier layout are in the folder, beside the 3 new panels, and could be cut "
        "by mistake:\n  Mainsail_Panel04.DXF\n  Mainsail_Panel05.DXF\n  Mainsail_Panel12.DXF\nRemove them?");
    EXPECT_EQ(q.yes + "|" + q.no + "|" + q.cancel, "Remove|Keep|Cancel");
    // Yes removes the three leftovers. No and Cancel both keep them, and differ in whether the new
    // panels are written.
    for (const auto& f : stale) EXPECT_EQ(fs::exists(dir / f), !k.removed) << f;
    for (const auto& f : others) EXPECT_EQ(ReadFile(dir / f), "other\r\n") << f;
    EXPECT_TRUE(fs::is_directory(dir / "Mainsail_Panel08.DXF"));
    EXPECT_EQ(fs::exists(dir / "Mainsail_Panel03.DXF"), k.written);
    EXPECT_EQ(r.removed.size(), k.removed ? stale.size() : 0u);
    // After Cancel the sail still has its old name, so the rename must wait for the answer.
    EXPECT_EQ(d->SailName, k.written ? "Mainsail" : "Newsail");
    EXPECT_EQ(notifier.messages.size(), k.written ? 1u : 0u);
  }

  // Nothing of an earlier layout: no question.
  dialogs.questions.clear();
  dialogs.Choose(dir.path().string(), "Fresh.dxf");
  EXPECT_EQ(SaveData(c, 4).status, CommandStatus::Done);
  EXPECT_TRUE(dialogs.questions.empty());
}

// The save dialog of the panel files does not ask about the name chosen, which is not written:
// the command asks about the panel files it is about to replace, and Cancel writes nothing.
TEST_F(FileCommandsTest, PanelFilesAboutToBeReplacedAreAskedAbout) {
  const struct {
    FileAnswer answer;
    CommandStatus status;
  } cases[] = {{FileAnswer::Yes, CommandStatus::Done}, {FileAnswer::Cancel, CommandStatus::Cancelled}};
  for (const auto& k : cases) {
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    std::ofstream(dir / "Jib_Panel02.DXF") << "cut last week\r\n";
    dialogs.requests.clear();
    dialogs.questions.clear();
    // Language 1 gives the English wording that is compared below.
    d->Language = 1;
    dialogs.Choose(dir.path().string(), "Jib.dxf");
    dialogs.AnswerQuestion(k.answer);
    EXPECT_EQ(SaveData(c, 4).status, k.status);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_FALSE(dialogs.requests[0].request.confirmOverwrite);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text,
              "This file is already in the folder:\n  Jib_Panel02.DXF\nReplace it?");
    // The middle text is empty: this question offers no way to save while keeping the old file.
    EXPECT_EQ(dialogs.questions[0].yes + "|" + dialogs.questions[0].no + "|" + dialogs.questions[0].cancel,
              "Replace||Cancel");
    EXPECT_EQ(ReadFile(dir / "Jib_Panel02.DXF") != "cut last week\r\n", k.answer == FileAnswer::Yes);
    // Panel 1 was not in the folder before, so its absence after Cancel shows that not even the
    // panels without a conflict were written.
    EXPECT_EQ(fs::exists(dir / "Jib_Panel01.DXF"), k.answer == FileAnswer::Yes);
  }
  // The other saves leave the question to their dialog.
  dialogs.requests.clear();
  dialogs.Choose(dir.path().string(), "Jib.xyz");
  SaveData(c, 1);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  // Here the title is the very file that gets written, so the dialog can ask about it itself.
  EXPECT_TRUE(dialogs.requests[0].request.confirmOverwrite);
}

TEST(ReplaceFilesQuestion, NamesTheFilesInTheUsersLanguage) {
  // Language 0 selects French. Two files give the plural wording, and the folder is left out of
  // the names shown.
  const FileQuestion fr = ReplaceFilesQuestion({"/s/Patch_clew00.dxf", "/s/Patch_clew01.dxf"}, 0);
  EXPECT_EQ(
      fr.text,
      "Ces fichiers sont d\xC3\xA9j\xC3\xA0 dans le dossier :\n  Patch_clew00.dxf\n  Patch_clew01.dxf\nLes "
      "remplacer ?");
  EXPECT_EQ(fr.yes + "|" + fr.cancel, "Remplacer|Annuler");
  // Cancel is the default, so an answer given without reading does not replace anything.
  EXPECT_EQ(fr.defaultAnswer, FileAnswer::Cancel);
}

TEST(StalePanelQuestion, NamesTenFilesThenHowManyMoreInTheUsersLanguage) {
  std::vector<std::string> files;
  // Numbers 9 to 21 make 13 files. The question lists the first ten, 09 to 18, and sums up the
  // other three as "3 autres".
  for (int n = 9; n <= 21; ++n) files.push_back(PanelDxfFileName("/folder/Jib", n));
  const FileQuestion fr = StalePanelQuestion(files, 8, 0);
  EXPECT_EQ(fr.text,
            "Ces fichiers de laizes d'une d\xC3\xA9"
            "coupe pr\xC3\xA9"
            "c\xC3\xA9"
            "dente sont dans le dossier \xC3\xA0 c\xC3\xB4t\xC3\xA9 des 8 "
            "nouvelles laizes et pourraient \xC3\xAAtre coup\xC3\xA9s par erreur :\n  Jib_Panel09.DXF\n  "
            "Jib_Panel10.DXF\n"
            "  Jib_Panel11.DXF\n  Jib_Panel12.DXF\n  Jib_Panel13.DXF\n  Jib_Panel14.DXF\n  Jib_Panel15.DXF\n "
            " Jib_Panel16.DXF\n"
            "  Jib_Panel17.DXF\n  Jib_Panel18.DXF\n  ... et 3 autres\nLes supprimer ?");
  EXPECT_EQ(fr.yes + "|" + fr.no + "|" + fr.cancel, "Supprimer|Garder|Annuler");
  // The second argument is the number of new panels: 8 is written out as a number, while 1 gives
  // "beside the new panel" without one.
  const FileQuestion en = StalePanelQuestion({files[0]}, 1, 1);
  EXPECT_EQ(
      en.text,
      "These panel files of an earlier layout are in the folder, beside the new panel, and could be cut by "
      "mistake:\n  Jib_Panel09.DXF\nRemove them?");
  // With no new panels the part about what lies beside the files drops out. The first 76
  // characters reach just past that place, up to "cut by".
  EXPECT_EQ(StalePanelQuestion({files[0]}, 0, 1).text.substr(0, 76),
            "These panel files of an earlier layout are in the folder and could be cut by");
}

}  // namespace
}  // namespace korvane::output
