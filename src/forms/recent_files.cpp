// The list of recent design files.
#include "forms/recent_files.h"

#include <algorithm>

namespace korvane::forms {

std::vector<std::string> WithRecentFile(std::vector<std::string> list, const std::string& path) {
  if (path.empty()) return list;
  // Taking the path out first makes a file already listed move to the front: a, b, c with c gives
  // c, a, b.
  list = WithoutRecentFile(std::move(list), path);
  list.insert(list.begin(), path);
  // The new path is in front by now, so a full list loses its oldest entry.
  if (list.size() > kRecentFileCount) list.resize(kRecentFileCount);
  return list;
}

std::vector<std::string> WithoutRecentFile(std::vector<std::string> list, const std::string& path) {
  std::erase(list, path);
  return list;
}

std::string RecentFileCaption(std::size_t i, const std::string& path) {
  // Entries 0 to 8 get a one-digit mnemonic; i = 9 gives a plain "10 ".
  std::string caption = (i < 9 ? "&" : "") + std::to_string(i + 1) + " ";
  for (char c : path) {
    if (c == '&') caption += '&';
    caption += c;
  }
  return caption;
}

std::string MissingRecentFileMessage(const std::string& path, int language) {
  // The French literal is split after \xA9 because the c of "cents" is a hex digit and would join
  // the escape.
  if (language == 0)
    return "Le fichier " + path +
           " n'existe plus ; il est retir\xC3\xA9 des fichiers r\xC3\xA9"
           "cents.";
  return "The file " + path + " is no longer there; it is taken off the recent files.";
}

}  // namespace korvane::forms
