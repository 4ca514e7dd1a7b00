// SiteCrawl: a published site read as a visitor reads it, for the browser
// tests of the public site. From the start addresses it asks the server
// for each address once (a fresh connection each), opens every page of the
// site in the browser (HTML, answered 200, outside the console's folder),
// answers the alerts its scripts raise, and queues every address of the
// server the page refers to (links, style sheets, scripts, pictures,
// frames, the targets of its GET forms); the targets of its POST forms
// are sent one empty post each. A failure is an answer of 400 or above (or
// none), a POST target answering so, or a severe entry of the browser's
// log (the favicon aside), each named with the page that led to it.
//
// One crawl at a time per browser; the browser stays on the last page.
//
//     auto crawl = test::SiteCrawl::run(browser, server, {"/sub/"});
//     for (const auto& f : crawl.failed) ADD_FAILURE() << f;
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/Browser.h"
#include "tests/support/ServerProcess.h"

namespace qw::test {

struct SiteCrawl {
  std::set<std::string> seen;                // every address asked for (path and query)
  std::set<std::string> posted;              // the POST targets sent
  std::map<std::string, std::string> from;   // the page that first referred to an address
  std::vector<std::string> failed;
  std::vector<std::string> alerts;           // "address: text" of each alert answered
  size_t pages = 0;                          // pages opened in the browser

  // Crawls from `start` until nothing new is queued or `limit` addresses
  // were seen.
  static SiteCrawl run(Browser& b, const ServerProcess& server, const std::vector<std::string>& start,
                       size_t limit = 400);
  // Opens `path` in the browser and answers up to three alerts, recording
  // them in `alerts`.
  static void visit(Browser& b, const ServerProcess& server, const std::string& path, std::vector<std::string>& alerts);
};

}  // namespace qw::test
