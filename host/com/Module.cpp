/*
 * Derives a module's registrations from its page table: the distinct identifiers go to
 * writeRegistryLines(), and the rows that have a path become a block of the page map. The map is
 * rewritten by reading it line by line, dropping what belongs to the module and appending the new
 * block, so a module registered again moves behind the others.
 */
#include "host/com/Module.h"

#include "host/text/AsciiText.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace qw::com {

namespace {

std::string moduleNameOf(PageTable rows) {
  if (rows.empty()) return {};
  std::string id = rows.front().progId;
  // "QW_Common.Head" gives "QW_Common"; an identifier without a dot is returned whole, since
  // substr() takes npos as the rest of the string.
  return id.substr(0, id.find('.'));
}

// Writes `lines` to `file` whole: a temporary file, then a rename.
bool writeLines(const std::string& file, const std::vector<std::string>& lines) {
  // The temporary file sits beside the target so that rename() stays within one file system and
  // replaces it in one step; the process id keeps two processes off the same temporary name.
  std::string tmp = file + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return false;
    for (auto& l : lines) out << l << '\n';
    if (!out) return false;
  }
  return std::rename(tmp.c_str(), file.c_str()) == 0;
}

// The page map without the module's block (its heading and every line that
// names one of its program identifiers), then the block anew.
bool writePageMapBlock(const std::string& file, PageTable rows, bool remove) {
  const std::string heading = "# " + moduleNameOf(rows);
  const std::vector<std::string> ids = progIdsOf(rows);
  std::vector<std::string> kept;
  {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      if (line == heading) continue;
      std::istringstream words(line);
      std::string path, id;
      words >> path >> id;
      bool ours = !path.empty() && path[0] != '#' &&
                  std::any_of(ids.begin(), ids.end(), [&](const std::string& p) { return text::equalsNoCase(p, id); });
      if (ours) continue;
      // A removed block leaves no run of blank lines behind.
      if (line.empty() && !kept.empty() && kept.back().empty()) continue;
      kept.push_back(line);
    }
  }
  while (!kept.empty() && kept.back().empty()) kept.pop_back();
  if (!remove) {
    kept.emplace_back();
    kept.push_back(heading);
    for (const auto& r : rows) {
      if (!r.path) continue;
      std::string line = r.path;
      // Pads to 48 characters but leaves at least one blank: a path of 14 characters grows to 48,
      // one of 60 to 61, so the words still split when read back.
      line.resize(std::max<size_t>(line.size() + 1, 48), ' ');
      line += r.progId;
      line.resize(std::max<size_t>(line.size() + 1, 88), ' ');
      line += r.member ? r.member : "Execute";
      if (r.shows == PageShows::StoredMarkup) (line += ' ') += kStoredMarkupWord;
      if (r.acts == PageActs::ChangesState) (line += ' ') += kChangesStateWord;
      kept.push_back(line);
    }
  }
  return writeLines(file, kept);
}

}  // namespace

std::vector<std::string> progIdsOf(PageTable rows) {
  std::vector<std::string> ids;
  for (const auto& r : rows)
    if (std::none_of(ids.begin(), ids.end(), [&](const std::string& p) { return text::equalsNoCase(p, r.progId); }))
      ids.emplace_back(r.progId);
  return ids;
}

CreateFn findClass(PageTable rows, const char* progId) {
  for (const auto& r : rows)
    if (text::equalsNoCase(r.progId, progId)) return r.create;
  return nullptr;
}

bool registerTable(PageTable rows, const char* registryFile, const char* modulePath, const char* pageMapFile,
                   bool remove) {
  if (!writeRegistryLines(registryFile, modulePath, progIdsOf(rows), remove)) return false;
  // A null or empty page map name counts as success. When the map cannot be written the result is
  // false, but the registry lines are already in place.
  return !pageMapFile || !*pageMapFile || writePageMapBlock(pageMapFile, rows, remove);
}

}  // namespace qw::com
