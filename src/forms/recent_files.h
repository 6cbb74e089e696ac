// The File menu's list of recent design files: the files opened or saved last, the most recent
// first, and the message when a file of the list has gone.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace korvane::forms {

inline constexpr std::size_t kRecentFileCount = 8;

// The list once path was opened or saved: path first, not twice, at most kRecentFileCount files.
std::vector<std::string> WithRecentFile(std::vector<std::string> list, const std::string& path);
// The list without path.
std::vector<std::string> WithoutRecentFile(std::vector<std::string> list, const std::string& path);

// The caption of entry i (from 0) of the menu: its number as the mnemonic, then the path, with
// any "&" of it shown as such.
std::string RecentFileCaption(std::size_t i, const std::string& path);

// A file of the list that is no longer there, chosen: it is taken off the list. Language 0 French,
// otherwise English.
std::string MissingRecentFileMessage(const std::string& path, int language);

}  // namespace korvane::forms
