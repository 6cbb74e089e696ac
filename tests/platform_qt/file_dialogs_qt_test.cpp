// The Qt file dialogs: the program's filter lists as Qt name filters.
#include "platform/qt/file_dialogs_qt.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(FileDialogsQt, FilterListsBecomeQtFilters) {
  const struct {
    const char* filter;
    const char* qt;
  } cases[] = {
      {"Korvane2000(.kv3)|*.kv3|Korvane4(.kv4)|*.kv4", "Korvane2000(.kv3) (*.kv3);;Korvane4(.kv4) (*.kv4)"},
      {"VRML (*.WRL)|*.WRL", "VRML (*.WRL)"},
      {"Developped files (.dxf)|*.dxf", "Developped files (.dxf) (*.dxf)"},
      {"", ""},
  };
  for (const auto& k : cases) EXPECT_EQ(FileDialogsQt::QtFilter(k.filter).toStdString(), k.qt) << k.filter;
}

}  // namespace
}  // namespace korvane
