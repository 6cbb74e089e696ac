// The table of output kinds shared by the save commands and korvane-cli.
#include "output/output_kinds.h"

#include <array>
#include <cstdlib>

#include "model/design_file.h"
#include "output/dxf_writer.h"
#include "output/gltf_writer.h"
#include "output/plotter_writer.h"
#include "output/vrml_writer.h"
#include "output/xy_writer.h"

namespace korvane::output {
namespace {

// Fits eData2, which answers with a bool, to the Writer signature; the path is listed only on
// success.
WriteOutcome WriteDesign(const SailDesign& d, const std::string& path, Notifier& notifier) {
  if (!eData2(d, path, notifier)) return {false, {}};
  return {true, {path}};
}

// The rows do not follow the order of OutputKindId, so a row is found by its id, not by using the
// id as an index.
constexpr std::array<OutputKind, 6> kKinds = {{
    {OutputKindId::Design, 0, ".kv3", "Korvane files (.kv3)|*.kv3", "", SailNameRule::DropLast4,
     &WriteDesign},
    {OutputKindId::PanelDxf, 4, ".dxf", "Developped files (.dxf)|*.dxf", "", SailNameRule::CutAtDotAndPanel,
     &ePanelDXF},
    {OutputKindId::PanelXY, 1, ".xyz", "Developped files (.xyz)|*.xyz", "", SailNameRule::DropLast4,
     &ePanelXY},
    {OutputKindId::Carlson, 2, ".sp4", "Carlson plotter files (.sp4)|*.sp4", "", SailNameRule::DropLast4,
     &eCarlson},
    {OutputKindId::Vrml, -1, ".WRL", "VRML (*.WRL)|*.WRL", "Korvane2000", SailNameRule::CutAtDotAfterFirst,
     &VRML2},
    {OutputKindId::Gltf, -1, ".glb", "glTF binary (*.glb)|*.glb", "Korvane2000",
     SailNameRule::CutAtDotAfterFirst, &GltfScene},
}};

}  // namespace

// The span views the constant table itself, so it stays valid for the whole run.
std::span<const OutputKind> OutputKinds() {
  return kKinds;
}

const OutputKind& GetOutputKind(OutputKindId id) {
  for (const OutputKind& k : kKinds) {
    if (k.id == id) return k;
  }
  std::abort();  // every id has its row
}

const OutputKind* FindSaveKind(int saveKind) {
  // The VRML and glTF rows both hold -1; without this test a kind of -1 would match the VRML row.
  if (saveKind < 0) return nullptr;
  for (const OutputKind& k : kKinds) {
    if (k.saveKind == saveKind) return &k;
  }
  return nullptr;
}

std::string InitialFileName(const SailDesign& d, const OutputKind& kind, const FileNaming& naming) {
  return SafeFileBase(d.SailName, naming) + kind.extension;
}

std::optional<std::string> SailNameFromTitle(const OutputKind& kind, std::string_view title) {
  switch (kind.sailNameRule) {
    case SailNameRule::DropLast4:
      // The size is unsigned, so subtracting 4 from a shorter title would wrap round. Exactly four
      // bytes give an empty name.
      if (title.size() < 4) return std::nullopt;
      return std::string(title.substr(0, title.size() - 4));
    case SailNameRule::CutAtDotAndPanel: {
      // Without a dot, find gives npos and substr keeps the whole title. "Genoa_Panel01.dxf"
      // becomes "Genoa_Panel01" here, then "Genoa" below.
      std::string name(title.substr(0, title.find('.')));
      const std::size_t panel = name.find("_Panel");
      // A title that starts with "_Panel" keeps it, since cutting there would leave nothing.
      if (panel != std::string::npos && panel > 0) name.erase(panel);
      return name;
    }
    case SailNameRule::CutAtDotAfterFirst: {
      const std::size_t dot = title.find('.');
      // "Jib.v2.WRL" gives "Jib", while ".WRL" is returned whole.
      if (dot != std::string_view::npos && dot > 0) return std::string(title.substr(0, dot));
      return std::string(title);
    }
  }
  return std::string(title);
}

}  // namespace korvane::output
