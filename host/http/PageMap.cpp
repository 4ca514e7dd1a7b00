/*
 * Reads the page table into a map keyed by lower-cased path, and find() folds its argument the
 * same way before the lookup. load() adds to the entries already held, through the same add() that
 * is open to callers.
 */
#include "host/http/PageMap.h"

#include <fstream>
#include <set>
#include <sstream>

#include "host/com/Module.h"

namespace qw::http {

std::string PageMap::key(std::string_view path) {
  std::string k(path);
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

bool PageMap::load(const std::string& file) {
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string path, progId, member, word;
    if (!(words >> path)) continue;
    // A path without a ProgID is bad, whereas a blank or comment-only line was passed over above
    // uncounted.
    bool markup = false, post = false, bad = !(words >> progId) || path[0] != '/';
    if (!bad) words >> member;
    while (!bad && words >> word) {
      // An unknown word binds to post, harmlessly since the line is then bad; "post post" is bad
      // too, its flag being already set.
      bool& flag = word == com::kStoredMarkupWord ? markup : post;
      bad = (word != com::kStoredMarkupWord && word != com::kChangesStateWord) || flag;
      flag = true;
    }
    if (bad) {
      ++bad_;
      continue;
    }
    add(path, progId, member.empty() ? "Execute" : member, markup, post);
  }
  return true;
}

void PageMap::add(std::string_view path, std::string_view progId, std::string_view member, bool showsMarkup,
                  bool changesState) {
  // A repeated path, even in other letter case, replaces the earlier entry.
  entries_[key(path)] =
      PageEntry{std::string(path), std::string(progId), std::string(member), showsMarkup, changesState};
}

std::vector<std::string> PageMap::progIds() const {
  std::set<std::string> ids;
  for (const auto& [k, e] : entries_) ids.insert(e.progId);
  return {ids.begin(), ids.end()};
}

const PageEntry* PageMap::find(std::string_view path) const {
  auto it = entries_.find(key(path));
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace qw::http
