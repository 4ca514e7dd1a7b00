// ArticlePipeline: one article of a collection run, the same for the fast
// run and the steady run's article step; RunKind holds where they differ.
//
// Steps: the repeat test (not in a test run), the fetch, the title and
// content cuts, the article's next pages (stopping at an address already
// fetched for it or after 100), the filters, the title's cleaning, the
// item's tag switches, the forum tags, date, author, origin, keywords, the
// pictures and movies, then ContentCleaner (no script reaches a store or a
// preview), the store and the history row (not in a test run), and the
// article's report.
//
// Failures: a repeat writes no row; a failed fetch, title or content cut, a
// next page that cannot be fetched, or any error inside the article fails
// that article alone: its message, a failure row (not in a test run) whose
// Title is the failure text (cut titles cleaned by FpHtmlEnCode), and
// nothing stored. Every address and cut text in a report is escaped; the
// content preview is the cleaned HTML.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "collect/engine/CollectItem.h"
#include "collect/engine/HistoryIndex.h"
#include "host/page/ScriptingContext.h"

namespace qw {
class Services;
namespace db {
class Connection;
}
}  // namespace qw

namespace qw::collect {

// What differs between the two runs.
struct RunKind {
  bool tableSwitches;        // Script_Table, Script_Tr and Script_Td apply (the fast run)
  const char* repeatedText;  // the report's words for an address collected before
  const char* fetchFailure;  // the failure row's Title when the page cannot be fetched
};
extern const RunKind kFastRun;
extern const RunKind kSteadyRun;

class ArticlePipeline {
 public:
  // The run's settings for every article of one step.
  struct Setup {
    const RunKind* kind;
    const CollectItem* item;
    Variant filters;                              // rows array or Empty
    std::shared_ptr<const HistoryIndex> history;  // null: no repeat test
    bool test = false;
    bool preview = false;
    std::string baseFolder;  // the page folder's parent, ending in "/"
    std::string inputter;
    std::string editor;
    std::string pictureFolder;  // ContentPictures::pictureFolder, read once per step
  };
  // The run's counters, advanced by each article. `success` counts the
  // articles stored; `duplicates` those collected whose title the folder
  // already held (an article reached from two list pages), stored once.
  struct Counters {
    long success = 0;
    long failed = 0;
    long images = 0;
    long duplicates = 0;
    // "&NewsSuccesNum=..&NewsFalseNum=..&ImagesNumAll=..&NewsRepeatNum=..",
    // as the run addresses carry them.
    std::string query() const {
      return "&NewsSuccesNum=" + std::to_string(success) + "&NewsFalseNum=" + std::to_string(failed) +
             "&ImagesNumAll=" + std::to_string(images) + "&NewsRepeatNum=" + std::to_string(duplicates);
    }
    // `before`, the duplicate count and `after`, for the run's messages;
    // "" when there was none.
    std::string duplicatesNote(std::string_view before, std::string_view after) const {
      if (duplicates == 0) return {};
      return std::string(before) + std::to_string(duplicates) + std::string(after);
    }
    // The articles handled so far (an article report's number).
    long handled() const { return success + failed + duplicates; }
  };
  struct Outcome {
    bool stored = false;  // a new row stored
    std::string articleId;
    std::string message;  // the article's report (HTML)
  };

  static constexpr int kMaxPages = 100;

  ArticlePipeline(ScriptingContext& ctx, Services& services, db::Connection& site, db::Connection& items,
                  Setup setup)
      : ctx_(ctx), services_(services), site_(site), items_(items), s_(std::move(setup)) {}

  Outcome run(const std::string& url, Counters& counters);

 private:
  ScriptingContext& ctx_;
  Services& services_;
  db::Connection& site_;
  db::Connection& items_;
  Setup s_;
};

}  // namespace qw::collect
