// PageMap: the table of page scripts (site/pages.map): a site path ->
// the program identifier of its component and the member to call.
//
// One entry a line, "site-path  ProgID  Member  [markup] [post]", separated
// by blanks; text after '#' is a comment. Paths match without regard to
// case. A line without a member calls "Execute". The words after the member
// are what a module's registration writes from its page table:
// - "markup" (com::kStoredMarkupWord) marks a page that shows stored markup
//   (an editor's content, collected pages): the front answers it with
//   Referrer-Policy: no-referrer and never takes it for the Referer of a
//   console request (ConsoleGate);
// - "post" (com::kChangesStateWord) marks a page that changes rows or files:
//   the gate lets only a POST run it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qw::http {

struct PageEntry {
  std::string path;
  std::string progId;
  std::string member;
  bool showsMarkup = false;
  bool changesState = false;
};

class PageMap {
 public:
  // The file at the site root the table is read from; never served.
  static constexpr std::string_view kFileName = "pages.map";

  // Reads the file; false when it cannot be read. Bad lines are skipped
  // and counted.
  bool load(const std::string& file);
  void add(std::string_view path, std::string_view progId, std::string_view member = "Execute",
           bool showsMarkup = false, bool changesState = false);
  // Every entry, in path order (any case).
  const std::map<std::string, PageEntry>& entries() const { return entries_; }
  const PageEntry* find(std::string_view path) const;
  size_t size() const { return entries_.size(); }
  // The program identifiers the entries name, each once, in name order.
  std::vector<std::string> progIds() const;
  size_t badLines() const { return bad_; }

 private:
  static std::string key(std::string_view path);
  std::map<std::string, PageEntry> entries_;
  size_t bad_ = 0;
};

}  // namespace qw::http
