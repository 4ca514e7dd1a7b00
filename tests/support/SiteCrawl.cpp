/*
 * Walks a running server breadth first. run() takes addresses from a queue, asks for each over a
 * raw connection, and opens in the browser only those that prove to be pages. Scripts run in the
 * open page then yield its references, which feed the queue, and its POST targets, which are sent
 * at once. The seen and posted sets keep an address from being handled twice, which also ends
 * circles of links. Failures are collected as text, so one bad address does not stop the crawl.
 */
#include "tests/support/SiteCrawl.h"

#include <deque>

#include "tests/support/RawHttpConnection.h"

namespace qw::test {

namespace {

// Every address a document refers to, resolved by the browser.
const char* const kReferences =
    "var out=[];function add(u){if(u)out.push(String(u));}"
    "document.querySelectorAll('a[href],link[href],area[href]').forEach(function(e){add(e.href);});"
    "document.querySelectorAll('script[src],img[src],iframe[src],frame[src],embed[src]').forEach(function(e){add(e.src);});"
    "document.querySelectorAll('[background]').forEach(function(e){"
    "add(new URL(e.getAttribute('background'),document.baseURI).href);});"
    "document.querySelectorAll('form').forEach(function(f){if((f.method||'get').toLowerCase()==='get')add(f.action);});"
    "return out;";

// The addresses the document's forms post to.
const char* const kPostTargets =
    "var out=[];document.querySelectorAll('form').forEach(function(f){"
    "if((f.method||'').toLowerCase()==='post')out.push(String(f.action));});return out;";

std::string answered(const std::optional<RawReply>& r) { return r ? std::to_string(r->status) : std::string("nothing"); }

}  // namespace

void SiteCrawl::visit(Browser& b, const ServerProcess& server, const std::string& path,
                      std::vector<std::string>& alerts) {
  // Alerts are answered before the wait below, because an open dialog holds up the page's scripts.
  b.navigate(server.url(path));
  for (int i = 0; i < 3; ++i) {
    auto alert = b.alertText();
    if (!alert) break;
    alerts.push_back(path + ": " + *alert);
    b.acceptAlert();
  }
  b.waitUntil("document.readyState==='complete'");
}

SiteCrawl SiteCrawl::run(Browser& b, const ServerProcess& server, const std::vector<std::string>& start, size_t limit) {
  SiteCrawl c;
  const std::string origin = server.url("");
  std::deque<std::string> queue(start.begin(), start.end());
  c.seen.insert(start.begin(), start.end());
  // An address of this server, without origin and fragment; "" for another.
  auto local = [&](std::string url) {
    if (!url.starts_with(origin + "/")) return std::string();  // another site, a script address
    url = url.substr(origin.size());
    if (auto hash = url.find('#'); hash != std::string::npos) url.erase(hash);
    return url;
  };
  // Addresses count as seen when queued, not when fetched, so the crawl can end with some still
  // waiting, and one page's links can carry the count past the limit.
  while (!queue.empty() && c.seen.size() < limit) {
    const std::string path = queue.front();
    queue.pop_front();
    RawHttpConnection conn(server.port());
    auto r = conn.get(path);
    if (!r || r->status >= 400) {
      c.failed.push_back(path + " answered " + answered(r) + ", from " + c.from[path]);
      continue;
    }
    // Pages of the site are opened and their references followed; the
    // console's are only asked for.
    const bool page = r->header("Content-Type").starts_with("text/html") && path.find("/admin/") == std::string::npos &&
                      r->status == 200;
    if (!page) continue;
    ++c.pages;
    visit(b, server, path, c.alerts);
    // Browsers ask for favicon.ico unprompted, so its absence says nothing about the page.
    for (const auto& e : b.browserLog())
      if (e.level == "SEVERE" && e.message.find("favicon.ico") == std::string::npos)
        c.failed.push_back(path + ": " + e.message);
    for (const auto& ref : b.execute(kReferences)) {
      const std::string url = local(ref.get<std::string>());
      if (url.empty()) continue;
      // Only the first sighting queues the address, so `from` keeps the first page that led to it.
      if (c.seen.insert(url).second) {
        queue.push_back(url);
        c.from[url] = path;
      }
    }
    // A form's target answers an empty post (with its own complaint).
    for (const auto& ref : b.execute(kPostTargets)) {
      const std::string url = local(ref.get<std::string>());
      if (url.empty() || !c.posted.insert(url).second) continue;
      // emplace leaves an existing referrer alone, as the address may already have been queued as
      // a link.
      c.from.emplace(url, path);
      RawHttpConnection post(server.port());
      post.send("POST " + url + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                "Content-Length: 0\r\n\r\n");
      auto answer = post.read();
      if (!answer || answer->status >= 400)
        c.failed.push_back("POST " + url + " answered " + answered(answer) + ", from " + path);
    }
  }
  return c;
}

}  // namespace qw::test
