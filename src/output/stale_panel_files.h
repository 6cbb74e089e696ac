// Panel DXF files of an earlier, larger layout under the same name: a new layout of 8 panels
// replaces NAME_Panel01.DXF to NAME_Panel08.DXF, and NAME_Panel09.DXF of the earlier one would
// stay beside them and could be cut with them. The save command names them in its overwrite
// question and removes them when the user agrees; korvane-cli always removes them, and says so.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_dialogs.h"

namespace korvane::output {

// The panel files at base (a path without "_PanelNN.DXF") numbered after count, up to the most
// panels a layout gives, that are files last changed before `before`, in number order. A file
// changed since (by another run, say) is not one of them.
std::vector<std::string> StalePanelFiles(const std::string& base, int count,
                                         std::filesystem::file_time_type before);

// The overwrite question naming them (at most ten, then how many more), in the language of
// Language (0 French, otherwise English): Yes removes them, No keeps them, Cancel writes nothing.
FileQuestion StalePanelQuestion(const std::vector<std::string>& files, int count, int language);

struct StaleRemoval {
  std::vector<std::string> removed;  // in the order of the list
  std::string failure;               // the system's description of the first failure; empty if none
};
// Removes the files of the list that are still files last changed before `before`; stops at the
// first that cannot be removed.
// The paths among these that name something on disk (a link included), in the same order.
std::vector<std::string> ExistingFiles(const std::vector<std::string>& paths);
// The question before a save replaces files already on disk (up to ten named): Replace or Cancel,
// Cancel what Enter answers.
FileQuestion ReplaceFilesQuestion(const std::vector<std::string>& files, int language);

StaleRemoval RemoveStalePanelFiles(const std::vector<std::string>& files,
                                   std::filesystem::file_time_type before);

}  // namespace korvane::output
