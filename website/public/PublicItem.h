// PublicItem: what the website's public pages (comments, hit counters,
// print, send-to-friend, search) share about the items visitors reach.
//
// Rules kept here, for every public page:
// - a visitor reaches only live items: approved (Verific 1), not deleted
//   (DelTF 0), of an open channel (QW_Channel.ChannelStatus 1, channels 1-3);
// - a channel number from a request is exactly "1", "2" or "3"; anything
//   else names no channel (no conversion that "1 OR 1=1" could pass);
// - an item key reaches SQL only as a bound parameter, and a key longer
//   than any the system makes is not looked up at all;
// - table and column names come from the channel descriptor and the
//   constant table here, never from a request.
// Public pages keep no Session: nothing here reads or writes one.
// Stateless; the functions work on the caller's connection.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cms/Channel.h"

namespace qw {
class Services;
}
namespace qw::db {
class Connection;
}

namespace qw::site {

// The columns the public pages read beyond those of the channel descriptor.
struct PublicColumns {
  int channel;
  std::string_view bodyColumn;    // the item's text: "ArticleContent"
  std::string_view authorColumn;  // "Author" (the download channel's developer)
  std::string_view inputColumn;   // who entered it: "ArticleInput"
  bool periodCounters;            // day, week and month counters with LastHitsTime
};

// The row of an open channel (1-3).
const PublicColumns& publicColumns(const cms::Channel& c);

// The open channel a request value names: exactly "1", "2" or "3"
// (blanks around allowed); nullptr for anything else.
const cms::Channel* requestedChannel(std::string_view text);

// The number of characters (code points) of UTF-8 text.
size_t characters(std::string_view text);
// `text` without control characters, but for CR, LF and tab when
// `keepLines`; then trimmed of blanks and line breaks at both ends.
std::string cleanVisitorText(std::string_view text, bool keepLines);

// Whether `key` may be an item key: not empty and at most 50 characters.
bool plausibleKey(std::string_view key);

// The condition on the channel's item table that keeps live items; it binds
// one parameter, the channel number (liveParameter). `alias` ("i.") names
// the item table in a join.
std::string liveCondition(std::string_view alias = {});
long liveParameter(const cms::Channel& c);

// The live item of `key`, with what the pages show of it.
struct LiveItem {
  std::string key, tid, title, fname;
  bool comments = false;  // the item takes comments (Comment 1)
};
std::optional<LiveItem> findLiveItem(db::Connection& db, const cms::Channel& c, const std::string& key);

// Whether the channel is open to visitors (QW_Channel.ChannelStatus 1).
bool channelOpen(db::Connection& db, const cms::Channel& c);

// The channel's review switch (QW_Channel.VerificCommentTF 1): new comments
// wait for approval.
bool commentsReviewed(db::Connection& db, const cms::Channel& c);

// A small public page in code page 936: `title`, then `bodyHtml` (markup the
// caller has escaped).
std::string publicPage(std::string_view title, std::string_view bodyHtml);

// The same in the site's own look, for the pages a visitor reaches from the
// site's pages and leaves again (search results, the comment list, a posted
// comment): the site's style sheet (Skin/Style.css below the installation
// folder), a head with the site's name linking the home page, and the way
// back to it above `bodyHtml`. The folder and the name are the site
// configuration's.
std::string sitePage(Services& services, std::string_view title, std::string_view bodyHtml);

}  // namespace qw::site
