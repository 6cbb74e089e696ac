// The table of output kinds: what the save dialogs offer and how the sail name comes back.
#include "output/output_kinds.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvane::output {
namespace {

// Checks the table of kinds row by row, then the two conversions between a sail name and a file
// name that work from one of its rows. A row is reached by position, by id or, where its save kind
// is not negative, by save kind, and these routes must end at the same object. InitialFileName
// appends the row's extension; SailNameFromTitle goes back by rules that depend on the kind, and
// may give no name.
TEST(OutputKinds, OneRowPerSaveKindInTheOrderFilesAreWritten) {
  const auto kinds = OutputKinds();
  // Must stop the test on failure: the loop below indexes expected by the table's size.
  ASSERT_EQ(kinds.size(), 6u);
  const struct {
    OutputKindId id;
    int saveKind;
    const char* extension;
    const char* filter;
  } expected[] = {
      {OutputKindId::Design, 0, ".kv3", "Korvane files (.kv3)|*.kv3"},
      {OutputKindId::PanelDxf, 4, ".dxf", "Developped files (.dxf)|*.dxf"},
      {OutputKindId::PanelXY, 1, ".xyz", "Developped files (.xyz)|*.xyz"},
      {OutputKindId::Carlson, 2, ".sp4", "Carlson plotter files (.sp4)|*.sp4"},
      {OutputKindId::Vrml, -1, ".WRL", "VRML (*.WRL)|*.WRL"},
      {OutputKindId::Gltf, -1, ".glb", "glTF binary (*.glb)|*.glb"},
  };
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    EXPECT_EQ(kinds[k].id, expected[k].id);
    EXPECT_EQ(kinds[k].saveKind, expected[k].saveKind);
    EXPECT_STREQ(kinds[k].extension, expected[k].extension);
    EXPECT_STREQ(kinds[k].filter, expected[k].filter);
    EXPECT_NE(kinds[k].write, nullptr);
    // Compares addresses, so a lookup that returned a copy of an equal row would fail.
    EXPECT_EQ(&GetOutputKind(expected[k].id), &kinds[k]);
    if (expected[k].saveKind >= 0) {
      EXPECT_EQ(FindSaveKind(expected[k].saveKind), &kinds[k]);
    }
  }
  EXPECT_STREQ(GetOutputKind(OutputKindId::Vrml).dialogTitle, "Korvane2000");
  EXPECT_STREQ(GetOutputKind(OutputKindId::Gltf).dialogTitle, "Korvane2000");
  EXPECT_EQ(FindSaveKind(3), nullptr);
  // Two rows carry -1, which marks a kind without a save kind, so looking it up must match
  // neither.
  EXPECT_EQ(FindSaveKind(-1), nullptr);
  EXPECT_EQ(FindSaveKind(5), nullptr);
}

TEST(OutputKinds, InitialNameIsSailNameAndExtension) {
  auto d = std::make_unique<SailDesign>();
  d->SailName = "Mainsail";
  EXPECT_EQ(InitialFileName(*d, GetOutputKind(OutputKindId::PanelDxf)), "Mainsail.dxf");
  EXPECT_EQ(InitialFileName(*d, GetOutputKind(OutputKindId::Vrml)), "Mainsail.WRL");
}

// Design titles lose four characters whatever they are; PanelDxf titles are cut at "_Panel" or the
// first dot, but a "_Panel" at the very start does not count, so "_Panel04.DXF" gives "_Panel04".
TEST(OutputKinds, SailNameFromTheChosenTitle) {
  const struct {
    OutputKindId id;
    const char* title;
    const char* name;
  } cases[] = {
      {OutputKindId::Design, "Mainsail.kv3", "Mainsail"},
      {OutputKindId::Design, "Mainsail", "Main"},  // no extension typed: four characters still go
      {OutputKindId::PanelXY, "Jib.xyz", "Jib"},
      {OutputKindId::Carlson, "Jib.sp4", "Jib"},
      {OutputKindId::PanelDxf, "Mainsail_Panel04.DXF", "Mainsail"},
      {OutputKindId::PanelDxf, "Main.sail.dxf", "Main"},
      {OutputKindId::PanelDxf, "Main_panel04.dxf", "Main_panel04"},  // "_Panel" is case-sensitive
      {OutputKindId::PanelDxf, "_Panel04.DXF", "_Panel04"},
      {OutputKindId::PanelDxf, "Jib", "Jib"},
      {OutputKindId::Vrml, "Jib.WRL", "Jib"},
      {OutputKindId::Vrml, ".WRL", ".WRL"},  // a title beginning with "." is kept whole
      {OutputKindId::Vrml, "Jib", "Jib"},
  };
  for (const auto& c : cases) {
    const auto name = SailNameFromTitle(GetOutputKind(c.id), c.title);
    ASSERT_TRUE(name.has_value()) << c.title;
    EXPECT_EQ(*name, c.name) << c.title;
  }
  // Three characters are fewer than the four to be removed, so there is no name.
  EXPECT_FALSE(SailNameFromTitle(GetOutputKind(OutputKindId::Design), "abc").has_value());
}

}  // namespace
}  // namespace korvane::output
